// The menu scene as a player uses it: its buttons, the back key, the quit confirmation, the
// settings panel and the breakable brick; and both scenes fitted to four screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "common/DataString.h"
#include "common/GameShapes.h"
#include "common/PopupWindows.h"
#include "common/SceneIndex.h"
#include "common/Services.h"
#include "common/Wallet.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "level/LevelData.h"
#include "map/UnlockLevel.h"
#include "menu/BackDeviceStart.h"
#include "menu/StartGame.h"
#include "pause/SettingPause.h"
#include "pieces/Circus.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteShatter.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/WindowLayer.h"
#include "screen/KeepCamvas.h"
#include "services/LeaderboardWindow.h"
#include "services/ReviewClickWindow.h"
#include "shop/BallCustomization.h"
#include "shop/Shop.h"
#include "support/MenuFixture.h"
#include "windows/NoInternet.h"

using engine::GameObject;

namespace {

// Ends with a slash because button names are appended to it; the confirmation's path does not, so
// its users add their own.
constexpr const char* kBottom = "Canvas/BottomBar/";
constexpr const char* kConfirmation = "Helpers/PanelOutGame";

class MenuSceneTest : public MenuFixture {
 protected:
  void TearDown() override {
    // The screen size is static, so a shape set by one test must not reach the next.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    MenuFixture::TearDown();
  }

  static void Back() {
    // Press and release are both fed before the one frame runs, so a whole key stroke falls into a
    // single frame.
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Frames(1);
  }
  static int ButtonSounds() {
    // The names pile up until ClearPlayed, so a test clears them before the tap it wants to count.
    const auto& names = engine::Audio::PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "button"));
  }
  static bool ConfirmationOpen() { return PopupWindows::IsOpen(window_names::kOutGame); }
  // Asks whether the object is active, which is a different question from whether PopupWindows
  // counts the window as open. A missing object counts as not active.
  static bool ConfirmationActive() {
    GameObject* g = At(kConfirmation);
    return g && g->activeSelf();
  }
};

TEST_F(MenuSceneTest, EveryButtonReachesItsOperationAndOnlyTheListedOnesClick) {
  // One tap per button: the path below the bottom bar, whether the click sound belongs to it, and
  // a check of its effect.
  struct Case {
    const char* path;
    bool sound;
    std::function<bool()> did;  // what the tap must have done
  } cases[] = {
      {"ButtonShop", true, [] { return !PopupWindows::IsClosed(window_names::kShop); }},
      {"ButtonBallCustomization", true,
       [] { return !PopupWindows::IsClosed(window_names::kBallCustomization); }},
      {"ButtonBall", true, [] { return !PopupWindows::IsClosed(window_names::kBallCustomization); }},
      {"ButtonLeaderboards", false, [] { return At("Helpers/LeaderboardWindow")->activeInHierarchy(); }},
      {"ButtonRate", false, [] { return !PopupWindows::IsClosed(window_names::kReview); }},
      {"ButtonMoreGame", false,
       [] {
         return BackDeviceStart::status == BackDeviceStart::kMoreGames &&
                engine::Application::OpenedURLs().back() == StartGame::instance->urlMoregame;
       }},
      {"ButtonSetting", false, [] { return StartGame::instance->panelSetting->activeSelf(); }},
  };
  OpenMenu();
  EXPECT_TRUE(engine::Log::Lines().empty() ||
              std::none_of(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                           [](const std::string& l) { return l.find("cannot bind") != std::string::npos; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Clears the sounds of the clean-up taps of the turn before, so the count belongs to this
    // button alone.
    engine::Audio::ClearPlayed();
    Tap(std::string(kBottom) + c.path);
    // After a single frame a window is still growing, which is why the checks ask for "not closed"
    // and not for "open".
    Frames(1);
    EXPECT_EQ(ButtonSounds(), c.sound ? 1 : 0);
    if (c.did) {
      EXPECT_TRUE(c.did());
    }
    // From here to the end of the turn, whatever the button opened is closed again, so that it
    // does not cover the next button. The waits of 0.6 seconds let the closing movement finish.
    if (StartGame::instance->panelSetting->activeSelf()) Tap("Helpers/PanelSetting/Card/ButtonClose");
    if (!PopupWindows::IsClosed(window_names::kBallCustomization)) {
      BallCustomization::instance->CloseWindow();
      Seconds(0.6f);
    }
    if (!PopupWindows::IsClosed(window_names::kShop)) {
      Shop::instance->CloseShop();
      Seconds(0.6f);
    }
    if (!PopupWindows::IsClosed(window_names::kReview)) Services::Review().Close();
    if (!PopupWindows::IsClosed("LeaderboardWindow")) {
      LeaderboardWindow::instance->ButClose();
      Seconds(0.6f);
    }
  }

  // The quit button clicks and opens the confirmation over its own dim backdrop.
  engine::Audio::ClearPlayed();
  Tap("Canvas/TopBar/ButtonOutGame");
  Seconds(0.6f);
  EXPECT_EQ(ButtonSounds(), 1);
  EXPECT_TRUE(ConfirmationOpen());
  EXPECT_TRUE(At("Helpers/OutGameBackdrop")->activeSelf());
  EXPECT_EQ(BackDeviceStart::status, BackDeviceStart::kQuitOpen);
  Tap(std::string(kConfirmation) + "/ButtonNo");
  Seconds(0.6f);
  EXPECT_FALSE(ConfirmationActive());
  EXPECT_FALSE(At("Helpers/OutGameBackdrop")->activeSelf());
  EXPECT_EQ(BackDeviceStart::status, BackDeviceStart::kNothingOpen);

  // Play clicks and starts the highest unlocked level.
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, 3);
  engine::Audio::ClearPlayed();
  Tap(std::string(kBottom) + "ButtonClassic");
  EXPECT_EQ(ButtonSounds(), 1);
  // The level is chosen by the tap itself and can be read at once; the scene change needs the
  // frames below. The frontier was stored after the menu had opened, so the tap must read it
  // afresh.
  EXPECT_EQ(GameControll::levelPlaying, 3);
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kLevel);
}

TEST_F(MenuSceneTest, TheBalanceAndThePlayButtonShowTheStores) {
  // Both stores are filled before the menu is built, since its labels are set from them.
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 120);
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, 14);
  OpenMenu();
  auto label = [](const char* path) { return At(path)->GetComponent<engine::ui::Text>()->text; };
  EXPECT_EQ(label("Canvas/TopBar/Diamonds/Count"), "120");
  EXPECT_EQ(label("Canvas/BottomBar/ButtonClassic/Label"), "LEVEL 14");
  // A payment anywhere shows at once.
  ASSERT_TRUE(Wallet::Spend(75));
  // 120 - 75 = 45, read without a frame in between, so the payment itself must update the label.
  EXPECT_EQ(label("Canvas/TopBar/Diamonds/Count"), "45");

  // Unlocked past the last shipped level, play starts the last one.
  engine::PlayerPrefs::SetInt(DataString::levelUnlock, LevelData::ShippedLevels() + 7);
  OpenMenu();
  // The stored frontier is seven past the last level, yet both the label and the level started
  // stop at the last one.
  EXPECT_EQ(label("Canvas/BottomBar/ButtonClassic/Label"),
            "LEVEL " + std::to_string(LevelData::ShippedLevels()));
  StartGame::instance->PlayHighestLevel();
  EXPECT_EQ(GameControll::levelPlaying, LevelData::ShippedLevels());
}

// The back key, press by press: what is open before, when each press comes, the status it
// leaves, and whether the quit confirmation stands open at the end.
TEST_F(MenuSceneTest, BackKeyCyclesTheQuitConfirmationBehindItsGuardAndClosesWindowsFirst) {
  // In the first case the presses come at 0, 0.2, 0.8 and 1.4 seconds. The second falls within the
  // guard and leaves the status at 1; the third closes the confirmation (0) and the fourth opens
  // it again (1).
  struct Press {
    float after;  // seconds since the previous press
    int status;   // right after it
  };
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<Press> presses;
    bool confirmation;
  } cases[] = {
      {"nothing open: open, closed again, open; a press within the guard is lost",
       nullptr,
       {{0, 1}, {0.2f, 1}, {0.6f, 0}, {0.6f, 1}},
       true},
      {"after the more-games button: the promotion is hidden, no confirmation",
       [] { StartGame::instance->ButtonMoreGame(); },
       {{0, 0}, {0.6f, 1}},
       true},
      {"more games over the open confirmation: it stays the state",
       [] {
         // Two things are open here, so two presses are needed: the first takes away the promotion
         // and leaves the status at 1, the second closes the confirmation.
         StartGame::instance->ButtonOutGame();
         StartGame::instance->ButtonMoreGame();
       },
       {{0, 1}, {0.6f, 0}},
       false},
      {"the no-internet window open: it closes first and the status stays",
       [] { NoInternet::instance->OpenWindow(); },
       {{0, 0}, {0.6f, 1}},
       true},
      {"the leaderboards open: they close first, the confirmation never opens under them",
       [] { StartGame::instance->OpenLeaderboards(); },
       {{0, 0}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new menu for each case, so neither windows nor status carry over.
    OpenMenu();
    if (c.before) {
      c.before();
      // Lets the windows opened beforehand reach their full size before the first press.
      Seconds(0.6f);
    }
    for (size_t i = 0; i < c.presses.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      // The wait comes before the press, so the first entry's 0 means at once.
      Seconds(c.presses[i].after);
      Back();
      EXPECT_EQ(BackDeviceStart::status, c.presses[i].status);
    }
    // The status is judged right after each press, but the windows need this time to finish moving
    // before their state can be checked.
    Seconds(0.6f);
    EXPECT_EQ(ConfirmationOpen(), c.confirmation);
    EXPECT_EQ(ConfirmationActive(), c.confirmation);
    EXPECT_EQ(At("Helpers/OutGameBackdrop")->activeSelf(), c.confirmation);
    // Checked in each case, also where the window was open at the beginning: the presses must have
    // closed it.
    EXPECT_TRUE(PopupWindows::IsClosed(window_names::kNoInternet));
    EXPECT_TRUE(PopupWindows::IsClosed(window_names::kLeaderboard));
  }
}

TEST_F(MenuSceneTest, OfflineTheNoInternetNoticeStaysInFrontOfTheLeaderboards) {
  // Set before the menu opens. Offline, one tap brings up both the leaderboards and the notice,
  // and the order of the two is what the test is about.
  engine::Application::ForceReachability(0);
  OpenMenu();
  Tap(std::string(kBottom) + "ButtonLeaderboards");
  Seconds(0.6f);
  GameObject* board = PopupWindows::Find(window_names::kLeaderboard);
  GameObject* notice = PopupWindows::Find(window_names::kNoInternet);
  ASSERT_TRUE(board && notice);
  EXPECT_TRUE(PopupWindows::IsOpen(board));
  EXPECT_TRUE(PopupWindows::IsOpen(notice));
  // Later siblings are drawn over earlier ones, so the greater index is the window in front.
  EXPECT_GT(notice->transform()->GetSiblingIndex(), board->transform()->GetSiblingIndex());
  // The back key closes what is in front first.
  Back();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(notice));
  EXPECT_TRUE(PopupWindows::IsOpen(board));
  // Together with the wait above this puts well over the guard time between the two presses, so
  // the second is not lost.
  Seconds(0.6f);
  Back();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(board));
  EXPECT_FALSE(ConfirmationActive());
}

TEST_F(MenuSceneTest, BackKeyLeavesAnOpenUnlockWindowOpenAndInFront) {
  OpenMenu();
  engine::Transform* layer = At("Helpers")->transform();
  // The test builds a card of its own and registers it under the unlock window's name, so the back
  // key is tried against the window's registration and not against what UnlockLevel does.
  GameObject* unlock =
      scenes::WindowCard(layer, "UnlockLevel", {800, 800}, GameShapes::Lock, 0xFFFFFF, "Unlock");
  PopupWindows::Register(window_names::kUnlockLevel, unlock);
  PopupWindows::Open(unlock);
  Seconds(0.6f);
  NoInternet::instance->OpenWindow();
  Seconds(0.6f);
  // Precondition: the notice starts in front, so the unlock card can only come to the front
  // through the back key.
  ASSERT_LT(unlock->transform()->GetSiblingIndex(),
            NoInternet::instance->window->transform()->GetSiblingIndex());
  Back();
  Seconds(0.6f);
  EXPECT_EQ(unlock->transform()->localScale().x, 1.f);
  // childCount - 1 is the last sibling, the place in front of the whole layer.
  EXPECT_EQ(unlock->transform()->GetSiblingIndex(), layer->childCount() - 1);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kNoInternet));
  EXPECT_FALSE(ConfirmationActive());
  // A second press with the unlock window still open does not open the confirmation either.
  Back();
  Seconds(0.6f);
  EXPECT_FALSE(ConfirmationActive());
  // The press is swallowed by the unlock window, so the status must not claim a confirmation that
  // is not on the screen.
  EXPECT_EQ(BackDeviceStart::status, BackDeviceStart::kNothingOpen);
}

// Each press closes the window in front, never leaves one open behind another, and the quit
// confirmation opens only over an empty screen.
TEST_F(MenuSceneTest, BackKeyNeverLeavesAWindowOpenUnseen) {
  OpenMenu();
  // Written after the menu has opened; the tap on the unlock button reads the balance when it
  // comes.
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 0);
  UnlockLevel::instance->OpenWindow();
  Seconds(0.6f);
  UnlockLevel::instance->TapButton();  // short of the price: the no-diamonds window over it
  Seconds(0.6f);
  ASSERT_TRUE(PopupWindows::IsOpen(window_names::kNoDiamonds));
  Back();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kNoDiamonds));
  EXPECT_TRUE(PopupWindows::IsOpen(window_names::kUnlockLevel));
  GameObject* unlock = PopupWindows::Find(window_names::kUnlockLevel);
  EXPECT_EQ(unlock->transform()->GetSiblingIndex(), unlock->transform()->parent()->childCount() - 1);
  // The unlock window does not give way to the back key, so the test closes it through its own
  // operation before it goes on to the size offer.
  Back();
  Seconds(0.6f);
  EXPECT_FALSE(ConfirmationActive()) << "the unlock window is still up";

  // The size offer: back returns to the first page with the offer card closed, and a new
  // opening shows none.
  UnlockLevel::instance->CloseWindow();
  Seconds(0.6f);
  auto* ball = BallCustomization::instance;
  ball->OpenWindow();
  // The offer lies two steps deep: the sizes page first, then openL, which opens offer 3.
  ball->ClickSizes();
  ball->openL();
  Seconds(0.6f);
  ASSERT_TRUE(PopupWindows::IsOpen(ball->Offer(3)));
  Back();
  Seconds(0.6f);
  // The first press goes back one page and keeps the window; the second closes the window as a
  // whole.
  EXPECT_TRUE(PopupWindows::IsOpen(ball->menuWindow));
  EXPECT_TRUE(PopupWindows::IsClosed(ball->Offer(3)));
  Back();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(window_names::kBallCustomization));
  ball->OpenWindow();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsClosed(ball->Offer(3)));
}

TEST_F(MenuSceneTest, YesCoversTheScreenThenQuitsTheApp) {
  OpenMenu();
  Tap("Canvas/TopBar/ButtonOutGame");
  Seconds(0.6f);
  Tap(std::string(kConfirmation) + "/ButtonYes");
  Seconds(0.3f);
  // Halfway through, 0.3 seconds after the tap, the cover is up but the app has not been told to
  // quit.
  EXPECT_FALSE(engine::Engine::quitRequested());
  EXPECT_TRUE(At("Helpers/Panel")->activeSelf());
  // The cover runs on real time: a paused game still quits.
  engine::Time::timeScale = 0;
  // With timeScale at 0 the game's clock stands still, so a cover that ran on it would never
  // finish. On real time the 0.6 seconds are now full and the quit must have been requested.
  Seconds(0.3f);
  EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(MenuSceneTest, SettingsSoundSwitchIsThePausePanelsSwitch) {
  OpenMenu();
  // Looks the label up at each call, so it also works after the menu has been built anew.
  auto label = [] {
    return At("Helpers/PanelSetting/Card/ButtonSound/Label")->GetComponent<engine::ui::Text>()->text;
  };
  Tap(std::string(kBottom) + "ButtonSetting");
  EXPECT_EQ(label(), "Sound On");
  // The sounds are cleared after the settings panel has opened, so only the switch's own click is
  // counted.
  engine::Audio::ClearPlayed();
  Tap("Helpers/PanelSetting/Card/ButtonSound");
  // The switch is a static of the pause panel, which is how its state outlives the menu scene.
  EXPECT_FALSE(SettingPause::sound);
  EXPECT_EQ(label(), "Sound Off");
  EXPECT_EQ(ButtonSounds(), 1) << "switching off is heard";
  Tap("Helpers/PanelSetting/Card/ButtonClose");
  EXPECT_FALSE(StartGame::instance->panelSetting->activeSelf());

  // The menu built anew (back from a level) shows the state the switch was left in.
  OpenMenu();
  Tap(std::string(kBottom) + "ButtonSetting");
  EXPECT_EQ(label(), "Sound Off");
  engine::Audio::ClearPlayed();
  Tap("Helpers/PanelSetting/Card/ButtonSound");
  EXPECT_TRUE(SettingPause::sound);
  EXPECT_EQ(label(), "Sound On");
  EXPECT_EQ(ButtonSounds(), 0) << "switching on is silent";
}

TEST_F(MenuSceneTest, TheBrickBreaksUnderAPressOnItAndMendsUnderTheSecondaryButton) {
  OpenMenu();
  GameObject* brick = At("Canvas/TopBar/LogoSlot/LogoBrick");
  ASSERT_NE(brick, nullptr);
  auto* circus = brick->GetComponent<Circus>();
  // The brick is placed in the world, not on the canvas, so the camera has to turn its position
  // into the screen point that a pointer press uses.
  const engine::Vector2 on = engine::Camera::main()->WorldToScreenPoint(brick->transform()->position());
  // 300 pixels below the brick, a press that must not reach it.
  const engine::Vector2 off{on.x, on.y - 300};
  // Holds the chosen button down for one frame and releases it for another, so that both changes
  // are seen by an update.
  auto press = [](engine::Vector2 at, bool secondary) {
    if (secondary) {
      engine::Input::FeedSecondaryButton(at, true);
      Frames(1);
      engine::Input::FeedSecondaryButton(at, false);
    } else {
      engine::Input::FeedPointerDown(at);
      Frames(1);
      engine::Input::FeedPointerUp(at);
    }
    Frames(1);
  };
  press(off, false);
  EXPECT_FALSE(circus->shattered) << "a press elsewhere in the menu leaves it whole";
  // The secondary button only mends, so on a whole brick it does nothing.
  press(on, true);
  EXPECT_FALSE(circus->shattered);
  press(on, false);
  EXPECT_TRUE(circus->shattered);
  // The brick's own flag and the state of the shatter effect must agree, after breaking and after
  // mending alike.
  EXPECT_TRUE(brick->GetComponent<engine::SpriteShatter>()->shattered());
  press(on, false);
  EXPECT_TRUE(circus->shattered) << "a second press does not mend it";
  // Mending needs the pointer on the brick, just as breaking does.
  press(off, true);
  EXPECT_TRUE(circus->shattered);
  press(on, true);
  EXPECT_FALSE(circus->shattered);
  EXPECT_FALSE(brick->GetComponent<engine::SpriteShatter>()->shattered());
}

TEST_F(MenuSceneTest, TheKeptCanvasSurvivesSceneChangesAsOneCopy) {
  OpenMenu();
  GameObject* kept = At("KeptCanvas");
  ASSERT_NE(kept, nullptr);
  // Leaving for the level and coming back builds the menu a second time, and with it the occasion
  // for a second kept canvas.
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Frames(3);
  OpenMenu();
  // IsAlive is asked about the old pointer, which shows that the first copy survived and was not
  // replaced.
  EXPECT_TRUE(GameObject::IsAlive(kept));
  int copies = 0;
  // The kept canvas may stand in either scene, so both are searched. Objects already marked as
  // destroyed do not count as copies.
  for (engine::Scene* s :
       {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyOnLoadScene()})
    for (GameObject* r : s->GetRootGameObjects()) copies += r->name() == "KeptCanvas" && !r->destroyed();
  EXPECT_EQ(copies, 1);
}

// Both scenes on the four screen shapes: the playfield's width is kept on narrow screens and
// the interface matches the side that limits it; a resized window refits at once.
TEST_F(MenuSceneTest, BothScenesFitTheFourAspectsAndRefitWhenTheWindowResizes) {
  // orthographicSize is half the visible height. Half the field's width is 5, so 9:16 needs 5 *
  // 1920 / 1080 = 8.89 and 9:21 needs 11.67. On 3:4 the width alone would ask for 6.67, but the
  // scene's own 8.89 stays. A match of 1 scales the interface by the height, 0 by the width.
  constexpr float kField = 5.f, kSceneSize = 5.f * 16.f / 9.f;
  struct Case {
    const char* name;
    int w, h;
    float ortho, match;
  } cases[] = {
      {"9:16", 1080, 1920, kField * 1920 / 1080, 1},
      {"9:19.5", 1080, 2340, kField * 2340 / 1080, 0},
      {"9:21", 1080, 2520, kField * 2520 / 1080, 0},
      {"3:4", 1536, 2048, kSceneSize, 1},
  };
  auto check = [](const Case& c) {
    // A small tolerance for float rounding; match is set to exactly 0 or 1 and can be compared
    // directly.
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, c.ortho, 1e-3f);
    auto* scaler = At("Canvas")->GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  };
  for (int scene : {SceneIndex::kMenu, SceneIndex::kLevel}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (scene == SceneIndex::kMenu ? " menu" : " level"));
      // Set before the load, so this part tests the fit a scene makes when it starts.
      engine::Screen::SetSize(c.w, c.h);
      engine::SceneManager::LoadScene(scene);
      Frames(3);
      check(c);
    }
    // Live: from the tallest shape to the tablet and back, without a new scene.
    engine::Screen::SetSize(cases[2].w, cases[2].h);
    // A single frame has to be enough for the refit. Each of the three changes flips match between
    // 0 and 1 and alters the camera size, so a scene that kept its old fit would fail at each
    // step.
    Frames(1);
    check(cases[2]);
    engine::Screen::SetSize(cases[3].w, cases[3].h);
    Frames(1);
    check(cases[3]);
    engine::Screen::SetSize(cases[1].w, cases[1].h);
    Frames(1);
    check(cases[1]);
  }
}

}  // namespace
