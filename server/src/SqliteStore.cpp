#include "SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "Migrations.h"

namespace server {
namespace {

constexpr auto kWalWaitLimit = std::chrono::seconds(10);

// Rolls back unless committed, so a failed step never leaves a transaction open.
class Transaction {
 public:
  Transaction(SqliteConnection& connection, const char* begin) : connection_(connection) {
    connection_.Exec(begin);
  }
  ~Transaction() {
    // Calls SQLite directly and ignores the result, because Exec could throw and a throw from a
    // destructor ends the process.
    if (open_) sqlite3_exec(connection_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    // If COMMIT throws, open_ stays true and the destructor still rolls back.
    connection_.Exec("COMMIT");
    open_ = false;
  }

 private:
  SqliteConnection& connection_;
  bool open_ = true;
};

}  // namespace

// Column 4 holds reached for the top rows and the rank for the player's row. With scores 90, 80
// (reached 5) and 80 (reached 9), the last player's rank is 1 + 1 greater + 1 equal but earlier =
// 3. A NULL ?3 matches no player, so own is empty and the second SELECT adds no row.
const char* const SqliteStore::kReadBoardSql =
    "WITH own AS (SELECT p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player"
    " WHERE s.board = ?1 AND s.player = ?3)"
    " SELECT * FROM (SELECT 0, p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player"
    " WHERE s.board = ?1 ORDER BY s.score DESC, s.reached LIMIT ?2)"
    " UNION ALL"
    " SELECT 1, name, score, 1 + (SELECT COUNT(*) FROM scores o WHERE o.board = ?1 AND o.score > own.score)"
    " + (SELECT COUNT(*) FROM scores o WHERE o.board = ?1 AND o.score = own.score AND o.reached < "
    "own.reached)"
    " FROM own"
    " ORDER BY 1, 3 DESC, 4";

// A read connection for one call, handed back at the end.
class SqliteStore::ReadLease {
 public:
  explicit ReadLease(SqliteStore& store) : store_(store) {
    if (store_.sharedReads_) {
      // The writer's mutex is held for the lease's whole life, because get() then returns the
      // writer itself.
      shared_ = std::unique_lock(store_.writeMutex_);
      return;
    }
    std::unique_lock lock(store_.readMutex_);
    store_.readerFree_.wait(lock, [&] { return !store_.idleReaders_.empty(); });
    connection_ = std::move(store_.idleReaders_.back());
    store_.idleReaders_.pop_back();
  }
  ~ReadLease() {
    if (!connection_) return;
    std::lock_guard lock(store_.readMutex_);
    store_.idleReaders_.push_back(std::move(connection_));
    store_.readerFree_.notify_one();
  }
  ReadLease(const ReadLease&) = delete;
  ReadLease& operator=(const ReadLease&) = delete;
  SqliteConnection& get() { return connection_ ? *connection_ : *store_.writer_; }

 private:
  SqliteStore& store_;
  std::unique_ptr<SqliteConnection> connection_;
  std::unique_lock<std::mutex> shared_;
};

SqliteStore::SqliteStore(const std::string& path, int readers)
    : writer_(std::make_unique<SqliteConnection>(path)) {
  EnterWalMode();
  writer_->Exec("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  Migrate();
  // Each connection to such a path would get a private database of its own, so the writer serves
  // the reads and no readers are opened.
  sharedReads_ = path == ":memory:" || path.empty();
  if (sharedReads_) return;
  for (int i = 0; i < readers; ++i) {
    auto reader = std::make_unique<SqliteConnection>(path);
    reader->Exec("PRAGMA query_only=ON");
    idleReaders_.push_back(std::move(reader));
  }
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::EnterWalMode() {
  // Switching a new file to WAL answers "locked" at once, without the busy handler, while another
  // copy starting at the same moment holds it: wait for that copy like the handler would.
  const auto deadline = std::chrono::steady_clock::now() + kWalWaitLimit;
  for (;;) {
    const int rc = sqlite3_exec(writer_->db(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    // The mask keeps the primary result code: SQLITE_BUSY_RECOVERY, 261, becomes 5, which is
    // SQLITE_BUSY. Other errors throw at once.
    if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) writer_->Fail();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SqliteStore::Migrate() {
  // BEGIN IMMEDIATE takes the database's write lock: a second copy starting at the same moment
  // waits here and then finds the schema current.
  Transaction transaction(*writer_, "BEGIN IMMEDIATE");
  writer_->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  std::int64_t current = 0;
  {
    SqliteQuery read(*writer_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    read.Step();
    current = read.Int(0);
  }
  for (const Migration& step : Migrations()) {
    // With version 2 stored, steps 1 and 2 are skipped and later ones run. They share one
    // transaction, so a failing step undoes the earlier ones too.
    if (step.version <= current) continue;
    writer_->Exec(step.sqlite);
    SqliteQuery record(*writer_, "INSERT INTO schema_version (version) VALUES (?1)");
    record.Bind(1, std::int64_t{step.version}).Step();
  }
  transaction.Commit();
}

bool SqliteStore::CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) {
  std::lock_guard lock(writeMutex_);
  SqliteQuery insert(
      *writer_, "INSERT INTO players (id, name, token_hash) VALUES (?1, ?2, ?3) ON CONFLICT (id) DO NOTHING");
  insert.Bind(1, id).Bind(2, name).Bind(3, tokenHash).Step();
  // A conflict on id inserts nothing and gives 0. The count belongs to the connection, so it must
  // be read while writeMutex_ is still held.
  return sqlite3_changes(writer_->db()) == 1;
}

std::optional<std::string> SqliteStore::TokenHash(const std::string& player) {
  ReadLease lease(*this);
  SqliteQuery select(lease.get(), "SELECT token_hash FROM players WHERE id = ?1");
  select.Bind(1, player);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

void SqliteStore::Rename(const std::string& player, const std::string& name) {
  std::lock_guard lock(writeMutex_);
  SqliteQuery update(*writer_, "UPDATE players SET name = ?2 WHERE id = ?1");
  update.Bind(1, player).Bind(2, name).Step();
}

// A new reached value is one above the greatest in the whole table. If that is 7 and the stored
// row has score 50 and reached 3, posting 40 or 50 changes nothing, while 60 stores score 60 and
// reached 8.
std::int64_t SqliteStore::PostScore(const std::string& board, const std::string& player, std::int64_t score) {
  std::lock_guard lock(writeMutex_);
  // "reached" orders equal scores: it moves only when the best rises.
  SqliteQuery upsert(
      *writer_,
      "INSERT INTO scores (board, player, score, reached)"
      " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores))"
      " ON CONFLICT (board, player) DO UPDATE SET"
      " reached = CASE WHEN excluded.score > scores.score THEN excluded.reached ELSE scores.reached END,"
      " score = MAX(scores.score, excluded.score)"
      " RETURNING score");
  upsert.Bind(1, board).Bind(2, player).Bind(3, score);
  if (!upsert.Step()) throw StoreError("sqlite: score upsert returned nothing");
  const std::int64_t best = upsert.Int(0);
  // Stepping to the end finishes the statement and its implicit commit here, where a failure
  // throws; the reset in the query's destructor would drop the error.
  while (upsert.Step()) {
  }
  return best;
}

Store::Board SqliteStore::ReadBoard(const std::string& board, int top,
                                    const std::optional<std::string>& player) {
  ReadLease lease(*this);
  Board result;
  // One statement is one read transaction: the top and the rank come from one snapshot.
  SqliteQuery read(lease.get(), kReadBoardSql);
  read.Bind(1, board).Bind(2, std::int64_t{top});
  if (player) read.Bind(3, *player);
  // Rows of kind 0 arrive first and in order, so counting them gives their rank.
  for (std::int64_t rank = 1; read.Step();) {
    if (read.Int(0) == 0)
      result.entries.push_back({read.Text(1), read.Int(2), rank++});
    else
      result.player = Entry{read.Text(1), read.Int(2), read.Int(3)};
  }
  return result;
}

}  // namespace server
