// The desktop ads in the level scene, as a player at the window meets them: closing an ad the
// game showed gives the focus back, and that return brings up no interstitial of its own, however
// long the ad was watched.
#include <gtest/gtest.h>

#include "common/DataString.h"
#include "common/Services.h"
#include "level/GameControll.h"
#include "platform/core/Time.h"
#include "platform/services/AdCalls.h"
#include "platform/services/AdScreen.h"
#include "platform/services/DesktopAds.h"
#include "platform/store/ObscuredPrefs.h"
#include "services/AdManager.h"
#include "services/RemoteSettingsHandler.h"
#include "services/RewardRule.h"
#include "support/LevelSceneFixture.h"

namespace {
using engine::AdScreen;

class DesktopAdFocusTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    WriteLevel(6, Level(
                      36, [](int c) { return c == 30 ? 1 : 0; }, [](int) { return 1; }));
    engine::DesktopAds::Install();
    engine::DesktopAds::loadSeconds = 0.5f;
    engine::DesktopAds::videoSeconds = 3;
  }
  void TearDown() override {
    // The scene's ad manager points into the desktop SDK: it goes first.
    LevelSceneTest::TearDown();
    engine::DesktopAds::Uninstall();
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // The back key presses whatever button the card shows.
  static void Back() {
    AdScreen::Get().Key(engine::KeyCode::Escape, true);
    Frames(2);
  }
  static int Shown() {
    int n = 0;
    for (const engine::AdCall& c : engine::AdCalls::All()) n += c.event == "interstitial_show";
    return n;
  }
};

TEST_F(DesktopAdFocusTest, ClosingAWatchedAdPutsNoInterstitialUp) {
  StartLevel(6);
  Services::Remote().delay_interstital_time = 5;
  Seconds(10);
  {
    engine::FrameScope command;
    AdManager::instance->ShowInterstitial();
  }
  ASSERT_EQ(AdScreen::Get().cards(), 1u);
  Seconds(8);  // watched well past the cool-down
  Back();
  EXPECT_EQ(AdScreen::Get().cards(), 0u) << "no interstitial follows the one closed";
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(engine::Time::timeScale, 1.f);

  // The shop's video on the video network, paid at its end: nothing else comes up either.
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 12);
  {
    engine::FrameScope command;
    RewardRule::AskForDiamonds();
    ASSERT_TRUE(RewardRule::ShowVideo());
  }
  Seconds(engine::DesktopAds::videoSeconds + 4);
  Back();
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::diamonds), 17);
  EXPECT_EQ(AdScreen::Get().cards(), 0u);
  EXPECT_EQ(Shown(), 1);

  // The player leaving the window and coming back is asked as ever: an interstitial, past the cool-down.
  engine::Engine::SendApplicationFocus(false);
  engine::Engine::SendApplicationFocus(true);
  EXPECT_EQ(AdScreen::Get().cards(), 1u);
}

}  // namespace
