/*
 * Drives the leaderboard window and the score uploads against a game server that runs inside the
 * test. Each test loads a one-canvas scene, signs in through a tap or through the service itself,
 * waits for the web requests to be answered, then reads the posted scores and the window's texts.
 * The server's address travels through the gamesServiceHost setting, so it is written again after
 * a restart of the server. Uploads follow a tap by seconds, so the tests let the sign-in settle
 * apart from the wait for the uploads.
 */
#include <regex>

#include "common/DataString.h"
#include "level/GameControll.h"
#include "map/SelectLevel.h"
#include "platform/core/GameObject.h"
#include "platform/net/WebRequest.h"
#include "platform/services/GamesService.h"
#include "platform/services/ServerGamesService.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "scenes/LeaderboardWindowBuilder.h"
#include "scenes/UiBuild.h"
#include "services/GooglePlayServices.h"
#include "services/LeaderboardWindow.h"
#include "support/GameServer.h"
#include "support/OnlineFixture.h"

using engine::GamesService;
using engine::ServerGamesService;

class LeaderboardTest : public OnlineTest {
 protected:
  // Built anew for each test. Tests stop and start it to play a service that is down or one that
  // has lost its players.
  std::unique_ptr<GameServer> game;

  // The server has to be up before its host is read, and the setting has to be in place before a
  // test signs in.
  void SetUp() override {
    OnlineTest::SetUp();
    game = std::make_unique<GameServer>(dir / "server");
    ASSERT_TRUE(game->Start());
    engine::Settings::SetString("gamesServiceHost", game->Host());
    engine::SceneManager::Register(0, "Menu", [] {
      engine::GameObject* canvas = scenes::ui::MakeCanvas("Canvas");
      scenes::BuildLeaderboards(canvas->transform());
    });
  }
  // The host setting and scene 0 outlast a test, so both are put back for the next one.
  void TearDown() override {
    OnlineTest::TearDown();
    engine::Settings::SetString("gamesServiceHost", "http://127.0.0.1:8642");
    engine::SceneManager::Register(0, "Empty", [] {});
  }
  void Open() {
    engine::SceneManager::LoadScene(0);
    Frames(1);
  }
  static GooglePlayServices& Play() { return *GooglePlayServices::instance; }
  static LeaderboardWindow& Window() { return *LeaderboardWindow::instance; }
  // Runs the given frames, waits until no request is pending, then gives two more frames for the
  // answers to reach the window. The count matters when the request is still to be sent: with
  // nothing pending, the wait would end at once.
  static void Settle(int frames = 0) {
    Frames(frames);
    FramesUntil([] { return engine::WebRequest::Pending() == 0; });
    Frames(2);
  }
  // 310 frames, a little over five seconds at 60 a second, pass the delay before the uploads;
  // Settle then waits for the requests they start.
  static void AfterUploads() { Settle(5 * 60 + 10); }
  static std::vector<engine::PostedScore> Posted() { return GamesService::Get().Posted(); }
  // Stars go to levels 1, 2, 3 and on in the order given: {3, 2, 3, 1, 3} puts three stars on
  // levels 1, 3 and 5. The unlocked level is written to the store and to the static alike, so that
  // the two agree.
  static void WonLevels(std::initializer_list<int> stars, int unlocked) {
    int level = 1;
    for (int s : stars) engine::PlayerPrefs::SetInt(DataString::LevelKey(level++), s);
    engine::PlayerPrefs::SetInt(DataString::levelUnlock, unlocked);
    SelectLevel::levelUnlock = unlocked;
  }
};

TEST_F(LeaderboardTest, ATapWhileSignedOutOpensTheScreenSignsInAndQueuesFourUploads) {
  Open();
  WonLevels({3, 2, 3, 1, 3}, 6);
  GameControll::levelPlaying = 5;
  Play().ShowLeaderboardsUI();
  EXPECT_TRUE(engine::GameObject::FindByPath("Canvas/LeaderboardWindow")->activeSelf());
  Frames(40);
  EXPECT_EQ(engine::GameObject::FindByPath("Canvas/LeaderboardWindow")->transform()->localScale().x, 1.f);
  Settle();
  EXPECT_TRUE(GamesService::Get().IsAuthenticated());
  EXPECT_TRUE(Posted().empty());  // nothing before 5 s
  AfterUploads();
  ASSERT_EQ(Posted().size(), 8u);  // four uploads, two scores each
  // Choosing the expected score by board keeps the check free of the order of the posts. The other
  // board expects 3 because three of the five levels have three stars.
  for (size_t i = 0; i < Posted().size(); ++i) {
    const bool levelBoard = Posted()[i].board == GooglePlayServices::LevelBoard();
    EXPECT_EQ(Posted()[i].score, levelBoard ? 5 : 3) << i;
  }
  EXPECT_EQ(Play().numberOf3Stars, 0);
  EXPECT_EQ(Play().y, 0);
}

// The sign-in starts outside the window, through the service, yet the open window has to follow
// it: not signed in with a retry, signing in without one, then the player's name and an empty
// status.
TEST_F(LeaderboardTest, TheOpenWindowShowsThePlayerAsSoonAsTheSignInAnswers) {
  Open();
  Window().Open();
  Settle();  // both boards answered; nobody asked to sign in
  EXPECT_EQ(Window().txtStatus->text, "Not signed in");
  EXPECT_TRUE(Window().buttonRetry->activeSelf());
  GamesService::Get().Authenticate(nullptr);
  Frames(1);
  EXPECT_EQ(Window().txtPlayer->text, "Not signed in");
  EXPECT_EQ(Window().txtStatus->text, "Signing in...");
  EXPECT_FALSE(Window().buttonRetry->activeSelf());
  Settle();  // well within the refresh that follows the uploads
  ASSERT_TRUE(GamesService::Get().IsAuthenticated());
  EXPECT_EQ(Window().txtPlayer->text, GamesService::Get().PlayerName());
  EXPECT_EQ(Window().txtStatus->text, "");
  EXPECT_FALSE(Window().buttonRetry->activeSelf());
}

// "Signing in..." only while a sign-in is on its way: a failed one says so at once and offers a
// retry, which signs in once the service is back.
TEST_F(LeaderboardTest, AFailedSignInSaysNotSignedInAndTheRetrySignsIn) {
  // The setting still names the stopped server, so here the request itself fails, unlike the test
  // that forces the network off.
  game->Stop();
  Open();
  Play().ShowLeaderboardsUI();
  Frames(1);
  EXPECT_EQ(Window().txtStatus->text, "Signing in...");
  Settle();
  ASSERT_FALSE(GamesService::Get().IsAuthenticated());
  EXPECT_EQ(Window().txtStatus->text, "Not signed in");
  EXPECT_TRUE(Window().buttonRetry->activeSelf());

  ASSERT_TRUE(game->Start());
  // The host is read again after the start, so the retry goes to wherever the server now listens.
  engine::Settings::SetString("gamesServiceHost", game->Host());
  Window().ButRetry();
  EXPECT_EQ(Window().txtStatus->text, "Signing in...");
  Settle();
  EXPECT_TRUE(GamesService::Get().IsAuthenticated());
  EXPECT_EQ(Window().txtStatus->text, "");
  EXPECT_EQ(Window().txtPlayer->text, GamesService::Get().PlayerName());
  EXPECT_FALSE(Window().buttonRetry->activeSelf());
}

TEST_F(LeaderboardTest, ATapWhileSignedInPostsOnceAndTheWindowShowsTheRank) {
  Open();
  // The value is static, so a level left by an earlier test could otherwise end up in the score.
  GameControll::levelPlaying = 0;  // no level played in this run
  GamesService::Get().Authenticate(nullptr);
  Settle();
  ASSERT_TRUE(GamesService::Get().IsAuthenticated());
  const std::string name = GamesService::Get().PlayerName();
  EXPECT_TRUE(std::regex_match(name, std::regex("Player [0-9]{4}"))) << name;

  Play().ShowLeaderboardsUI();
  AfterUploads();
  // One post for each board, against eight after a tap while signed out: with the sign-in already
  // done, the tap brings a single upload.
  ASSERT_EQ(Posted().size(), 2u);
  for (const auto& p : Posted()) EXPECT_EQ(p.score, 0) << p.board;  // level 0, and no three-star level
  EXPECT_NE(Posted()[0].board, Posted()[1].board);
  Settle(60);  // the window reads the boards again after the upload
  // Alone on a new server, the player ranks first even with a score of 0. The last row is the
  // player's own place, apart from the list above it.
  EXPECT_EQ(Window().levelRows[0]->text, "1.  " + name);
  EXPECT_EQ(Window().levelScores[0]->text, "0");
  EXPECT_EQ(Window().levelRows.back()->text, "You: #1  0");
  EXPECT_EQ(Window().txtPlayer->text, name);
}

TEST_F(LeaderboardTest, WithoutNetworkTheScreenStillOpensAndNothingIsPosted) {
  engine::Application::ForceReachability(0);
  Open();
  Play().ShowLeaderboardsUI();
  EXPECT_TRUE(engine::GameObject::FindByPath("Canvas/LeaderboardWindow")->activeSelf());
  AfterUploads();
  EXPECT_FALSE(GamesService::Get().IsAuthenticated());
  EXPECT_TRUE(Posted().empty());
  EXPECT_EQ(Window().levelRows.back()->text, "Not available");
  EXPECT_EQ(Window().txtStatus->text, "No connection");
  // The next tap with the network back tries again.
  engine::Application::ForceReachability(1);
  Play().ShowLeaderboardsUI();
  Settle();  // frames run faster than the wall clock here: the sign-in answers first
  AfterUploads();
  EXPECT_TRUE(GamesService::Get().IsAuthenticated());
  // Eight again, as after any signed-out tap with the network: the offline tap left no uploads
  // behind to add to them.
  EXPECT_EQ(Posted().size(), 8u);
}

// Three runs in a row: the first signs in and renames the player, the second has to find the same
// player and name, and the third meets an emptied server and has to end with a different player.
TEST_F(LeaderboardTest, TheInstallKeepsItsPlayerSealedAndCanRenameIt) {
  Open();
  GamesService::Get().Authenticate(nullptr);
  Settle();
  const std::string player = engine::ObscuredPrefs::GetString(ServerGamesService::kPlayerKey);
  ASSERT_FALSE(player.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ServerGamesService::kTokenKey));  // never in the clear store

  // The return value alone tells of a refusal: an empty name, one of 25 characters, one with a
  // line break. The accepted name is checked only after its request has been answered.
  EXPECT_FALSE(Window().SetName(""));
  EXPECT_FALSE(Window().SetName(std::string(25, 'a')));
  EXPECT_FALSE(Window().SetName("bad\nname"));
  ASSERT_TRUE(Window().SetName("Ann Brick"));
  Settle();
  EXPECT_EQ(GamesService::Get().PlayerName(), "Ann Brick");

  Restart();
  Open();
  GamesService::Get().Authenticate(nullptr);
  Settle();
  EXPECT_TRUE(GamesService::Get().IsAuthenticated());
  EXPECT_EQ(engine::ObscuredPrefs::GetString(ServerGamesService::kPlayerKey), player);
  EXPECT_EQ(GamesService::Get().PlayerName(), "Ann Brick");

  // A server that no longer knows the token: a new player, signed in without asking anything.
  Restart();
  // The server is stopped before its database is deleted, so the next start begins without any
  // players while the client still holds what it stored in the first run.
  game->Stop();
  std::filesystem::remove_all(game->data / "server.db");
  ASSERT_TRUE(game->Start());
  engine::Settings::SetString("gamesServiceHost", game->Host());
  Open();
  GamesService::Get().Authenticate(nullptr);
  Settle();
  EXPECT_TRUE(GamesService::Get().IsAuthenticated());
  EXPECT_NE(engine::ObscuredPrefs::GetString(ServerGamesService::kPlayerKey), player);
}
