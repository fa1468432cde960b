/*
 * Keeps players and scores in one SQLite file through a single connection. The constructor opens
 * the file, switches it to WAL and brings the schema up to date before any caller can use the
 * object. Afterwards each public method takes mutex_ for its whole body, prepares its statements
 * afresh and lets their destructors finalize them before the lock is released. SQLite failures
 * surface as StoreError carrying the connection's message.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "Migrations.h"

namespace server {
namespace {

// Bounds both SQLite's own busy handler and the retry loop in EnterWalMode.
constexpr int kBusyTimeoutMs = 10000;

// Owns one prepared statement. Bind indexes start at 1 while column indexes start at 0, as in
// SQLite itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not live until
    // Step. Passing the length keeps embedded NUL bytes.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail();
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail();
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail();
    return false;
  }
  std::string Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null pointer and becomes an empty string. The byte count is asked for
    // after the text, because fetching the text may convert the value and change its length.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  int ExtendedError() const { return sqlite3_extended_errcode(db_); }

 private:
  // The message belongs to the connection, so it must be read before another call on db_ replaces
  // it.
  [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless committed, so a failed step never leaves a transaction open.
class Transaction {
 public:
  Transaction(sqlite3* db, const char* begin) : db_(db) {
    char* error = nullptr;
    // When BEGIN fails the constructor throws and the destructor does not run, so no ROLLBACK is
    // sent for a transaction that never opened.
    if (sqlite3_exec(db_, begin, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "begin failed";
      sqlite3_free(error);
      throw StoreError("sqlite: " + message);
    }
  }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    // Reached only after a successful COMMIT; when COMMIT fails, open_ stays true and the
    // destructor rolls back.
    open_ = false;
  }

 private:
  sqlite3* db_;
  bool open_ = true;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ must keep two threads from
  // using db_ at once.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle: copy its message first, then close it.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  // A constructor that throws never reaches its destructor, so the handle has to be closed here.
  try {
    // Set first, so that the statements below wait for other copies instead of failing at once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    EnterWalMode();
    // These settings belong to the connection, not the file, and foreign_keys is ignored inside a
    // transaction, so this must come before Migrate.
    Exec("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    Migrate();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "statement failed";
    sqlite3_free(error);
    throw StoreError("sqlite: " + message);
  }
}

void SqliteStore::EnterWalMode() {
  // Switching a new file to WAL answers "locked" at once, without the busy handler, while another
  // copy starting at the same moment holds it: wait for that copy like the handler would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    // The low byte is the primary code: an extended busy code such as 517 (0x205) reduces to 5,
    // SQLITE_BUSY.
    if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SqliteStore::Migrate() {
  // BEGIN IMMEDIATE takes the database's write lock: a second copy starting at the same moment
  // waits here and then finds the schema current.
  Transaction transaction(db_, "BEGIN IMMEDIATE");
  Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  Statement read(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
  read.Step();
  const std::int64_t current = read.Int(0);
  for (const Migration& step : Migrations()) {
    // With version 2 recorded, steps 1 and 2 are skipped and step 3 runs. All pending steps share
    // the transaction, so a failure undoes them together with their version rows.
    if (step.version <= current) continue;
    Exec(step.sqlite);
    Statement record(db_, "INSERT INTO schema_version (version) VALUES (?1)");
    record.Bind(1, std::int64_t{step.version}).Step();
  }
  transaction.Commit();
}

bool SqliteStore::CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement insert(
      db_, "INSERT INTO players (id, name, token_hash) VALUES (?1, ?2, ?3) ON CONFLICT (id) DO NOTHING");
  insert.Bind(1, id).Bind(2, name).Bind(3, tokenHash).Step();
  // A taken id inserts nothing and counts 0 changes. The count is per connection, so the lock must
  // still be held here.
  return sqlite3_changes(db_) == 1;
}

std::optional<std::string> SqliteStore::TokenHash(const std::string& player) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT token_hash FROM players WHERE id = ?1");
  select.Bind(1, player);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

void SqliteStore::Rename(const std::string& player, const std::string& name) {
  std::lock_guard lock(mutex_);
  // An unknown player matches no row, and the call returns without an error.
  Statement update(db_, "UPDATE players SET name = ?2 WHERE id = ?1");
  update.Bind(1, player).Bind(2, name).Step();
}

std::int64_t SqliteStore::PostScore(const std::string& board, const std::string& player, std::int64_t score) {
  std::lock_guard lock(mutex_);
  // "reached" orders equal scores: it moves only when the best rises.
  Statement upsert(
      db_,
      "INSERT INTO scores (board, player, score, reached)"
      " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores))"
      " ON CONFLICT (board, player) DO UPDATE SET"
      " reached = CASE WHEN excluded.score > scores.score THEN excluded.reached ELSE scores.reached END,"
      " score = MAX(scores.score, excluded.score)"
      " RETURNING score");
  upsert.Bind(1, board).Bind(2, player).Bind(3, score);
  if (!upsert.Step()) throw StoreError("sqlite: score upsert returned nothing");
  const std::int64_t best = upsert.Int(0);
  // Running to the end finishes the statement and its implicit commit, so a failure there throws
  // from Step; the destructor would ignore it.
  while (upsert.Step()) {
  }
  return best;
}

Store::Board SqliteStore::ReadBoard(const std::string& board, int top,
                                    const std::optional<std::string>& player) {
  std::lock_guard lock(mutex_);
  Board result;
  // Both queries must see the same snapshot, or a score posted by another copy in between could
  // make the player's rank contradict the list.
  Transaction transaction(db_, "BEGIN");
  Statement entries(db_,
                    "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player"
                    " WHERE s.board = ?1 ORDER BY s.score DESC, s.reached LIMIT ?2");
  entries.Bind(1, board).Bind(2, std::int64_t{top});
  for (std::int64_t rank = 1; entries.Step(); ++rank)
    result.entries.push_back({entries.Text(0), entries.Int(1), rank});
  if (player) {
    // The rank is 1 plus the rows ahead, by the same order as the list: behind a 12 and two
    // earlier 10s, a 10 ranks 4. No row means no score on this board, and result.player stays
    // empty.
    Statement own(db_,
                  "SELECT p.name, s.score, 1 + (SELECT COUNT(*) FROM scores o WHERE o.board = s.board"
                  " AND (o.score > s.score OR (o.score = s.score AND o.reached < s.reached)))"
                  " FROM scores s JOIN players p ON p.id = s.player WHERE s.board = ?1 AND s.player = ?2");
    own.Bind(1, board).Bind(2, *player);
    if (own.Step()) result.player = Entry{own.Text(0), own.Int(1), own.Int(2)};
  }
  transaction.Commit();
  return result;
}

}  // namespace server
