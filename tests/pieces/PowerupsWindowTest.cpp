// The level scene's power-ups window: the purchase at, below and above its price, without a
// network, twice in a row, through a whole volley, stacked under the no-diamonds window and
// opened over the paused level.
#include <gtest/gtest.h>

#include "common/DataString.h"
#include "common/PopupWindows.h"
#include "common/WindowNames.h"
#include "level/GameControll.h"
#include "pause/BackFromDiamonds.h"
#include "pause/SettingPause.h"
#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "screen/Helpers.h"
#include "support/LevelSceneFixture.h"
#include "windows/NoDiamonds.h"

namespace {
using window_names::kNoDiamonds;
using window_names::kNoInternet;
using window_names::kPowerups;

// Nine blocks in cells 45 to 53 of the 63, each with the number 5 from Fives; cell 54 is already
// empty.
int Squares(int cell) { return cell >= 45 && cell < 54 ? 1 : 0; }
int Fives(int) { return 5; }

class PowerupsWindowTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::Application::ForceReachability(1);
    WriteStartBalls("3\n3\n3");
    WriteLevel(1, Level(63, Squares, Fives));
  }
  // Some tests stop time, directly or through the pause button, and would otherwise leave the next
  // one frozen.
  void TearDown() override {
    engine::Time::timeScale = 1;
    engine::Application::ForceReachability(-1);
    LevelSceneTest::TearDown();
  }
  // The purse is filled before the level starts, so the scene comes up with that amount. The 40
  // frames let it settle before a test acts.
  GameControll* Start(int diamonds) {
    engine::ObscuredPrefs::SetInt(DataString::diamonds, diamonds);
    engine::PlayerPrefs::SetInt(DataString::playing, 0);  // a fresh level, not the last case's
    GameControll* g = StartLevel(1);
    Frames(40);
    return g;
  }
  // Opens the window through the controller, as the level's own button would. A failed ASSERT
  // returns from Open alone, so the calling test carries on.
  static void Open() {
    ASSERT_NE(OpenPowerupsWindow::instance, nullptr);
    GameControll::instane->ClickAddBallsPowerup();
    Frames(35);
    ASSERT_TRUE(PopupWindows::IsOpen(kPowerups));
  }
  static bool ButtonUsable(GameControll* g) {
    return g->addBallsPowerupButton->GetComponent<engine::ui::Button>()->interactable;
  }
  // Closes the store as a side effect; the read after it opens it again.
  static int Stored() {
    engine::PrefsDatabase::Close();  // what a relaunch would read
    return engine::ObscuredPrefs::GetInt(DataString::diamonds);
  }
};

TEST_F(PowerupsWindowTest, BuyPaysOnlyAtOrAboveThePriceAndOnlyOnce) {
  // The price is 10: 9 falls one short, 10 leaves nothing and 11 leaves 1. The case with 50 could
  // pay easily, so only the missing network can refuse it.
  struct Case {
    int diamonds;
    bool online;
    int left;
    bool bought;
    const char* opens;  // the window that answers instead, if any
  } cases[] = {
      {9, true, 9, false, kNoDiamonds},
      {10, true, 0, true, nullptr},
      {11, true, 1, true, nullptr},
      {50, false, 50, false, kNoInternet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    GameControll* g = Start(c.diamonds);
    const int balls = GameControll::totalBall;
    Open();
    // Set after the window is open, so the case tests the purchase and not the opening.
    engine::Application::ForceReachability(c.online ? 1 : 0);
    OpenPowerupsWindow::instance->Buy();
    OpenPowerupsWindow::instance->Buy();  // a double tap
    Frames(35);
    engine::Application::ForceReachability(1);
    EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), c.left);
    EXPECT_EQ(GameControll::totalBall, balls + (c.bought ? GameControll::kPowerupBalls : 0));
    EXPECT_EQ(g->hasToResetBallCount, c.bought);
    // After a purchase the button stays off until the volley is over; a refusal must leave it
    // usable.
    EXPECT_EQ(ButtonUsable(g), !c.bought);
    EXPECT_EQ(g->txtSllBallStart->text, "x" + std::to_string(GameControll::totalBall));
    // A refused purchase keeps this window open, with the one that explains the refusal also
    // showing.
    EXPECT_EQ(PopupWindows::IsClosed(kPowerups), c.bought);
    if (c.opens) {
      EXPECT_TRUE(PopupWindows::IsOpen(c.opens));
    }
    EXPECT_EQ(Stored(), c.left);
  }
}

// Two fingers on Buy in one frame, with enough for two: one opening sells once.
TEST_F(PowerupsWindowTest, TwoTapsInOneFrameBuyOnce) {
  // 30 diamonds would cover a second purchase, so lack of money cannot be what stops the second
  // tap. One sale leaves 20, two would leave 10.
  GameControll* g = Start(30);
  const int balls = GameControll::totalBall;
  Open();
  engine::GameObject* buy =
      OpenPowerupsWindow::instance->window->transform()->Find("ButtonBuy")->gameObject();
  std::string error;
  // Tap goes through the event system to the button itself, unlike the direct Buy calls above, and
  // no frame runs between the two.
  ASSERT_TRUE(engine::EventSystem::Tap(buy, error)) << error;
  ASSERT_TRUE(engine::EventSystem::Tap(buy, error)) << error;
  Frames(35);
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 30 - GameControll::kPowerupPrice);
  EXPECT_EQ(GameControll::totalBall, balls + GameControll::kPowerupBalls);
  EXPECT_TRUE(PopupWindows::IsClosed(kPowerups));
  EXPECT_TRUE(PopupWindows::IsClosed(kNoDiamonds));
  (void)g;
}

TEST_F(PowerupsWindowTest, TheBonusLastsOneVolleyAndTheButtonComesBackWithIt) {
  GameControll* g = Start(10);
  // Taken before the purchase, as this is the count that must return when the volley ends.
  const int balls = GameControll::totalBall;
  Open();
  OpenPowerupsWindow::instance->Buy();
  Frames(35);
  EXPECT_EQ(g->addBallsPowerupButton->GetComponent<engine::ui::Image>()->color.a, 100.f / 255.f);
  // Aims up and slightly to the right of the first ball's position; releasing the pointer fires.
  g->PointerDown(g->posBallFirst + engine::Vector2(0.3f, 1));
  g->PointerUp();
  EXPECT_FALSE(ButtonUsable(g));
  // Both flags are awaited, because the bonus is taken off and the button restored only by the
  // time the whole turn has ended.
  ASSERT_TRUE(RunUntil([g] { return g->ballEnd && g->endTurn; }, 60));
  EXPECT_EQ(g->ballShooted, balls + GameControll::kPowerupBalls);
  EXPECT_EQ(GameControll::totalBall, balls);
  EXPECT_EQ(g->txtSllBallStart->text, "x" + std::to_string(balls));
  EXPECT_FALSE(g->hasToResetBallCount);
  EXPECT_TRUE(ButtonUsable(g));
}

// Bought, then the app is killed before the shot: the level resumes with the bought balls for
// its next volley, greyed button and all, and that volley still takes them off again.
TEST_F(PowerupsWindowTest, BoughtBallsSurviveAKillForTheirOneVolley) {
  GameControll* g = Start(10);
  const int balls = GameControll::totalBall;
  Open();
  OpenPowerupsWindow::instance->Buy();
  Frames(35);
  // The relaunch returns a new controller, which replaces the old pointer; using the earlier one
  // after this would be wrong.
  g = KillAndRelaunch(1);
  ASSERT_NE(g, nullptr);
  // The 10 diamonds stay spent, so the resumed balls are the ones already paid for.
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(GameControll::totalBall, balls + GameControll::kPowerupBalls);
  EXPECT_TRUE(g->hasToResetBallCount);
  EXPECT_FALSE(ButtonUsable(g));
  g->PointerDown(g->posBallFirst + engine::Vector2(0.3f, 1));
  g->PointerUp();
  ASSERT_TRUE(RunUntil([g] { return g->ballEnd && g->endTurn; }, 60));
  EXPECT_EQ(g->ballShooted, balls + GameControll::kPowerupBalls);
  EXPECT_EQ(GameControll::totalBall, balls);
  EXPECT_TRUE(ButtonUsable(g));
  // Once shot, they are gone from the saved level too.
  g = KillAndRelaunch(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GameControll::totalBall, balls);
  EXPECT_FALSE(g->hasToResetBallCount);
  EXPECT_TRUE(ButtonUsable(g));
}

TEST_F(PowerupsWindowTest, NoDiamondsStacksAboveItAndClosingItLeavesTheDimBetween) {
  Start(3);
  Open();
  OpenPowerupsWindow::instance->Buy();
  Frames(35);
  ASSERT_TRUE(PopupWindows::IsOpen(kNoDiamonds));
  engine::Transform* layer = OpenPowerupsWindow::instance->window->transform()->parent();
  // Position among the layer's children stands for stacking, a later child lying above an earlier
  // one. An object that is not in the layer would give the number of children.
  auto index = [layer](engine::GameObject* g) {
    const auto& c = layer->children();
    return std::find(c.begin(), c.end(), g->transform()) - c.begin();
  };
  engine::GameObject* dim = Helpers::instance->panel->gameObject();
  engine::GameObject* powerups = OpenPowerupsWindow::instance->window;
  engine::GameObject* noDiamonds = NoDiamonds::instance->window;
  // The dim lies between the two windows, so it covers the power-ups window and leaves the top one
  // bright.
  EXPECT_LT(index(powerups), index(dim));
  EXPECT_LT(index(dim), index(noDiamonds));
  NoDiamonds::instance->CloseWindow();
  Frames(40);
  EXPECT_GT(index(powerups), index(dim));  // back on top, over the dim that stays
  EXPECT_TRUE(Helpers::instance->PanelActive());
  // With the last window closed nothing needs the dim, so now it must go too.
  OpenPowerupsWindow::instance->CloseWindow();
  Frames(40);
  EXPECT_FALSE(dim->activeSelf());
}

TEST_F(PowerupsWindowTest, OpensAndDimsOverThePausedLevel) {
  Start(10);
  // Time is stopped before the click, so the opening and the dimming can finish within these
  // frames only if they run on real time.
  engine::Time::timeScale = 0;
  GameControll::instane->ClickAddBallsPowerup();
  Frames(40);
  EXPECT_TRUE(PopupWindows::IsOpen(kPowerups));
  EXPECT_GT(Helpers::instance->panel->color.a, 0.7f);
  OpenPowerupsWindow::instance->CloseWindow();
  Frames(40);
  EXPECT_TRUE(PopupWindows::IsClosed(kPowerups));
}

// The pause panel's get-diamonds offer asks for the shop's video; offline, the no-internet
// window opens over the paused level, on real time.
TEST_F(PowerupsWindowTest, TheGetDiamondsOfferOfflineOpensNoInternetOverThePause) {
  Start(4);
  GameControll::instane->ButtonPause();
  Frames(45);
  ASSERT_NE(SettingPause::instance, nullptr);
  auto* offer = SettingPause::instance->panelGetDiamonds->GetComponent<BackFromDiamonds>();
  ASSERT_NE(offer, nullptr);
  // The pause itself must have stopped time, since the test never sets the scale.
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  engine::Application::ForceReachability(0);
  offer->WatchAdsForDiamonds();
  Frames(40);
  EXPECT_TRUE(PopupWindows::IsOpen(kNoInternet));
  // Being offline pays nothing: the purse keeps the 4 it started with.
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 4);
}

}  // namespace
