/*
 * Drives the online services through the driver's JSON commands in this process, while a game
 * server started by the fixture answers their web requests. The fixture writes the server's files
 * and clock, points the host settings at it and registers two scenes: one that builds the services
 * and one that builds nothing. A test loads a scene, lets the requests finish with Settle, and
 * then reads the `online` part of the `state` reply. Calls sent through the driver start further
 * requests, so each is followed by another Settle before its effect is checked.
 */
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/OnlineState.h"
#include "app/StateCommands.h"
#include "platform/core/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/EventSystem.h"
#include "scenes/DailyRewardButton.h"
#include "scenes/LeaderboardWindowBuilder.h"
#include "scenes/MoreAppWindow.h"
#include "scenes/UiBuild.h"
#include "services/GetTime.h"
#include "services/RemoteSettingsHandler.h"
#include "support/GameServer.h"
#include "support/OnlineFixture.h"

using nlohmann::json;

// The driver's view of the online services, against the real server.
class OnlineDriverTest : public OnlineTest {
 protected:
  // Created in SetUp after the base fixture, and keeps its files in a folder under `dir`.
  std::unique_ptr<GameServer> game;
  // The order matters: config, feed and clock are in place before the server starts, and the hosts
  // are set before a test loads scene 0, whose services use them.
  void SetUp() override {
    OnlineTest::SetUp();
    game = std::make_unique<GameServer>(dir / "server");
    game->Write("config/brickshot.json", R"({"ball_bonus":2,"display_video_ads":false})");
    game->Write("feeds/brickshot.json", R"({"more_app":[{"appUrl":"https://store.example/x"}]})");
    game->SetClock("2026-12-23 10:00:00");
    ASSERT_TRUE(game->Start());
    for (const char* key : {"timeServiceHost", "crossPromotionHost", "remoteConfigHost", "gamesServiceHost"})
      engine::Settings::SetString(key, game->Host());
    // The builder runs when the scene is loaded, not here, so registering it creates no objects
    // yet.
    engine::SceneManager::Register(0, "Online", [] {
      engine::GameObject::Create("GetTime")->AddComponent<GetTime>();
      engine::GameObject::Create("RemoteSettingsHandler")->AddComponent<RemoteSettingsHandler>();
      scenes::BuildMoreAppController();
      engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas");
      scenes::BuildDailyRewardButton(canvas->transform(), {0, 0});
      scenes::BuildLeaderboards(canvas->transform());
      engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    });
    engine::SceneManager::Register(1, "Bare", [] {});
    app::Driver::RegisterBuiltins();
    app::RegisterStateCommands();
    app::RegisterOnlineCommands();
    app::Driver::SetFrameStepper([] { engine::Engine::Step(1.f / 60.f); });
  }
  // Scene 0 gets an empty builder again, so a later test in the same process that loads it does
  // not build these services.
  void TearDown() override {
    OnlineTest::TearDown();
    engine::SceneManager::Register(0, "Empty", [] {});
  }
  static json Send(const std::string& line) { return json::parse(app::Driver::HandleLine(line)); }
  static json Online() { return Send(R"({"cmd":"state"})")["online"]; }
  // Waits twice, because the 40 frames in between can start new requests once the first have
  // finished. The last two frames let the objects act on the replies before a test reads the
  // state.
  static void Settle() {
    Frames(2);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(40);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(2);
  }
};

TEST_F(OnlineDriverTest, StateShowsEveryServiceAndCallsReachThem) {
  engine::SceneManager::LoadScene(0);
  Settle();
  json online = Online();
  EXPECT_EQ(online["remote"]["ball_bonus"], 2);
  EXPECT_EQ(online["remote"]["display_video_ads"], false);
  // Not one of the two keys written to the config file, so this value does not come from there;
  // the reply lists 20 settings in all.
  EXPECT_EQ(online["remote"]["admob_ratio"], 50);
  EXPECT_EQ(online["remote"].size(), 20u);
  EXPECT_EQ(online["dailyReward"],
            json({{"label", "Get"}, {"interactable", true}, {"noInternet", false}, {"shown", true}}));
  EXPECT_EQ(online["feed"]["isLoaded"], true);
  EXPECT_EQ(online["feed"]["isShowing"], false);
  EXPECT_EQ(online["leaderboard"], json({{"signedIn", false}, {"posted", json::array()}}));

  // DailyReward has no class-wide instance: the call reaches the live one.
  EXPECT_EQ(Send(R"({"cmd":"call","op":"DailyReward.rewardClicked"})")["ok"], true);
  Settle();
  // The claim was made at 10:00:00 by the server's clock, and the label now reads just under three
  // hours.
  EXPECT_EQ(Online()["dailyReward"]["label"], "02:59:59");
  EXPECT_EQ(Send(R"({"cmd":"get","field":"GetTime._currentTime"})")["value"], "10:00:00");

  // After the server's clock moves to the next day, the next evaluation unlocks it again.
  game->SetClock("2026-12-24 00:00:05");
  EXPECT_EQ(Send(R"({"cmd":"call","op":"DailyReward.validateTime"})")["ok"], true);
  Settle();
  EXPECT_EQ(Online()["dailyReward"]["label"], "Get");
  EXPECT_EQ(Online()["dailyReward"]["interactable"], true);

  EXPECT_EQ(Send(R"({"cmd":"call","op":"MoreAppController.ShowSmartMoreApp"})")["ok"], true);
  Settle();
  EXPECT_EQ(Online()["feed"]["isShowing"], true);
  EXPECT_EQ(Online()["feed"]["bound"], json::array());  // the further app has no picture
  EXPECT_EQ(Send(R"({"cmd":"call","op":"MoreAppController.HideSmartMoreApp"})")["ok"], true);

  // Sets the level that the leaderboard posts report as their score; the count of posts with score
  // 7 below relies on it.
  EXPECT_EQ(Send(R"({"cmd":"set","field":"GameControll.levelPlaying","value":7})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"call","op":"GooglePlayServices.ShowLeaderboardsUI"})")["ok"], true);
  Settle();
  // Just over five seconds at 60 frames a second, so that posts made after a delay are sent too;
  // the Settle after it waits for their replies.
  Frames(5 * 60 + 5);
  Settle();
  online = Online();
  EXPECT_EQ(online["leaderboard"]["signedIn"], true);
  ASSERT_EQ(online["leaderboard"]["posted"].size(), 8u);
  int levelPosts = 0;
  // Adds one for a post to the level board that carries score 7; posts to other boards, or with
  // another score, add nothing.
  for (const json& p : online["leaderboard"]["posted"])
    if (p["id"] == engine::Settings::GetString("leaderboardLevelId")) levelPosts += p["score"] == 7;
  EXPECT_EQ(levelPosts, 4);

  // The refused file address comes second, so finding the https one at the back of the list also
  // shows that the refused one was not recorded.
  EXPECT_TRUE(engine::Application::OpenURL("https://store.example/rate"));
  EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
  json opened = Send(R"({"cmd":"opened"})");
  EXPECT_EQ(opened["addresses"].back(), "https://store.example/rate");
}

// Scene 1 creates no objects, so the state has no live service to read. It must still answer with
// every part present: a switch such as display_home_ads reads false, while the number ball_bonus
// and the reward's label read null.
TEST_F(OnlineDriverTest, ASceneWithoutTheServicesReportsFalseAndNull) {
  engine::SceneManager::LoadScene(1);
  Frames(1);
  json online = Online();
  EXPECT_EQ(online["remote"]["display_home_ads"], false);
  EXPECT_TRUE(online["remote"]["ball_bonus"].is_null());
  EXPECT_EQ(online["dailyReward"],
            json({{"label", nullptr}, {"interactable", false}, {"noInternet", false}, {"shown", false}}));
  EXPECT_EQ(online["feed"], json({{"isLoaded", false}, {"isShowing", false}, {"bound", json::array()}}));
  EXPECT_EQ(online["leaderboard"]["signedIn"], false);
}
