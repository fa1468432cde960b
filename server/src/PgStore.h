#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "Store.h"

typedef struct pg_conn PGconn;

namespace server {

// Players and boards in PostgreSQL through libpq, for several server copies on one database.
// A small pool of connections (one per worker thread at most); a broken connection is dropped,
// and a call that met one runs again on a fresh connection.
class PgStore : public Store {
 public:
  // The top and the asked-for player's place in one statement, so one round trip and one
  // snapshot ($1 board, $2 top, $3 player or NULL): rows of kind 0 are the top in order, one row
  // of kind 1 the player with their rank, two counts that are each an index range of scores_rank.
  static const char* const kReadBoardSql;

  // Connects, and runs the migrations under an advisory lock. Throws StoreError.
  PgStore(std::string address, int connections);
  ~PgStore() override;
  PgStore(const PgStore&) = delete;
  PgStore& operator=(const PgStore&) = delete;

  bool CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) override;
  std::optional<std::string> TokenHash(const std::string& player) override;
  void Rename(const std::string& player, const std::string& name) override;
  std::int64_t PostScore(const std::string& board, const std::string& player, std::int64_t score) override;
  Board ReadBoard(const std::string& board, int top, const std::optional<std::string>& player) override;

  static bool IsAddress(const std::string& database);

 private:
  class Lease;
  // Runs `call` on a pooled connection; when that connection turns out dead (the database
  // restarted since it was opened), once more on a fresh one before giving up.
  template <typename F>
  auto Retried(F&& call);
  PGconn* Connect() const;
  PGconn* Acquire();
  void Release(PGconn* connection, bool broken);
  // Closes the idle connections: when one was found dead, the others opened before it most
  // likely are too (a restart ends them all), and each would cost a request a failed try.
  void DropIdle();
  void Migrate(PGconn* connection);

  std::string address_;
  int capacity_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<PGconn*> idle_;
  int open_ = 0;
};

}  // namespace server
