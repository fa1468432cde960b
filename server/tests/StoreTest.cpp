#include <libpq-fe.h>
#include <sqlite3.h>

#include <future>
#include <thread>

#include "PgStore.h"
#include "ServerFixture.h"
#include "SqliteStore.h"

namespace server_test {
namespace {

// The rank of the asked-for player is a count of the entries above it: each part of the count
// must be a range of the board's index, never a walk over the whole board with a filter.
TEST(BoardReadPlan, TheRankCountsAreIndexRangesOnSqlite) {
  TempDir data;
  const std::string path = (data.path() / "server.db").string();
  server::SqliteStore store(path, 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* plan = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(
                db, ("EXPLAIN QUERY PLAN " + std::string(server::SqliteStore::kReadBoardSql)).c_str(), -1,
                &plan, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  std::string steps;
  while (sqlite3_step(plan) == SQLITE_ROW)
    steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + std::string("\n");
  sqlite3_finalize(plan);
  sqlite3_close(db);
  EXPECT_NE(steps.find("SEARCH o USING COVERING INDEX scores_rank (board=? AND score>?)"), std::string::npos)
      << steps;
  EXPECT_NE(steps.find("SEARCH o USING COVERING INDEX scores_rank (board=? AND score=? AND reached<?)"),
            std::string::npos)
      << steps;
  EXPECT_EQ(steps.find("scores_rank (board=?)\nCORRELATED"), std::string::npos) << steps;
  EXPECT_EQ(steps.find("SCAN o"), std::string::npos) << steps;
}

TEST(BoardReadPlan, TheRankCountsAreIndexRangesOnPostgresql) {
  if (ServerProcess::Database().empty()) GTEST_SKIP() << "needs BRICKSHOT_SERVER_TEST_DATABASE";
  server::PgStore store(ServerProcess::Database(), 1);  // the schema is current
  PGconn* connection = PQconnectdb(ServerProcess::Database().c_str());
  ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
  // A small board is cheaper to scan; the question is whether the index can answer at all.
  PQclear(PQexec(connection, "SET enable_seqscan = off"));
  PQclear(PQprepare(connection, "board_read", server::PgStore::kReadBoardSql, 0, nullptr));
  PGresult* plan = PQexec(connection, "EXPLAIN EXECUTE board_read('b', 10, 'p')");
  ASSERT_EQ(PQresultStatus(plan), PGRES_TUPLES_OK) << PQerrorMessage(connection);
  std::string steps;
  for (int row = 0; row < PQntuples(plan); ++row) steps += PQgetvalue(plan, row, 0) + std::string("\n");
  PQclear(plan);
  PQfinish(connection);
  // Both counts bound the score (and the moment) in the index; the old form kept them out of
  // it and filtered every entry of the board.
  std::string conditions;
  for (std::size_t at = 0; (at = steps.find("Index Cond: ", at)) != std::string::npos; ++at)
    conditions += steps.substr(at, steps.find('\n', at) - at) + "\n";
  EXPECT_NE(conditions.find("(score > "), std::string::npos) << steps;
  EXPECT_NE(conditions.find("(reached < "), std::string::npos) << steps;
  EXPECT_EQ(steps.find("Filter"), std::string::npos) << steps;
}

// Board reads have connections of their own: one waiting for the database's write lock (held
// here, as another copy's long write would) holds up no read.
TEST(SqliteStoreReads, GoOnWhileAWriteWaitsForTheLock) {
  if (!ServerProcess::Database().empty()) GTEST_SKIP() << "the SQLite store only";
  TempDir data;
  const std::string board = UniqueBoard("locked");
  DeclareBoards(data, {{board, {{"max", 100}}}});
  ServerProcess server(data.path());
  ASSERT_TRUE(server.started());
  httplib::Client client("127.0.0.1", server.port());
  const json ann = ToReply(client.Post("/players", json{{"name", "Ann"}}.dump(), "application/json")).Json();
  const std::string post = json{{"player", ann["player"]}, {"token", ann["token"]}, {"score", 7}}.dump();
  ASSERT_EQ(ToReply(client.Post("/leaderboards/" + board + "/scores", post, "application/json")).status, 200);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data.path() / "server.db").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto waiting = std::async(std::launch::async, [&] {
    httplib::Client writer("127.0.0.1", server.port());
    writer.set_read_timeout(30, 0);
    return ToReply(writer.Post("/leaderboards/" + board + "/scores", post, "application/json")).status;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the post reaches the lock
  const Reply read =
      ToReply(client.Get("/leaderboards/" + board + "?player=" + ann["player"].get<std::string>()));
  EXPECT_EQ(read.status, 200) << read.body;
  EXPECT_EQ(read.Json()["player"]["rank"], 1);
  EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the post did not wait for the lock: the test proves nothing";
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(waiting.get(), 200);
}

// PostgreSQL restarted under an idle server: every pooled connection is dead. Each request
// finds out on its first statement and answers from a fresh connection, not with 500.
TEST(PgStoreConnections, DeadPooledConnectionsAreReplacedWithinTheRequest) {
  if (ServerProcess::Database().empty()) GTEST_SKIP() << "needs BRICKSHOT_SERVER_TEST_DATABASE";
  const std::string name = "brickshot-stale-" + std::to_string(getpid());
  const std::string url = ServerProcess::Database() +
                          (ServerProcess::Database().find('?') == std::string::npos ? "?" : "&") +
                          "application_name=" + name;
  TempDir data;
  const std::string board = UniqueBoard("stale");
  DeclareBoards(data, {{board, {{"max", 100}}}});
  ServerProcess server(data.path(), {"--database", url, "--threads", "4"});
  ASSERT_TRUE(server.started());
  httplib::Client client("127.0.0.1", server.port());
  const json ann = ToReply(client.Post("/players", json{{"name", "Ann"}}.dump(), "application/json")).Json();
  const std::string post = json{{"player", ann["player"]}, {"token", ann["token"]}, {"score", 7}}.dump();
  // Fill the pool: several connections busy at once.
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      httplib::Client reader("127.0.0.1", server.port());
      for (int n = 0; n < 20; ++n) reader.Get("/leaderboards/" + board);
    });
  for (auto& reader : readers) reader.join();

  // What a restart does to the server's connections: the database ends every one of them.
  PGconn* admin = PQconnectdb(ServerProcess::Database().c_str());
  ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << PQerrorMessage(admin);
  const char* values[] = {name.c_str()};
  PGresult* ended = PQexecParams(admin,
                                 "SELECT COUNT(*) FROM (SELECT pg_terminate_backend(pid) FROM "
                                 "pg_stat_activity WHERE application_name = $1) t",
                                 1, nullptr, values, nullptr, nullptr, 0);
  ASSERT_EQ(PQresultStatus(ended), PGRES_TUPLES_OK) << PQerrorMessage(admin);
  const int dead = std::atoi(PQgetvalue(ended, 0, 0));
  PQclear(ended);
  PQfinish(admin);
  ASSERT_GE(dead, 2);

  for (int i = 0; i < 8; ++i) {
    const Reply reply =
        i % 2 ? ToReply(client.Get("/leaderboards/" + board))
              : ToReply(client.Post("/leaderboards/" + board + "/scores", post, "application/json"));
    EXPECT_EQ(reply.status, 200) << i << " " << reply.body;
  }
}

}  // namespace
}  // namespace server_test
