// Every way into the menu and into the level, as a player takes them: whatever came before, the
// new scene's windows answer (the class-wide instances are the new scene's objects), a price
// above the balance or a missing network opens its window, and the back key closes the shop and
// the ball window.
#include <gtest/gtest.h>

#include <string>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/SceneIndex.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "map/UnlockLevel.h"
#include "menu/StartGame.h"
#include "pieces/ControlEndgame.h"
#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Input.h"
#include "services/LeaderboardWindow.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "shop/BallCustomization.h"
#include "shop/Shop.h"
#include "support/MenuFixture.h"
#include "windows/NoDiamonds.h"
#include "windows/NoInternet.h"

namespace {

using namespace window_names;

enum class Way { kAtStart, kThroughPause, kThroughLevelEnd, kTwiceThroughPause };

std::string NameOf(const ::testing::TestParamInfo<Way>& info) {
  switch (info.param) {
    case Way::kAtStart:
      return "AtStart";
    case Way::kThroughPause:
      return "ThroughPause";
    case Way::kThroughLevelEnd:
      return "ThroughLevelEnd";
    case Way::kTwiceThroughPause:
      return "TwiceThroughPause";
  }
  return "";
}

class SceneEntryTest : public MenuFixture, public ::testing::WithParamInterface<Way> {
 protected:
  static void Back() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Frames(1);
    Seconds(0.6f);
  }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
  // The menu's play button, through the loader, into the level.
  static void PlayFromMenu() {
    Tap("Canvas/BottomBar/ButtonClassic");
    Seconds(3);
    ASSERT_EQ(Scene(), SceneIndex::kLevel);
  }
  static void LeaveThroughPause() {
    Tap("Canvas/ButtonPause");
    Seconds(0.8f);
    Tap("Canvas/PanelPause/ResizingSettingsPanel/ButtonMenu");
    Seconds(0.6f);
    Tap("Canvas/PanelPause/PanelBackToMenu/ButtonYes");
    Seconds(2);
    ASSERT_EQ(Scene(), SceneIndex::kMenu);
  }
  static void LeaveThroughLevelEnd() {
    ASSERT_NE(GameControll::instane, nullptr);
    ControlEndgame::win = false;
    GameControll::instane->panelEndgame->SetActive(true);
    Seconds(1.5f);
    ASSERT_NE(ControlEndgame::instance, nullptr);
    ControlEndgame::instance->ButtonClose();
    Seconds(3);
    ASSERT_EQ(Scene(), SceneIndex::kMenu);
  }
  // Into the menu by the way under test; the level is entered from the menu each time.
  static void EnterMenu(Way way) {
    OpenMenu();
    const int trips = way == Way::kAtStart ? 0 : way == Way::kTwiceThroughPause ? 2 : 1;
    for (int i = 0; i < trips; ++i) {
      PlayFromMenu();
      if (way == Way::kThroughLevelEnd)
        LeaveThroughLevelEnd();
      else
        LeaveThroughPause();
    }
  }
  // A class-wide instance is the live object that owns the window the scene shows.
  template <typename T>
  static void ExpectLive(T* instance, const char* name, engine::GameObject* window) {
    ASSERT_NE(instance, nullptr) << name;
    EXPECT_FALSE(instance->gameObject()->destroyed()) << name;
    EXPECT_EQ(window, PopupWindows::Find(name)) << name;
  }
};

TEST_P(SceneEntryTest, TheMenuWindowsAnswer) {
  EnterMenu(GetParam());
  ASSERT_FALSE(HasFatalFailure());
  ExpectLive(NoInternet::instance, kNoInternet,
             NoInternet::instance ? NoInternet::instance->window : nullptr);
  ExpectLive(NoDiamonds::instance, kNoDiamonds,
             NoDiamonds::instance ? NoDiamonds::instance->window : nullptr);
  ExpectLive(Shop::instance, kShop, Shop::instance ? Shop::instance->shop : nullptr);
  ExpectLive(BallCustomization::instance, kBallCustomization,
             BallCustomization::instance ? BallCustomization::instance->window : nullptr);
  ExpectLive(UnlockLevel::instance, kUnlockLevel,
             UnlockLevel::instance ? UnlockLevel::instance->window : nullptr);
  ExpectLive(StartGame::instance, kOutGame,
             StartGame::instance ? StartGame::instance->panelOutGame : nullptr);
  ExpectLive(ReviewClickWindow::instance, kReview,
             ReviewClickWindow::instance ? ReviewClickWindow::instance->panel : nullptr);
  ExpectLive(Redirect::instance, kRedirect, Redirect::instance ? Redirect::instance->redirectPopUp : nullptr);
  ExpectLive(LeaderboardWindow::instance, kLeaderboard,
             LeaderboardWindow::instance ? LeaderboardWindow::instance->window : nullptr);

  // The shop's video offline: the no-internet window; the back key closes it and the shop.
  Tap("Canvas/BottomBar/ButtonShop");
  Seconds(0.6f);
  ASSERT_TRUE(PopupWindows::IsOpen(kShop));
  engine::Application::ForceReachability(0);
  Shop::instance->WatchAdsForDiamonds();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(kNoInternet));
  Back();
  EXPECT_TRUE(PopupWindows::IsClosed(kNoInternet));
  EXPECT_TRUE(PopupWindows::IsClosed(kShop));
  engine::Application::ForceReachability(1);

  // A size above the balance: the no-diamonds window, nothing paid; the back key closes the
  // ball window.
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 3);
  Tap("Canvas/BottomBar/ButtonBallCustomization");
  Seconds(0.6f);
  ASSERT_TRUE(PopupWindows::IsOpen(kBallCustomization));
  BallCustomization::instance->purchaseL();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(kNoDiamonds));
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 3);
  NoDiamonds::instance->CloseWindow();
  Seconds(0.6f);
  Back();
  EXPECT_TRUE(PopupWindows::IsClosed(kBallCustomization));
}

TEST_P(SceneEntryTest, TheLevelWindowsAnswer) {
  EnterMenu(GetParam());
  ASSERT_FALSE(HasFatalFailure());
  PlayFromMenu();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(GameControll::instane, nullptr);
  EXPECT_FALSE(GameControll::instane->gameObject()->destroyed());
  ExpectLive(OpenPowerupsWindow::instance, kPowerups,
             OpenPowerupsWindow::instance ? OpenPowerupsWindow::instance->window : nullptr);
  ExpectLive(NoInternet::instance, kNoInternet,
             NoInternet::instance ? NoInternet::instance->window : nullptr);
  ExpectLive(NoDiamonds::instance, kNoDiamonds,
             NoDiamonds::instance ? NoDiamonds::instance->window : nullptr);

  // The power-ups above the balance: the no-diamonds window over it, nothing paid.
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 0);
  GameControll::instane->ClickAddBallsPowerup();
  Seconds(0.6f);
  ASSERT_TRUE(PopupWindows::IsOpen(kPowerups));
  OpenPowerupsWindow::instance->Buy();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(kNoDiamonds));
  NoDiamonds::instance->CloseWindow();
  Seconds(0.6f);
  engine::Application::ForceReachability(0);
  OpenPowerupsWindow::instance->Buy();
  Seconds(0.6f);
  EXPECT_TRUE(PopupWindows::IsOpen(kNoInternet));
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 0);
}

// The pools outlive the level, its pieces do not: however the level is left (here a bare scene
// load, as a tool driving the game does), the menu shows no block from the board behind it.
using SceneLeaveTest = MenuFixture;

TEST_F(SceneLeaveTest, ALevelLeftByAnySceneLoadTakesItsPiecesAlong) {
  GameControll::levelPlaying = 1;
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Seconds(2);
  ASSERT_NE(ObjectPoolerManager::Instance, nullptr);
  const auto activePieces = [] {
    int n = 0;
    for (engine::Transform* pool : ObjectPoolerManager::Instance->transform()->children())
      for (engine::Transform* piece : pool->children()) n += piece->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  ASSERT_GT(activePieces(), 0) << "level 1 stands no block";
  engine::SceneManager::LoadScene(SceneIndex::kMenu);
  Seconds(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), SceneIndex::kMenu);
  ASSERT_NE(ObjectPoolerManager::Instance, nullptr);
  EXPECT_EQ(activePieces(), 0);
  // ...and a level loaded over a level keeps the new board.
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Seconds(2);
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  Seconds(2);
  EXPECT_GT(activePieces(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SceneEntryTest,
                         ::testing::Values(Way::kAtStart, Way::kThroughPause, Way::kThroughLevelEnd,
                                           Way::kTwiceThroughPause),
                         NameOf);

}  // namespace
