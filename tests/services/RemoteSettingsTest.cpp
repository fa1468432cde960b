/*
 * Follows the remote values from a local test server, or from a stored copy, into the handler that
 * the game reads. The fixture answers the config address with a text the tests can swap, and
 * registers a scene that creates the handler. Settle carries a request through to its end. The
 * tests cover the built-in defaults, a fetch reused by a later run without network, the rule for
 * missing or mistyped keys, and unreadable answers that must not replace good values.
 */
#include "platform/core/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/services/RemoteSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "services/RemoteSettingsHandler.h"
#include "support/OnlineFixture.h"

using engine::RemoteSettings;

class RemoteSettingsTest : public OnlineTest {
 protected:
  std::string config = R"({"display_video_ads":false,"display_home_ads":false,"ball_bonus":3,"admob_ratio":70,
                           "delay_interstital_time":8,"admob_banner_id":"unit-7","inters_ads_before_ratio":100,
                           "inters_ads_after_ratio":0})";
  int configRequests = 0;
  void SetUp() override {
    OnlineTest::SetUp();
    // The answer is built on a thread of the HTTP server, so the text and the counter are touched
    // there under the lock that Config also takes.
    server.http.Get("/config/brickshot", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(answerMutex);
      ++configRequests;
      res.set_content(config, "application/json");
    });
    engine::Settings::SetString("remoteConfigAppId", "brickshot");
    engine::SceneManager::Register(0, "Holder", [] {
      engine::GameObject::Create("RemoteSettingsHandler")->AddComponent<RemoteSettingsHandler>();
    });
  }
  // Replaces the scene builder after the base has finished, so later tests do not get a handler
  // from scene 0.
  void TearDown() override {
    OnlineTest::TearDown();
    engine::SceneManager::Register(0, "Empty", [] {});
  }
  void Config(const std::string& c) {
    std::lock_guard lock(answerMutex);
    config = c;
  }
  // Looks up the static pointer on each call; a reference kept across Restart or a new scene would
  // point to the old handler.
  static RemoteSettingsHandler& Holder() { return *RemoteSettingsHandler::remoteSettingsHandler; }
  // The first frame lets a request begin, since the pending count could otherwise be zero already.
  // The last one gives the finished answer a frame to take effect.
  static void Settle() {
    Frames(1);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(1);
  }
};

TEST_F(RemoteSettingsTest, WithoutEverReachingTheServerTheDefaultsHoldAndTheBannerSwitchStartsFalse) {
  engine::Application::ForceReachability(0);
  engine::SceneManager::LoadScene(0);
  EXPECT_FALSE(Holder().display_banner_ads);  // created, not yet started
  Frames(1);
  RemoteSettingsHandler& h = Holder();
  EXPECT_TRUE(h.display_home_ads && h.display_banner_ads && h.display_interstitial_ads &&
              h.display_video_ads);
  EXPECT_EQ(h.ball_bonus, 0);
  EXPECT_FLOAT_EQ(h.delay_interstital_time, 5.0f);
  for (int ratio :
       {h.admob_banner_ratio, h.fan_banner_ratio, h.admob_interstitial_ratio, h.fan_interstitial_ratio,
        h.admob_ratio, h.richadx_ratio, h.inters_ads_before_ratio, h.inters_ads_after_ratio})
    EXPECT_EQ(ratio, 50);
  EXPECT_EQ(h.admob_banner_id, engine::Settings::GetString("adBannerUnitId"));
  EXPECT_EQ(h.richadx_interstitial_id, engine::Settings::GetString("adInterstitialUnitId"));
}

// The second run is offline and still sees ball_bonus 3, which can come only from the copy stored
// in PlayerPrefs, not from the default 0.
TEST_F(RemoteSettingsTest, FetchedValuesArriveThroughTheUpdateAndAreUsedByTheNextRunWithoutNetwork) {
  StartServer();
  engine::SceneManager::LoadScene(0);
  Frames(1);
  Settle();
  EXPECT_FALSE(Holder().display_video_ads);
  EXPECT_EQ(Holder().ball_bonus, 3);
  EXPECT_EQ(Holder().admob_ratio, 70);
  EXPECT_FLOAT_EQ(Holder().delay_interstital_time, 8.0f);  // a whole number read as a float
  EXPECT_EQ(Holder().admob_banner_id, "unit-7");
  EXPECT_EQ(Holder().inters_ads_before_ratio, 100);
  EXPECT_EQ(configRequests, 1);  // once a run

  Restart();
  engine::Application::ForceReachability(0);
  engine::SceneManager::LoadScene(0);
  Frames(1);
  EXPECT_FALSE(Holder().display_video_ads);
  EXPECT_EQ(Holder().ball_bonus, 3);
  EXPECT_TRUE(engine::PlayerPrefs::GetString(RemoteSettings::kCacheKey).starts_with("{"));
}

TEST_F(RemoteSettingsTest, AnUpdateRereadsEveryKeyWithItsOwnDefaultRule) {
  engine::Application::ForceReachability(0);
  engine::SceneManager::LoadScene(0);
  Frames(1);
  // Apply replaces the whole set instead of merging: the second document lacks display_video_ads,
  // so the false from the first is gone. Ratios use their present value as the default, which is
  // why 80 stays.
  ASSERT_TRUE(RemoteSettings::Apply(R"({"display_video_ads":false,"ball_bonus":4,"admob_ratio":80})"));
  EXPECT_FALSE(Holder().display_video_ads);
  ASSERT_TRUE(RemoteSettings::Apply(R"({"richadx_ratio":10})"));
  EXPECT_TRUE(Holder().display_video_ads);  // a missing switch is true again
  EXPECT_EQ(Holder().ball_bonus, 0);        // a missing bonus is 0 again
  EXPECT_EQ(Holder().admob_ratio, 80);      // a missing ratio keeps its value
  EXPECT_EQ(Holder().richadx_ratio, 10);
  // Values of the wrong type read as the default.
  ASSERT_TRUE(RemoteSettings::Apply(R"({"ball_bonus":"7","admob_ratio":5.5,"display_home_ads":1,
                                        "delay_interstital_time":"x","fan_banner_id":12})"));
  EXPECT_EQ(Holder().ball_bonus, 0);
  EXPECT_EQ(Holder().admob_ratio, 80);
  EXPECT_TRUE(Holder().display_home_ads);
  EXPECT_FLOAT_EQ(Holder().delay_interstital_time, 5.0f);
  EXPECT_EQ(Holder().fan_banner_id, engine::Settings::GetString("adBannerUnitId"));
}

// The first answer is good and fills the cache. Then six bad ones follow, the last three being
// valid JSON that is no object; for each a new run must log the failure, keep bonus 3 and leave
// the cached text unchanged.
TEST_F(RemoteSettingsTest, BrokenAnswersAreLoggedAndTheLastValuesStay) {
  StartServer();
  engine::SceneManager::LoadScene(0);
  Frames(1);
  Settle();
  ASSERT_EQ(Holder().ball_bonus, 3);
  const std::string cached = engine::PlayerPrefs::GetString(RemoteSettings::kCacheKey);
  for (const char* bad :
       {"", "<html><body>Bad Gateway</body></html>", R"({"ball_bonus":)", "[1,2]", "null", "\"text\""}) {
    SCOPED_TRACE(bad);
    Config(bad);
    Restart();
    // Cleared after the restart, so the message found below belongs to this answer and not to the
    // one before.
    engine::Log::Clear();
    engine::SceneManager::LoadScene(0);
    Settle();
    EXPECT_TRUE(engine::Log::Contains("Remote settings: the server's answer is unreadable"));
    EXPECT_EQ(Holder().ball_bonus, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString(RemoteSettings::kCacheKey), cached);
  }
}
