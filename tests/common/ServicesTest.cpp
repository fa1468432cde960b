#include <gtest/gtest.h>

#include "common/Services.h"
#include "pieces/OpenPowerupsWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "screen/EventSystemPrisavka.h"
#include "services/AdManager.h"
#include "services/ControlSound.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::SceneManager::Register(0, "Empty", [] {});
    engine::SceneManager::LoadScene(0);
  }
  void TearDown() override {
    engine::Application::ForceReachability(-1);
    engine::Engine::ResetRun();
  }
};

TEST_F(ServicesTest, ALiveServiceServesAndTheStandInTakesOverWhenItGoes) {
  AdManager& standIn = Services::Ads();
  engine::GameObject* o = engine::GameObject::Create("Ads");
  auto* live = o->AddComponent<AdManager>();
  EXPECT_EQ(&Services::Ads(), live);
  Services::Ads().ShowBanner();
  EXPECT_EQ(live->requests, 1);

  // Destroyed at once and not at the end of a frame, because the next line asks for the service
  // without stepping the engine.
  engine::DestroyImmediate(o);
  EXPECT_EQ(&Services::Ads(), &standIn);
}

TEST_F(ServicesTest, StandInsDoNothingWithoutAnObject) {
  ASSERT_EQ(ControlSound::instance, nullptr);
  Services::Sound().PlaySoundButton();
  Services::Sound().PlaySoundLazer();
  Services::Sound().OffSound();
  Services::Ads().ShowInterstitial();
  Services::MoreApps().ShowSmartMoreApp();
  Services::Review().Open();
  Services::Review().Close();
  Services::Powerups().OpenWindow();
  Services::UiEvents().Restart();
  EXPECT_EQ(Services::Sound().gameObject(), nullptr);
  // The remote values are the defaults a fresh handler holds.
  RemoteSettingsHandler defaults;
  EXPECT_EQ(Services::Remote().display_home_ads, defaults.display_home_ads);
  EXPECT_EQ(Services::Remote().ball_bonus, defaults.ball_bonus);
  EXPECT_EQ(Services::Remote().inters_ads_before_ratio, defaults.inters_ads_before_ratio);
}

TEST_F(ServicesTest, TheStandInsNetworkTestReportsTheDevicesState) {
  engine::Application::ForceReachability(0);
  EXPECT_FALSE(Services::Ads().isInternetAvailable());
  engine::Application::ForceReachability(1);
  EXPECT_TRUE(Services::Ads().isInternetAvailable());
}

TEST_F(ServicesTest, ANewRunStartsWithFreshStandIns) {
  // Any value other than the default would do; it must differ, or the check after the reset would
  // pass without one.
  Services::Remote().ball_bonus = 7;
  engine::Engine::ResetRun();
  EXPECT_EQ(Services::Remote().ball_bonus, RemoteSettingsHandler{}.ball_bonus);
}

}  // namespace
