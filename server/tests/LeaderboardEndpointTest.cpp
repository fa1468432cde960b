#include <fstream>
#include <iterator>

#include "ServerFixture.h"

namespace server_test {
namespace {

class LeaderboardEndpoint : public ServerFixture {
 protected:
  // Reads a board that must answer 200. EXPECT does not stop the helper, so the body is printed on
  // failure and then still parsed.
  json Board(const std::string& board, const std::string& query = "") {
    const Reply reply = Get("/leaderboards/" + board + query);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.Json();
  }
};

TEST_F(LeaderboardEndpoint, PlayersGetAStringIdAndASecretToken) {
  const json a = NewPlayer("Player 4821");
  const json b = NewPlayer("Player 4821");  // names need not be unique
  ASSERT_TRUE(a["player"].is_string() && a["token"].is_string());
  EXPECT_NE(a["player"], b["player"]);
  EXPECT_NE(a["token"], b["token"]);
  EXPECT_GE(a["token"].get<std::string>().size(), 32u);
  // The search reads the SQLite file directly, so it runs only when Database() names no other
  // database.
  if (ServerProcess::Database().empty()) {
    // Only a hash of the token is kept.
    std::ifstream db(data_.path() / "server.db", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(db)), {});
    // In WAL mode a fresh commit may still be in the -wal file and not yet in server.db, so both
    // are searched.
    std::ifstream wal(data_.path() / "server.db-wal", std::ios::binary);
    const std::string walBytes((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ((bytes + walBytes).find(a["token"].get<std::string>()), std::string::npos);
  }
}

TEST_F(LeaderboardEndpoint, MalformedPlayerRequestsAreRefused) {
  for (const std::string& body :
       {std::string("not json"), std::string("[]"), std::string("{}"), std::string(R"({"name": 5})"),
        std::string(R"({"name": ""})"), std::string(R"({"name": "   "})"),
        std::string(R"({"name": "a\u0000b"})"), std::string(R"({"name": "x\ny"})"),
        std::string(R"({"name": "0123456789012345678901234"})"), std::string("")})
    ExpectError(PostText("/players", body), 400);
}

TEST_F(LeaderboardEndpoint, ScorePostsKeepEachPlayersBest) {
  const std::string board = NewBoard("best");
  const json p = NewPlayer("Ann");
  const struct {
    std::int64_t post, best;
  } steps[] = {{5, 5}, {3, 5}, {5, 5}, {9, 9}, {0, 9}, {9007199254740993, 9007199254740993}};
  for (const auto& s : steps) {
    const Reply reply = PostScore(board, p, s.post);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.Json()["best"].get<std::int64_t>(), s.best) << s.post;
  }
  const json read = Board(board, "?player=" + p["player"].get<std::string>());
  ASSERT_EQ(read["entries"].size(), 1u);
  EXPECT_EQ(read["entries"][0], (json{{"name", "Ann"}, {"score", 9007199254740993}, {"rank", 1}}));
  EXPECT_EQ(read["player"], (json{{"score", 9007199254740993}, {"rank", 1}}));
}

TEST_F(LeaderboardEndpoint, ScorePostsNeedTheRightTokenAndAWholeScore) {
  const std::string board = NewBoard("auth");
  const json p = NewPlayer("Ann");
  const json q = NewPlayer("Bob");
  const std::string path = "/leaderboards/" + board + "/scores";
  ExpectError(PostJson(path, {{"player", p["player"]}, {"token", q["token"]}, {"score", 1}}), 401);
  ExpectError(PostJson(path, {{"player", "0000000000000000"}, {"token", p["token"]}, {"score", 1}}), 401);
  ExpectError(
      PostJson(path, {{"player", p["player"]}, {"token", p["token"].get<std::string>() + "0"}, {"score", 1}}),
      401);
  for (const json& score :
       {json(-1), json(2.5), json(5.0), json("7"), json(nullptr), json(true), json(18446744073709551615ull)})
    ExpectError(PostJson(path, {{"player", p["player"]}, {"token", p["token"]}, {"score", score}}), 400);
  ExpectError(PostJson(path, {{"player", p["player"]}, {"token", p["token"]}}), 400);
  ExpectError(PostJson(path, {{"player", p["player"]}, {"score", 1}}), 400);
  ExpectError(PostJson(path, {{"player", "../x"}, {"token", p["token"]}, {"score", 1}}), 400);
  ExpectError(PostText(path, "{\"player\":"), 400);
  ExpectError(PostJson("/leaderboards/bad%20id/scores",
                       {{"player", p["player"]}, {"token", p["token"]}, {"score", 1}}),
              400);
  // Nothing of that reached the board.
  EXPECT_EQ(Board(board)["entries"], json::array());
}

TEST_F(LeaderboardEndpoint, BoardsRankBestFirstAndEqualScoresByWhoReachedThemFirst) {
  const std::string board = NewBoard("rank");
  const json ann = NewPlayer("Ann"), bob = NewPlayer("Bob"), cid = NewPlayer("Cid"), dee = NewPlayer("Dee");
  PostScore(board, bob, 10);
  PostScore(board, ann, 10);
  PostScore(board, cid, 4);
  PostScore(board, bob, 10);  // the same score again keeps Bob's earlier moment
  PostScore(board, dee, 12);
  PostScore(board, cid, 10);  // reaches 10 last
  const json all = Board(board, "?top=100");
  const std::vector<std::pair<std::string, int>> expected = {
      {"Dee", 12}, {"Bob", 10}, {"Ann", 10}, {"Cid", 10}};
  ASSERT_EQ(all["entries"].size(), expected.size()) << all.dump();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(all["entries"][i],
              (json{{"name", expected[i].first}, {"score", expected[i].second}, {"rank", i + 1}}));

  const json two = Board(board, "?top=2&player=" + cid["player"].get<std::string>());
  EXPECT_EQ(two["entries"].size(), 2u);
  EXPECT_EQ(two["player"], (json{{"score", 10}, {"rank", 4}}));  // outside the top, still ranked
  EXPECT_EQ(Board(board)["entries"].size(), 4u);                 // default top is 10
  EXPECT_FALSE(Board(board).contains("player"));
  const json stranger = NewPlayer("Eve");
  EXPECT_TRUE(Board(board, "?player=" + stranger["player"].get<std::string>())["player"].is_null());
  EXPECT_TRUE(Board(board, "?player=ffffffffffffffff")["player"].is_null());

  // Boards are independent; any well-formed id is an empty board until its first post.
  EXPECT_EQ(Board(NewBoard("empty"))["entries"], json::array());
}

TEST_F(LeaderboardEndpoint, MalformedBoardReadsAreRefused) {
  const std::string board = "/leaderboards/" + NewBoard("b");
  for (const char* query : {"?top=0", "?top=101", "?top=abc", "?top=", "?top=5&top=6", "?top=-1", "?top=1e1",
                            "?player=..", "?player=", "?player=a&player=b"})
    ExpectError(Get(board + query), 400);
  ExpectError(Get("/leaderboards/.b"), 400);
  EXPECT_EQ(Get(board + "?top=100").status, 200);
  EXPECT_EQ(Get(board + "?top=1&other=ignored").status, 200);
  // A repeated field says so, rather than that its value is malformed.
  EXPECT_EQ(Get(board + "?player=a&player=b").Json()["error"], "player repeated");
  EXPECT_EQ(Get(board + "?top=1&top=2").Json()["error"], "top repeated");
}

TEST_F(LeaderboardEndpoint, OnlyDeclaredBoardsTakeScoresAndOnlyWithinTheirBounds) {
  const json p = NewPlayer("Ann");
  const std::string level = UniqueBoard("level"), ranged = UniqueBoard("ranged"),
                    later = UniqueBoard("later");
  const json declared = {{level, {{"max", 1000}}}, {ranged, {{"min", 5}, {"max", 8}}}};
  DeclareBoards(data_, declared);
  const struct {
    std::string board;
    std::int64_t score;
    int status;
  } posts[] = {{level, 0, 200},         {level, 1000, 200}, {level, 1001, 400},
               {level, INT64_MAX, 400}, {ranged, 4, 400},   {ranged, 5, 200},
               {ranged, 8, 200},        {ranged, 9, 400},   {later, 1, 404}};
  for (const auto& c : posts) {
    const Reply reply = PostScore(c.board, p, c.score);
    EXPECT_EQ(reply.status, c.status) << c.board << " " << c.score << " " << reply.body;
    if (c.status != 200) ExpectError(reply, c.status);
  }
  // A refused score changed nothing; a board nobody declared cannot be read either.
  const std::string own = "?player=" + p["player"].get<std::string>();
  EXPECT_EQ(Board(level, own)["player"]["score"], 1000);
  EXPECT_EQ(Board(ranged, own)["player"]["score"], 8);
  ExpectError(Get("/leaderboards/" + later), 404);

  // The list is read like the other data files: an edit shows at the next request.
  json more = declared;
  more[later] = {{"max", 3}};
  DeclareBoards(data_, more);
  EXPECT_EQ(PostScore(later, p, 3).status, 200);
  ExpectError(PostScore(later, p, 4), 400);

  // A list that cannot be read declares nothing and is the server's failure, not the player's.
  for (const std::string& broken :
       {std::string("not json"), std::string("[]"), std::string(R"({"x": 5})"),
        std::string(R"({"x": {"min": 1}})"), std::string(R"({"x": {"max": -1}})"),
        std::string(R"({"x": {"max": 1.5}})"), std::string(R"({"x": {"max": "9"}})"),
        std::string(R"({"x": {"min": 3, "max": 2}})"), std::string(R"({"x": {"max": 5, "maxx": 9}})"),
        std::string(R"({"../x": {"max": 5}})")}) {
    data_.Write("boards.json", broken);
    ExpectError(PostScore(level, p, 1), 500);
  }
  std::filesystem::remove(data_.path() / "boards.json");
  ExpectError(PostScore(level, p, 1), 404);
  ExpectError(Get("/leaderboards/" + level), 404);
}

TEST_F(LeaderboardEndpoint, NamesThatCouldPassForAnotherAreRefused) {
  const json p = NewPlayer("Ann");
  const std::string rename = "/players/" + p["player"].get<std::string>() + "/name";
  for (const char* name : {"Ann\xE2\x80\xAE",  // right-to-left override
                           "\xE2\x80\x8B"
                           "Ann",           // zero-width space
                           "\xE3\x80\x80",  // ideographic space alone
                           "\xEF\xBB\xBF"
                           "Ann",                      // byte order mark
                           "\xC2\xA0\xE2\x80\x83"}) {  // no-break and em spaces
    ExpectError(PostJson("/players", {{"name", name}}), 400);
    ExpectError(PostJson(rename, {{"token", p["token"]}, {"name", name}}), 400);
  }
  EXPECT_EQ(PostJson(rename, {{"token", p["token"]}, {"name", "\xD8\xB9\xD9\x84\xD9\x8A"}}).status, 200);
}

TEST_F(LeaderboardEndpoint, RenameNeedsTheTokenAndShowsOnTheBoards) {
  const std::string board = NewBoard("rename");
  const json p = NewPlayer("Player 1234");
  const json q = NewPlayer("Bob");
  PostScore(board, p, 3);
  const std::string path = "/players/" + p["player"].get<std::string>() + "/name";
  const Reply renamed = PostJson(path, {{"token", p["token"]}, {"name", "Zoë"}});
  EXPECT_EQ(renamed.status, 200) << renamed.body;
  EXPECT_EQ(Board(board)["entries"][0]["name"], "Zoë");

  ExpectError(PostJson(path, {{"token", q["token"]}, {"name", "Mallory"}}), 401);
  ExpectError(PostJson("/players/0123456789abcdef/name", {{"token", p["token"]}, {"name", "Mallory"}}), 401);
  ExpectError(PostJson(path, {{"token", p["token"]}, {"name", ""}}), 400);
  ExpectError(PostJson(path, {{"token", p["token"]}, {"name", std::string(25, 'z')}}), 400);
  ExpectError(PostJson(path, {{"name", "Mallory"}}), 400);
  ExpectError(PostJson("/players/..%2F/name", {{"token", p["token"]}, {"name", "Mallory"}}), 400);
  EXPECT_EQ(Board(board)["entries"][0]["name"], "Zoë");
}

TEST_F(LeaderboardEndpoint, PlayersAndBoardsOutliveARestart) {
  const std::string board = NewBoard("restart");
  const json p = NewPlayer("Ann");
  PostScore(board, p, 42);
  Start();  // a new process on the same data (or database)
  EXPECT_EQ(PostScore(board, p, 1).Json()["best"], 42);
  EXPECT_EQ(Board(board)["entries"][0]["score"], 42);
}

}  // namespace
}  // namespace server_test
