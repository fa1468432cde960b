#pragma once

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One connection to the SQLite file with its statements prepared once: preparing costs more
// than running the small statements the store sends. Not thread-safe: one user at a time.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);  // throws StoreError
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* db() const { return db_; }
  void Exec(const char* sql);
  // The statement for `sql`, prepared at its first use. `sql` must outlive the connection (a
  // literal): it is the cache's key.
  sqlite3_stmt* Prepared(const char* sql);
  [[noreturn]] void Fail() const;

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> prepared_;
};

// One run of a prepared statement: binds, steps, and leaves it reset for the next user.
class SqliteQuery {
 public:
  SqliteQuery(SqliteConnection& connection, const char* sql);
  ~SqliteQuery();
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;

  SqliteQuery& Bind(int index, const std::string& text);
  SqliteQuery& Bind(int index, std::int64_t value);
  // True while there is a row.
  bool Step();
  std::string Text(int column);
  std::int64_t Int(int column);
  bool IsNull(int column);

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* stmt_;
};

}  // namespace server
