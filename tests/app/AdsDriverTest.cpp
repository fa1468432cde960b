#include <nlohmann/json.hpp>

#include "app/AdCommands.h"
#include "app/Driver.h"
#include "app/StateCommands.h"
#include "common/DataString.h"
#include "common/Services.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlEndgame.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdCalls.h"
#include "platform/services/ScriptedAds.h"
#include "platform/store/ObscuredPrefs.h"
#include "services/AdManager.h"
#include "services/AdManager2.h"
#include "services/RemoteSettingsHandler.h"
#include "services/RewardRule.h"
#include "services/VideoAdsDemo2.h"
#include "support/LevelSceneFixture.h"

using nlohmann::json;

// The ads of a level through the driver, with the scripted SDKs: their real time is the frames'.
class AdsDriverTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    WriteLevel(1, Level(
                      36, [](int c) { return c == 30 ? 1 : 0; }, [](int) { return 1; }));
    for (int n : {3, 4, 6})
      WriteLevel(n, Level(
                        36, [](int c) { return c == 30 ? 1 : 0; }, [](int) { return 1; }));
    engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fill;
    engine::ScriptedAds::video = engine::ScriptedAds::Video::Finish;
    engine::ScriptedAds::Install();
    engine::AdCalls::levelNow = [] { return GameControll::levelPlaying; };
    app::Driver::RegisterBuiltins();
    app::RegisterStateCommands();
    app::RegisterAdCommands();
    app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  }
  void TearDown() override {
    engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fill;
    engine::ScriptedAds::video = engine::ScriptedAds::Video::Finish;
    engine::AdCalls::levelNow = nullptr;
    LevelSceneTest::TearDown();
  }
  static json Send(const std::string& line) { return json::parse(app::Driver::HandleLine(line)); }
  static json Send(const json& command) { return Send(std::string(command.dump())); }
  static json Send(const char* line) { return Send(std::string(line)); }
  static void StepTo(float seconds) {
    const int frames = static_cast<int>((seconds - engine::Time::realtimeSinceStartup()) * 60.f + 0.5f);
    if (frames > 0) Send(json{{"cmd", "step"}, {"frames", frames}});
  }
  static int Count(const std::string& event, const std::string& source = "AdManager") {
    int n = 0;
    const json reply = Send(R"({"cmd":"ads"})");
    for (const json& a : reply["ads"])
      if (a["event"] == event && a["source"] == source) ++n;
    return n;
  }
  static float TimeStamp() {
    return Send(R"({"cmd":"get","field":"AdManager.timeStamp"})")["value"].template get<float>();
  }
  static void AskInterstitial() {
    json r = Send(R"({"cmd":"call","op":"AdManager.ShowInterstitial"})");
    ASSERT_EQ(r["ok"], true) << r.dump();
  }
  static int Diamonds() { return engine::ObscuredPrefs::GetInt(DataString::diamonds); }
};

TEST_F(AdsDriverTest, InterstitialGatesByLevelAndRealTime) {
  struct Ask {
    float at;    // real seconds since start
    bool shows;  // an interstitial goes on screen
  };
  struct Case {
    int level;
    std::vector<Ask> asks;
  } cases[] = {
      // Never on the first three levels, however long the wait; nothing is even requested.
      {3, {{20, false}, {120, false}}},
      // Level 4: 100 s after the start; then the cool-down holds again.
      {4, {{60, false}, {101, true}, {103, false}}},
      // From level 5 on only the cool-down: the second ask, 3 s later, keeps the first's stamp.
      {6, {{10, true}, {13, false}, {16, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    engine::Engine::ResetRun();
    engine::ScriptedAds::Install();
    StartLevel(c.level);
    StepTo(1);  // the service's first interstitial has loaded
    const int requests = Count("interstitial_request");
    float stamp = 0;
    for (const Ask& a : c.asks) {
      SCOPED_TRACE("at " + std::to_string(a.at));
      StepTo(a.at);
      const int shown = Count("interstitial_show");
      AskInterstitial();
      EXPECT_EQ(Count("interstitial_show") - shown, a.shows ? 1 : 0);
      if (a.shows) stamp = engine::Time::realtimeSinceStartup();
      EXPECT_NEAR(TimeStamp(), stamp, 1e-3);
      StepTo(a.at + 1.5f);  // the card has closed itself
      EXPECT_EQ(engine::Time::timeScale, 1.f);
    }
    if (c.level == 3) {
      EXPECT_EQ(Count("interstitial_request"), requests) << "level 3 asks for nothing";
    }
    const json reply = Send(R"({"cmd":"ads"})");
    for (const json& a : reply["ads"]) {
      if (a["event"] == "interstitial_show") {
        EXPECT_EQ(a["level"], c.level);
      }
    }
  }
}

TEST_F(AdsDriverTest, AnAttemptWithoutALoadedAdRestartsTheCoolDown) {
  engine::ScriptedAds::fill = engine::ScriptedAds::Fill::NoFill;
  StartLevel(6);
  StepTo(10);
  const int requests = Count("interstitial_request");
  AskInterstitial();
  EXPECT_EQ(Count("interstitial_show"), 0);
  EXPECT_EQ(Count("interstitial_destroy"), 1);
  EXPECT_EQ(Count("interstitial_request") - requests, 1) << "a fresh one is left loading";
  EXPECT_NEAR(TimeStamp(), 10, 0.02);
  // Filled now, but 2 s later the cool-down still holds.
  engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fill;
  StepTo(12);
  AskInterstitial();
  EXPECT_EQ(Count("interstitial_show"), 0);
}

TEST_F(AdsDriverTest, AShownAdStopsPlayAndOnlyThePlayersReturnAsksAgain) {
  StartLevel(6);
  StepTo(10);
  AskInterstitial();
  const int asked = AdManager::requests;
  Send(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(engine::Time::timeScale, 0.f) << "play stands still behind the card";
  StepTo(12);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_EQ(Count("interstitial_closed"), 1);
  // The close gave the focus back: that return is the ad's own and asks for nothing.
  EXPECT_EQ(Count("interstitial_show"), 1);
  EXPECT_EQ(AdManager::requests, asked);
  StepTo(20);
  // A return after a level's own video shows nothing and uses the flag up.
  GameControll::finishAdsVideo = true;
  Send(R"({"cmd":"focus","value":false})");
  Send(R"({"cmd":"focus","value":true})");
  EXPECT_EQ(Count("interstitial_show"), 1);
  EXPECT_FALSE(GameControll::finishAdsVideo);
  Send(R"({"cmd":"focus","value":false})");
  Send(R"({"cmd":"focus","value":true})");
  EXPECT_EQ(Count("interstitial_show"), 2);
}

// Every ad the game shows takes the focus and gives it back when it closes. That return is the
// ad's: it asks for no interstitial, however long the ad was watched, so one interstitial never
// brings up the next. The player's own return after it is gated as ever.
TEST_F(AdsDriverTest, TheReturnThatEndsTheGamesOwnAdAsksForNoInterstitial) {
  enum class Ad { Interstitial, RouterInterstitial, Continue, SizeTrial, Shop };
  struct Kind {
    const char* name;
    Ad ad;
    int network;        // of a video
    const char* ended;  // the outcome the ad's end records
  } kinds[] = {
      {"the level's interstitial", Ad::Interstitial, 0, "interstitial_closed"},
      {"the router's interstitial", Ad::RouterInterstitial, 0, "interstitial_closed"},
      {"a continue video on the ad SDK", Ad::Continue, AdManager::kNetworkAdSdk, "video_finished"},
      {"the shop's video on the ad SDK", Ad::Shop, AdManager::kNetworkAdSdk, "video_finished"},
      {"a size trial on the video network", Ad::SizeTrial, AdManager::kNetworkVideoAds, "video_finished"},
      {"the shop's video on the video network", Ad::Shop, AdManager::kNetworkVideoAds, "video_finished"},
  };
  auto all = [](const std::string& event) {
    int n = 0;
    const json reply = Send(R"({"cmd":"ads"})");
    for (const json& a : reply["ads"])
      if (a["event"] == event) ++n;
    return n;
  };
  engine::Application::ForceReachability(1);
  for (const Kind& k : kinds) {
    // The ad closes 1 s after it went up: inside a cool-down of 5 s, or past one of 0.5 s.
    for (float coolDown : {5.f, 0.5f}) {
      SCOPED_TRACE(std::string(k.name) + ", cool-down " + std::to_string(coolDown));
      engine::Engine::ResetRun();
      engine::ScriptedAds::Install();
      StartLevel(6);
      Services::Remote().delay_interstital_time = coolDown;
      Services::Remote().display_interstitial_ads = true;
      Send(json{{"cmd", "set"}, {"field", "AdManager.whichPlatform"}, {"value", k.network}});
      StepTo(4);  // the video network has started and every first load is done
      const auto ask = [&] {
        switch (k.ad) {
          case Ad::Interstitial:
            AskInterstitial();
            return;
          case Ad::RouterInterstitial:
            Send(R"({"cmd":"call","op":"Vesk_AdManager2.ShowIntertitial"})");
            return;
          case Ad::Continue:
            RewardRule::AskForContinue();
            break;
          case Ad::SizeTrial:
            RewardRule::AskForSizeTrial("L");
            break;
          case Ad::Shop:
            RewardRule::AskForDiamonds();
            break;
        }
        // The ad SDK loads its video on the first ask only.
        if (!RewardRule::ShowVideo()) {
          StepTo(engine::Time::realtimeSinceStartup() + 1);
          ASSERT_TRUE(RewardRule::ShowVideo());
        }
      };
      StepTo(10);
      const int shownBefore = all("interstitial_show");
      ask();
      // The in-game service's last attempt is now, whoever showed the ad.
      Send(json{
          {"cmd", "set"}, {"field", "AdManager.timeStamp"}, {"value", engine::Time::realtimeSinceStartup()}});
      const int shownByTheAd = all("interstitial_show") - shownBefore;
      StepTo(engine::Time::realtimeSinceStartup() + 2);
      EXPECT_EQ(all(k.ended), 1) << "the ad went up and closed";
      EXPECT_EQ(all("interstitial_show") - shownBefore, shownByTheAd) << "its return asked for nothing";
      EXPECT_FALSE(GameControll::finishAdsVideo);
      EXPECT_EQ(Send(R"({"cmd":"get","field":"CheckAdsFull.adOnScreen"})")["value"], false);

      // The player leaves the app and comes back: an interstitial once the cool-down is over.
      const int before = all("interstitial_show");
      Send(R"({"cmd":"focus","value":false})");
      Send(R"({"cmd":"focus","value":true})");
      EXPECT_EQ(all("interstitial_show") - before, coolDown < 1 ? 1 : 0);
      StepTo(engine::Time::realtimeSinceStartup() + 3);
      EXPECT_EQ(all("interstitial_show") - before, coolDown < 1 ? 1 : 0) << "and only one";
    }
  }
  engine::Application::ForceReachability(-1);
}

TEST_F(AdsDriverTest, ABrokenSdkNeverStopsPlay) {
  engine::ScriptedAds::fill = engine::ScriptedAds::Fill::Fail;
  StartLevel(6);
  StepTo(10);
  AskInterstitial();
  EXPECT_EQ(Send(R"({"cmd":"call","op":"AdManager.ShowBanner"})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"call","op":"AdManager.IsRewardedVideoReady"})")["value"], false);
  RewardRule::AskForDiamonds();
  EXPECT_FALSE(RewardRule::ShowVideo());
  StepTo(13);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_TRUE(engine::Log::Contains("RequestInterstitiall: ad SDK call failed"));
  EXPECT_TRUE(engine::Log::Contains("RequestBannerr: ad SDK call failed"));
  EXPECT_EQ(Send(R"({"cmd":"state"})")["levelPlaying"], 6);
}

TEST_F(AdsDriverTest, ShopVideoPaysOnceOnEitherNetwork) {
  for (int network : {AdManager::kNetworkAdSdk, AdManager::kNetworkVideoAds}) {
    SCOPED_TRACE("network " + std::to_string(network));
    engine::Engine::ResetRun();
    engine::ScriptedAds::Install();
    StartLevel(1);
    Send(json{{"cmd", "set"}, {"field", "AdManager.whichPlatform"}, {"value", network}});
    StepTo(4);  // the video network starts 2.5 s after the router
    engine::ObscuredPrefs::SetInt(DataString::diamonds, 12);
    RewardRule::AskForDiamonds();
    // The ad SDK loads nothing before the first ask: the first tap only starts a load.
    const bool first = RewardRule::ShowVideo();
    EXPECT_EQ(first, network == AdManager::kNetworkVideoAds);
    if (!first) {
      StepTo(5);
      EXPECT_TRUE(RewardRule::ShowVideo());
    }
    StepTo(engine::Time::realtimeSinceStartup() + 1.5f);
    EXPECT_EQ(Diamonds(), 17);
    EXPECT_EQ(Send(R"({"cmd":"state"})")["toast"], RewardRule::kShopToast);
    EXPECT_TRUE(engine::Log::Contains("Running on UI thread"));
    // The SDK reporting the same video twice still pays once.
    if (network == AdManager::kNetworkAdSdk) {
      AdManager::instance->HandleRewardBasedVideoRewarded("diamonds", 5);
      EXPECT_EQ(Diamonds(), 17);
    }
    StepTo(engine::Time::realtimeSinceStartup() + 2.5f);
    EXPECT_EQ(Send(R"({"cmd":"state"})")["toast"], nullptr);
  }
}

TEST_F(AdsDriverTest, OnlyAFinishedVideoPaysAndAnUnfinishedTrialLeavesNothingBehind) {
  StartLevel(1);
  StepTo(4);
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 12);
  engine::ObscuredPrefs::SetString(DataString::selectedSize, "M");
  // A size trial skipped half way pays nothing...
  EXPECT_EQ(Send(R"({"cmd":"ads","video":"skip"})")["ok"], true);
  RewardRule::AskForSizeTrial("L");
  ASSERT_TRUE(RewardRule::ShowVideo());
  StepTo(6);
  EXPECT_EQ(engine::ObscuredPrefs::GetString(DataString::selectedSize), "M");
  EXPECT_EQ(Count("video_skipped", "VideoAdsController"), 1);
  EXPECT_TRUE(engine::Log::Contains("Ad skipped. Son, I am dissapointed in you"));
  // ...and the shop's finished video after it pays the shop's diamonds, not the size.
  Send(R"({"cmd":"ads","video":"finish"})");
  RewardRule::AskForDiamonds();
  ASSERT_TRUE(RewardRule::ShowVideo());
  StepTo(8);
  EXPECT_EQ(Diamonds(), 17);
  EXPECT_EQ(engine::ObscuredPrefs::GetString(DataString::selectedSize), "M");
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::mustRevert), 0);
  // A trial watched to the end lends its size for the level.
  RewardRule::AskForSizeTrial("L");
  ASSERT_TRUE(RewardRule::ShowVideo());
  StepTo(10);
  EXPECT_EQ(engine::ObscuredPrefs::GetString(DataString::selectedSize), "L");
  EXPECT_EQ(engine::ObscuredPrefs::GetInt(DataString::mustRevert), 1);
  EXPECT_EQ(Diamonds(), 17);
}

TEST_F(AdsDriverTest, ALevelRewardAfterItsPanelClosedPaysNothing) {
  StartLevel(1);
  StepTo(4);
  const int used =
      Send(R"({"cmd":"get","field":"CheckGameEndFail.checkWatchedVideos"})")["value"].template get<int>();
  RewardRule::AskForContinue();
  EXPECT_TRUE(GameControll::finishAdsVideo);
  ASSERT_TRUE(RewardRule::ShowVideo());
  StepTo(6);
  EXPECT_EQ(Send(R"({"cmd":"get","field":"CheckGameEndFail.checkWatchedVideos"})")["value"], used);
  EXPECT_TRUE(engine::Log::Contains("the continue panel is closed"));
  EXPECT_FALSE(GameControll::finishAdsVideo) << "the video's focus return used the flag up";
  EXPECT_EQ(Count("interstitial_show"), 0);
}

TEST_F(AdsDriverTest, TheDemoCountsItsOwnCoinsOnly) {
  StartLevel(1);
  engine::ObscuredPrefs::SetInt(DataString::diamonds, 12);
  engine::GameObject* o = engine::GameObject::Create("Demo");
  auto* demo = o->AddComponent<VideoAdsDemo2>();
  auto* holder = o->AddComponent<AdManager2>();
  for (engine::ScriptedAds::Video outcome :
       {engine::ScriptedAds::Video::Finish, engine::ScriptedAds::Video::Skip,
        engine::ScriptedAds::Video::Finish}) {
    engine::ScriptedAds::video = outcome;
    demo->ShowAds();  // waits for the network's video, then shows it
    StepTo(engine::Time::realtimeSinceStartup() + 2);
  }
  EXPECT_EQ(demo->coins, 10);
  EXPECT_EQ(Diamonds(), 12);
  EXPECT_FALSE(holder->IsAdLoaded());
}

TEST_F(AdsDriverTest, LevelVideosPayOncePerVideoWhileTheirPanelIsOpen) {
  GameControll* g = StartLevel(1);
  StepTo(4);
  ASSERT_TRUE(g && g->panelContinue);
  g->panelContinue->SetActive(true);
  Send(R"({"cmd":"step","frames":40})");
  const int used = CheckGameEndFail::checkWatchedVideos;
  RewardRule::AskForContinue();
  ASSERT_TRUE(RewardRule::ShowVideo());
  StepTo(engine::Time::realtimeSinceStartup() + 3);
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, used + 1) << "one continue for one video";
  EXPECT_EQ(Count("video_finished", "VideoAdsController"), 1);
}

TEST_F(AdsDriverTest, TheWonPanelsDoublingPaysOncePerVideoWhileThePanelIsOpen) {
  WriteLevel(2, Level(
                    9, [](int c) { return c == 4 ? 1 : 0; }, [](int) { return 1; }));  // a level to go on to
  GameControll* g = StartLevel(1);
  StepTo(4);  // the video network has its first video
  // The last block goes and the turn ends: a real win opens the level-end panel.
  for (engine::Transform* c : ObjectPoolerManager::Instance->transform()->Find("squarePooler")->children())
    c->gameObject()->SetActive(false);
  GameControll::keysDim.assign(GameControll::keysDim.size(), 0);
  g->placementIntersAds = GameControll::PlacementIntersAds::AFTER;
  g->endTurn = false;
  {
    engine::FrameScope command;
    g->EndTurn();
  }
  ASSERT_EQ(Send(R"({"cmd":"wait","field":"ControlEndgame.win","equals":true,"timeout":2})")["ok"], true);
  Send(R"({"cmd":"step","frames":60})");
  ASSERT_EQ(Send(R"({"cmd":"state"})")["panels"]["panelEndgame"], true);
  EXPECT_EQ(Diamonds(), 5) << "the first win's reward";
  const std::string watch = ControlEndgame::instance->butWatch->Path();
  auto reward = [] { return Send(R"({"cmd":"get","field":"ControlEndgame.reward"})")["value"]; };

  // The video network's video, watched to the end: one doubling.
  json r = Send(json{{"cmd", "tap"}, {"path", watch}});
  ASSERT_EQ(r["ok"], true) << r.dump();
  EXPECT_EQ(Count("video_show", "VideoAdsController"), 1);
  StepTo(engine::Time::realtimeSinceStartup() + 1.5f);
  EXPECT_EQ(Diamonds(), 10);
  EXPECT_EQ(reward(), "Reward: 10");
  EXPECT_EQ(Count("video_finished", "VideoAdsController"), 1);

  // The ad SDK's video for the second doubling, its "rewarded" reported twice: paid once.
  Send(json{{"cmd", "set"}, {"field", "AdManager.whichPlatform"}, {"value", AdManager::kNetworkAdSdk}});
  Send(json{{"cmd", "tap"}, {"path", watch}});  // nothing loaded yet: this tap starts a load
  StepTo(engine::Time::realtimeSinceStartup() + 1);
  EXPECT_EQ(Diamonds(), 10);
  Send(json{{"cmd", "tap"}, {"path", watch}});
  StepTo(engine::Time::realtimeSinceStartup() + 1.5f);
  EXPECT_EQ(Diamonds(), 20);
  EXPECT_EQ(reward(), "Reward: 20");
  AdManager::instance->HandleRewardBasedVideoRewarded("diamonds", 1);
  EXPECT_EQ(Diamonds(), 20);
  EXPECT_TRUE(engine::Log::Contains("a second reward for the same video is ignored"));
  EXPECT_EQ(Send(json{{"cmd", "ui"}, {"path", watch}})["active"], false) << "two doublings at most";

  // A video still playing when the panel goes (the retry) pays nothing.
  Send(json{{"cmd", "set"}, {"field", "AdManager.whichPlatform"}, {"value", AdManager::kNetworkVideoAds}});
  RewardRule::AskForDoubling();
  ASSERT_TRUE(RewardRule::ShowVideo());
  ASSERT_EQ(Send(R"({"cmd":"call","op":"ControlEndgame.ButtonRetry"})")["ok"], true);
  StepTo(engine::Time::realtimeSinceStartup() + 1.5f);
  EXPECT_EQ(Send(R"({"cmd":"state"})")["panels"]["panelEndgame"], false);
  EXPECT_EQ(Diamonds(), 20);
  EXPECT_TRUE(engine::Log::Contains("the level-end panel is closed, the doubling is not paid"));
}
