#pragma once

#include <mutex>
#include <string>

#include "Store.h"

struct sqlite3;

namespace server {

// DIR/server.db in WAL mode. Several server copies may share the file: every write is one
// statement, and SQLite's own lock serialises them.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& path);  // throws StoreError
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) override;
  std::optional<std::string> TokenHash(const std::string& player) override;
  void Rename(const std::string& player, const std::string& name) override;
  std::int64_t PostScore(const std::string& board, const std::string& player, std::int64_t score) override;
  Board ReadBoard(const std::string& board, int top, const std::optional<std::string>& player) override;

 private:
  void EnterWalMode();
  void Migrate();
  void Exec(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace server
