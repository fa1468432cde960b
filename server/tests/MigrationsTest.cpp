#include <sqlite3.h>

#include <thread>

#include "Migrations.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

// Copies started at the same moment on a database nobody has set up: one migrates, the others
// wait for it and find the schema current; all of them serve. (Run first on a fresh PostgreSQL
// database by scripts/server-pg-tests.sh.)
TEST(Migrations, CopiesStartingTogetherOnAFreshDatabaseAllServe) {
  constexpr int kCopies = 4;
  TempDir data;
  std::vector<std::unique_ptr<ServerProcess>> copies(kCopies);
  std::vector<std::thread> starters;
  for (int i = 0; i < kCopies; ++i)
    starters.emplace_back(
        [&, i] { copies[static_cast<std::size_t>(i)] = std::make_unique<ServerProcess>(data.path()); });
  for (auto& starter : starters) starter.join();
  for (const auto& copy : copies) {
    ASSERT_TRUE(copy->started()) << copy->firstLine();
    httplib::Client client("127.0.0.1", copy->port());
    EXPECT_EQ(ToReply(client.Post("/players", R"({"name": "Ann"})", "application/json")).status, 200);
  }
  if (!ServerProcess::Database().empty()) return;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data.path() / "server.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* versions = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT version FROM schema_version ORDER BY version", -1, &versions, nullptr),
      SQLITE_OK);
  std::vector<int> applied;
  while (sqlite3_step(versions) == SQLITE_ROW) applied.push_back(sqlite3_column_int(versions, 0));
  sqlite3_finalize(versions);
  sqlite3_close(db);
  std::vector<int> expected;
  for (const auto& step : server::Migrations()) expected.push_back(step.version);
  EXPECT_EQ(applied, expected);  // each step once
}

}  // namespace
}  // namespace server_test
