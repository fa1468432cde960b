/*
 * Wraps the SQLite C API so that failures surface as StoreError and destructors release the
 * handles. A query borrows its statement from the connection's cache, is bound and stepped, then
 * gives it back reset. Two live queries with the same SQL pointer on one connection would share
 * one statement, so the first must end before the second begins.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include "Store.h"

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 10000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so the message is copied before
    // closing. The destructor does not run after a throwing constructor, hence the close here.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  for (const auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void SqliteConnection::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "statement failed";
    sqlite3_free(error);
    throw StoreError("sqlite: " + message);
  }
}

sqlite3_stmt* SqliteConnection::Prepared(const char* sql) {
  const auto found = prepared_.find(sql);
  if (found != prepared_.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail();
  prepared_.emplace(sql, stmt);
  return stmt;
}

void SqliteConnection::Fail() const { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }

SqliteQuery::SqliteQuery(SqliteConnection& connection, const char* sql)
    : connection_(connection), stmt_(connection.Prepared(sql)) {}

SqliteQuery::~SqliteQuery() {
  sqlite3_reset(stmt_);
  // Reset alone keeps the bound values. Without this, a parameter left unbound in the next run,
  // such as ?3 in ReadBoard, would carry the old value instead of NULL.
  sqlite3_clear_bindings(stmt_);
}

SqliteQuery& SqliteQuery::Bind(int index, const std::string& text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    connection_.Fail();
  return *this;
}

SqliteQuery& SqliteQuery::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) connection_.Fail();
  return *this;
}

bool SqliteQuery::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_.Fail();
}

std::string SqliteQuery::Text(int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The length is asked for after the text, since fetching text may convert the column. NULL
  // becomes an empty string; IsNull tells the two apart.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

std::int64_t SqliteQuery::Int(int column) { return sqlite3_column_int64(stmt_, column); }

bool SqliteQuery::IsNull(int column) { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace server
