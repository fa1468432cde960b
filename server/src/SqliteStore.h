#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SqliteConnection.h"
#include "Store.h"

namespace server {

// DIR/server.db in WAL mode. Several server copies may share the file: every write is one
// statement, and SQLite's own lock serialises them. Writes go through one connection; reads
// have connections of their own (WAL lets them run beside a write), `readers` at most.
class SqliteStore : public Store {
 public:
  // The top and the asked-for player's place in one statement (?1 board, ?2 top, ?3 player):
  // rows of kind 0 are the top in order, one row of kind 1 the player with their rank. The rank
  // is two counts, each an index range of scores_rank.
  static const char* const kReadBoardSql;

  SqliteStore(const std::string& path, int readers);  // throws StoreError
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) override;
  std::optional<std::string> TokenHash(const std::string& player) override;
  void Rename(const std::string& player, const std::string& name) override;
  std::int64_t PostScore(const std::string& board, const std::string& player, std::int64_t score) override;
  Board ReadBoard(const std::string& board, int top, const std::optional<std::string>& player) override;

 private:
  class ReadLease;
  void EnterWalMode();
  void Migrate();

  std::mutex writeMutex_;
  std::unique_ptr<SqliteConnection> writer_;
  // An in-memory database lives in its one connection: there, reads share the writer's.
  bool sharedReads_ = false;
  std::mutex readMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace server
