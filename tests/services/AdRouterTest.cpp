// The start-up ad router on the scripted ad SDK: its once-per-run choice of ad units, the remote
// switches, its delayed start-up calls and its interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/AdCalls.h"
#include "platform/services/ScriptedAds.h"
#include "services/GoogleAds2.h"
#include "services/GoogleAdsManager2.h"
#include "services/RemoteSettingsHandler.h"
#include "services/Vesk_AdManager2.h"
#include "services/VideoAdsController.h"

namespace {

class AdRouterTest : public EngineTest {
 protected:
  GoogleAdsManager2* companion = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fill;
    engine::ScriptedAds::Install();
    engine::AdCalls::Clear();
    engine::Application::ForceReachability(1);
    RemoteSettingsHandler& remote = Services::Remote();
    remote.display_banner_ads = remote.display_interstitial_ads = remote.display_video_ads = true;
    remote.admob_banner_id = "admob-banner";
    remote.admob_interstitial_id = "admob-inter";
    remote.richadx_banner_id = "richadx-banner";
    remote.richadx_interstitial_id = "richadx-inter";
  }
  void TearDown() override {
    engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fill;
    engine::Application::ForceReachability(-1);
    EngineTest::TearDown();
  }
  // The router as the first scene makes it; it starts with the next frame.
  void MakeRouter() {
    engine::GameObject* o = engine::GameObject::Create("Vesk_AdManager2");
    companion = o->AddComponent<GoogleAdsManager2>();
    o->AddComponent<VideoAdsController>();
    o->AddComponent<Vesk_AdManager2>()->googleAdsManager2 = companion;
  }
  // The router's own SDK calls, as "event@seconds" (to the frame).
  static std::vector<std::string> RouterCalls() {
    std::vector<std::string> out;
    for (const engine::AdCall& c : engine::AdCalls::All())
      if (c.source == GoogleAds2::kSource && c.event.ends_with("_request"))
        out.push_back(c.event + "@" + std::to_string(static_cast<int>(c.t * 10 + 0.5f)));
    return out;
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(AdRouterTest, TheUnitPairIsDrawnOncePerRunByTheRemoteWeights) {
  MakeRouter();
  struct Case {
    int admob, richadx;
    bool admobOnly, richadxOnly;
  } cases[] = {
      {0, 0, false, true},  // an empty range draws 0, which is not below 0: the second pair
      {1, 0, true, false},
      {0, 7, false, true},
      {3, 1, false, false},  // both, about three in four the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.admob) + ":" + std::to_string(c.richadx));
    Services::Remote().admob_ratio = c.admob;
    Services::Remote().richadx_ratio = c.richadx;
    int admob = 0;
    constexpr int kRuns = 400;
    for (int run = 0; run < kRuns; ++run) {
      engine::Random::InitState(static_cast<uint32_t>(run + 1));
      GoogleAdsManager2::isInitGoogleAdmob = false;
      companion->InitAdmob();
      const bool first = companion->googleAds->_bannerId == "admob-banner";
      EXPECT_EQ(companion->googleAds->_interstitialId, first ? "admob-inter" : "richadx-inter")
          << "the ids of one pair go together";
      admob += first;
    }
    if (c.admobOnly) {
      EXPECT_EQ(admob, kRuns);
    } else if (c.richadxOnly) {
      EXPECT_EQ(admob, 0);
    } else {
      EXPECT_GT(admob, kRuns * 65 / 100);
      EXPECT_LT(admob, kRuns * 85 / 100);
    }
  }

  // Once drawn, later weights and ids change nothing in this run.
  Services::Remote().admob_ratio = 1;
  Services::Remote().richadx_ratio = 0;
  GoogleAdsManager2::isInitGoogleAdmob = false;
  companion->InitAdmob();
  Services::Remote().admob_ratio = 0;
  Services::Remote().admob_banner_id = "changed";
  GoogleAds2* drawn = companion->googleAds.get();
  companion->InitAdmob();
  Vesk_AdManager2::ads->RequestBanner();
  EXPECT_EQ(companion->googleAds.get(), drawn);
  EXPECT_EQ(companion->googleAds->_bannerId, "admob-banner");
}

TEST_F(AdRouterTest, TheRemoteSwitchesAndTheNetworkGateTheStartUpRequests) {
  // Nothing fills, so each delayed request really asks again.
  engine::ScriptedAds::fill = engine::ScriptedAds::Fill::NoFill;
  struct Case {
    const char* what;
    bool banners, interstitials, online;
    std::vector<std::string> calls;  // now; the banner 0.5 s later; the interstitial 0.5 s after that
  } cases[] = {
      {"all on",
       true,
       true,
       true,
       {"banner_request@0", "interstitial_request@0", "banner_request@5", "interstitial_request@10"}},
      {"banners off", false, true, true, {"interstitial_request@0", "interstitial_request@10"}},
      {"interstitials off", true, false, true, {"banner_request@0", "banner_request@5"}},
      // Offline the banner is still asked for at once; the interstitial and the delayed calls not.
      {"offline", true, true, false, {"banner_request@0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::ResetRun();
    engine::ScriptedAds::Install();
    engine::AdCalls::Clear();
    RemoteSettingsHandler& remote = Services::Remote();
    remote.display_banner_ads = c.banners;
    remote.display_interstitial_ads = c.interstitials;
    engine::Application::ForceReachability(c.online ? 1 : 0);
    EXPECT_EQ(Vesk_AdManager2::IsInternetConnection(), c.online);
    MakeRouter();
    Seconds(3);
    EXPECT_EQ(RouterCalls(), c.calls);
    EXPECT_EQ(Vesk_AdManager2::ads->bannerType,
              c.banners ? Vesk_AdManager2::TypeAd::ADMOB : Vesk_AdManager2::TypeAd::NONE);
    EXPECT_EQ(Vesk_AdManager2::ads->intertitialType,
              c.interstitials && c.online ? Vesk_AdManager2::TypeAd::ADMOB : Vesk_AdManager2::TypeAd::NONE);
    if (c.banners) {
      EXPECT_TRUE(GoogleAds2::isReloadBanner);
      EXPECT_FALSE(GoogleAds2::isbannerLoaded);
    }
  }
}

TEST_F(AdRouterTest, TheVideoNetworkStartsTwoAndAHalfSecondsInWhenSwitchedOn) {
  for (bool videos : {true, false}) {
    SCOPED_TRACE(videos ? "videos on" : "videos off");
    engine::Engine::ResetRun();
    engine::ScriptedAds::Install();
    Services::Remote().display_video_ads = videos;
    MakeRouter();
    // Started 0.5 + 2 s in, its first video is there 0.5 s after that.
    Seconds(2.9f);
    EXPECT_FALSE(VideoAdsController::IsReady());
    Seconds(0.2f);
    EXPECT_EQ(VideoAdsController::IsReady(), videos);
  }
}

TEST_F(AdRouterTest, ItsInterstitialStopsPlayWhileOpenAndKeepsItsCoolDown) {
  MakeRouter();
  Seconds(6);  // loaded, and past the cool-down of the start
  ASSERT_TRUE(Vesk_AdManager2::IsInterstitialLoaded());
  Vesk_AdManager2* router = Vesk_AdManager2::ads;
  router->ShowIntertitial();
  const float stamp = router->timeStamp;
  EXPECT_NEAR(stamp, engine::Time::realtimeSinceStartup(), 1e-3f);
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  EXPECT_FALSE(Vesk_AdManager2::IsInterstitialLoaded());
  Seconds(1.1f);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  // The close asked for the next one at once.
  EXPECT_EQ(RouterCalls().back().rfind("interstitial_request", 0), 0u);
  Seconds(0.6f);
  EXPECT_TRUE(Vesk_AdManager2::IsInterstitialLoaded());
  // Inside the cool-down nothing shows and the stamp stays.
  router->ShowIntertitial();
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_EQ(router->timeStamp, stamp);
}

}  // namespace
