// The store-rating prompt and the redirect pop-up: when the prompt opens, what its buttons and
// the back key do, and the interstitial that follows its closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "app/OnlineState.h"
#include "app/StateCommands.h"
#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/Services.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/services/AdCalls.h"
#include "platform/services/ScriptedAds.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "services/AdManager.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "services/Vesk_AdManager2.h"
#include "support/LevelSceneFixture.h"
#include "support/MenuFixture.h"

namespace {
using engine::PlayerPrefs;
using window_names::kRedirect;
using window_names::kReview;

// Root of the prompt in the scene; the paths to its buttons are built from it.
constexpr const char* kPrompt = "Helpers/ReviewClickWindow";

// A scene without the prompt counts as one where it is closed.
bool PromptActive() {
  engine::GameObject* g = engine::GameObject::FindByPath(kPrompt);
  return g && g->activeSelf();
}
// Counts just the shows that AdManager brought about; the same event from another source is left
// out.
int Shown() {
  const auto& all = engine::AdCalls::All();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [](const engine::AdCall& c) {
    return c.event == "interstitial_show" && c.source == "AdManager";
  }));
}
// Joins the link from the settings in the test itself, to hold against the one the game builds.
std::string RateLink() {
  return engine::Settings::GetString("storeWebDetails") + engine::Settings::GetString("packageId");
}
// The shipped store addresses; tests run without the settings file.
void UseStoreSettings() {
  engine::Settings::SetString("storeWebDetails", "https://play.google.com/store/apps/details?id=");
  engine::Settings::SetString("packageId", "com.brickshot.game");
  // Differs from the game's own package, so opening the wrong page of the two would show.
  engine::Settings::SetString("redirectPackageId", "com.brickshot.puzzle");
}
// A failed assertion here ends this helper and not the test that called it, which goes on after
// the failed tap.
void TapPath(const std::string& path) {
  std::string error;
  engine::GameObject* g = engine::GameObject::FindByPath(path);
  ASSERT_NE(g, nullptr) << path;
  ASSERT_TRUE(engine::EventSystem::Tap(g, error)) << error;
}

class RatingPromptTest : public LevelSceneTest {
 protected:
  // Levels 1 to 7 share one layout, which covers the level numbers these tests start.
  void SetUp() override {
    LevelSceneTest::SetUp();
    for (int n = 1; n <= 7; ++n)
      WriteLevel(n, Level(
                        36, [](int c) { return c == 30 ? 1 : 0; }, [](int) { return 1; }));
    engine::ScriptedAds::Install();
    UseStoreSettings();
  }
  // The forced network state outlasts a test, so it is put back here.
  void TearDown() override {
    engine::Application::ForceReachability(-1);
    LevelSceneTest::TearDown();
  }
};

TEST_F(RatingPromptTest, ALevelStartOpensItOnceFromLevelFiveWithTheNetwork) {
  // The order of the rows matters, as the stored mark carries over. The first two leave it at 0,
  // level 7 opens the prompt and sets it to 1, and the last two stay closed because they find it
  // set.
  struct Start {
    int level;
    bool online;
    bool opens;
    int stored;  // "hasreviewedd" afterwards
  } starts[] = {
      {4, true, false, 0},   // too early
      {5, false, false, 0},  // no network: nothing is used up
      {7, true, true, 1},    // any level from 5 on
      {5, true, false, 1},   // once on this device
      {6, true, false, 1},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE("level " + std::to_string(s.level) + (s.online ? " online" : " offline"));
    engine::Application::ForceReachability(s.online ? 1 : 0);
    StartLevel(s.level);
    Frames(40);
    EXPECT_EQ(PromptActive(), s.opens);
    EXPECT_EQ(PopupWindows::IsOpen(kReview), s.opens);
    EXPECT_EQ(PlayerPrefs::GetInt(DataString::hasReviewed), s.stored);
    // Closed by hand, so that the next row does not start with the prompt still open.
    if (s.opens) Services::Review().Close();
  }
  // A restart inside the scene never asks, even before the prompt has been seen.
  PlayerPrefs::SetInt(DataString::hasReviewed, 0);
  StartLevel(3);
  // The scene starts at level 3, too early for the prompt, and only then is the number raised to
  // 5. Level, network and mark now all speak for the prompt, so what keeps it closed is that
  // StartPlay runs inside a scene already started.
  GameControll::levelPlaying = 5;
  {
    // The test makes this call outside the frame loop, so it opens a frame scope of its own, which
    // ends with the braces.
    engine::FrameScope command;
    GameControll::instane->StartPlay();
  }
  Frames(40);
  EXPECT_FALSE(PromptActive());
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::hasReviewed), 0);
}

TEST_F(RatingPromptTest, RatingOrNotTheClosingAsksForAnInterstitialASecondLater) {
  struct Case {
    const char* button;
    bool opensStore;
  } cases[] = {{"ButtonRate", true}, {"ButtonLater", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each button gets a fresh run with the mark cleared, or the prompt of the first round would
    // keep the second from opening. The scripted ads are installed again after the reset.
    engine::Engine::ResetRun();
    engine::ScriptedAds::Install();
    engine::Application::ForceReachability(1);
    PlayerPrefs::SetInt(DataString::hasReviewed, 0);
    StartLevel(6);
    ASSERT_TRUE(RunUntil([] { return PopupWindows::IsOpen(kReview); }, 1));
    // Past the cool-down, so the gates let the interstitial through.
    RunUntil([] { return false; }, 6);
    // These counts are taken right before the tap, so that just what the button causes is
    // measured.
    const size_t opened = engine::Application::OpenedURLs().size();
    const int asked = AdManager::requests, shown = Shown();
    TapPath(std::string(kPrompt) + "/Card/" + c.button);
    Frames(1);
    EXPECT_FALSE(PromptActive());
    EXPECT_TRUE(PopupWindows::IsClosed(kReview));
    if (c.opensStore) {
      ASSERT_EQ(engine::Application::OpenedURLs().size(), opened + 1);
      EXPECT_EQ(engine::Application::OpenedURLs().back(), RateLink());
      EXPECT_EQ(RateLink(), Vesk_AdManager2::GetRateLink());
    } else {
      EXPECT_EQ(engine::Application::OpenedURLs().size(), opened);
    }
    // With the frame after the tap, 51 frames have passed here, short of a second at 60 a second.
    // Twelve more make 63, just past it.
    Frames(50);
    EXPECT_EQ(AdManager::requests, asked) << "not before the second is up";
    Frames(12);
    EXPECT_EQ(AdManager::requests, asked + 1);
    EXPECT_EQ(Shown(), shown + 1);
  }
}

// Asking and showing are counted apart: AdManager::requests goes up with each request, Shown only
// when the gates let one through.
TEST_F(RatingPromptTest, TheAskedInterstitialStillMeetsItsGates) {
  engine::Application::ForceReachability(1);
  StartLevel(5);
  ASSERT_TRUE(RunUntil([] { return PopupWindows::IsOpen(kReview); }, 1));
  Services::Review().Close();  // within the cool-down of the app's start
  // 70 frames pass the one-second delay, so the request has been made by now, and a count of 0
  // means that a gate held it back.
  Frames(70);
  EXPECT_EQ(Shown(), 0);
  // Opening it again (the menu's button) and closing it twice asks twice; nothing breaks.
  Services::Review().Open();
  Services::Review().Close();
  Services::Review().Close();
  const int asked = AdManager::requests;
  Frames(70);
  // Each Close starts its own one-second wait, even the one that finds the prompt already shut, so
  // two requests arrive. Reading the count after both calls is early enough, as neither wait is
  // over by then.
  EXPECT_EQ(AdManager::requests, asked + 2);
  EXPECT_FALSE(PromptActive());
}

class RatingMenuTest : public MenuFixture {
 protected:
  // The store settings are written first, so that they are in place for whatever the menu's own
  // setup does.
  void SetUp() override {
    UseStoreSettings();
    MenuFixture::SetUp();
  }
  // Both events are fed before the frame runs, so one frame gets the whole key stroke.
  static void Back() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Frames(1);
  }
};

TEST_F(RatingMenuTest, TheRateButtonOpensItAtAnyTimeAndTheBackKeyClosesIt) {
  OpenMenu();
  // With the mark set, a level start would no longer ask. The button has to open the prompt all
  // the same and leave the mark as it is.
  PlayerPrefs::SetInt(DataString::hasReviewed, 1);
  Tap("Canvas/BottomBar/ButtonRate");
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(kReview));
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::hasReviewed), 1);
  // The dim takes the taps meant for the menu behind it.
  std::string error;
  EXPECT_FALSE(engine::EventSystem::Tap(At("Canvas/BottomBar/ButtonShop"), error));
  const int asked = AdManager::requests;
  Back();
  EXPECT_TRUE(PopupWindows::IsClosed(kReview));
  EXPECT_FALSE(At(kPrompt)->activeSelf());
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kOutGame)) << "the key closed the prompt only";
  // Longer than the second between the closing and its request, and short enough that just this
  // one closing is counted.
  Seconds(1.1f);
  EXPECT_EQ(AdManager::requests, asked + 1);
  // Rated from the menu: the store page opens.
  Tap("Canvas/BottomBar/ButtonRate");
  Seconds(0.6f);
  Tap(std::string(kPrompt) + "/Card/ButtonRate");
  EXPECT_EQ(engine::Application::OpenedURLs().back(),
            "https://play.google.com/store/apps/details?id=com.brickshot.game");
}

// Checks the redirect both on screen and through the driver, whose commands report a field, the
// open windows and the opened addresses as JSON.
TEST_F(RatingMenuTest, TheRedirectShowsOnlyWhenAskedAndOpensTheOtherAppsPage) {
  OpenMenu();
  // The menu does not show it by itself.
  EXPECT_TRUE(PopupWindows::IsClosed(kRedirect));
  EXPECT_FALSE(At("Helpers/Redirect")->activeSelf());
  app::Driver::RegisterBuiltins();
  app::RegisterStateCommands();
  app::RegisterOnlineCommands();
  // Passes a command through the driver as one line of text and parses the reply, so the commands
  // are tested in the form an outside caller would use.
  auto send = [](const nlohmann::json& c) {
    return nlohmann::json::parse(app::Driver::HandleLine(c.dump()));
  };
  const std::string url = send({{"cmd", "get"}, {"field", "Redirect.gameURL"}})["value"];
  EXPECT_EQ(url, std::string(Redirect::kStoreScheme) + engine::Settings::GetString("redirectPackageId"));

  // A pop-up set to show opens when its object starts, above its siblings.
  engine::GameObject* popUp = At("Helpers/Redirect");
  // Moved to the bottom on purpose: the check for index childCount - 1 further down then proves
  // that opening raised it.
  popUp->transform()->SetAsFirstSibling();
  // The scene's own Redirect has already started without showing, so a second one is made on a new
  // object. Its fields are set before any frame runs, in time for its start.
  engine::GameObject* holder = engine::GameObject::Create("Redirect2");
  auto* shown = holder->AddComponent<Redirect>();
  shown->show = true;
  shown->gameURL = url;
  shown->redirectPopUp = popUp;
  Frames(2);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_TRUE(PopupWindows::IsOpen(kRedirect));
  EXPECT_EQ(popUp->transform()->GetSiblingIndex(), popUp->transform()->parent()->childCount() - 1);
  EXPECT_EQ(send({{"cmd", "state"}})["windows"][kRedirect], true);

  Tap("Helpers/Redirect/Card/ButtonGet");
  EXPECT_EQ(engine::Application::OpenedURLs().back(), url);
  EXPECT_EQ(send({{"cmd", "opened"}})["addresses"].back(), url);
  // One press closes the pop-up and must not bring up the kOutGame window as well.
  Back();
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(PopupWindows::IsClosed(kRedirect));
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kOutGame));
}

}  // namespace
