#include "PgStore.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>

#include "Migrations.h"

namespace server {
namespace {

// Any fixed number: every copy takes the same advisory lock before it migrates.
constexpr long long kMigrationLock = 0x6272696b73686f74;  // "brikshot"

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq ends its messages with a newline, which would break up the StoreError text.
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Runs one statement with text parameters (nullopt: NULL); throws on anything but success.
Result Run(PGconn* connection, const char* sql, const std::vector<std::optional<std::string>>& params = {}) {
  std::vector<const char*> values;
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0),
                &PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw StoreError("postgresql: " + Trimmed(PQerrorMessage(connection)));
  return result;
}

// The cell must exist and hold a number: libpq shows SQL NULL as an empty string, which stoll
// rejects.
std::int64_t Int(const Result& result, int row, int column) {
  return std::stoll(PQgetvalue(result.get(), row, column));
}

void Quiet(void*, const char*) {}  // "already exists, skipping" notices are not news

}  // namespace

// A pooled connection for one request; a StoreError on it marks it broken unless the server
// still answers.
class PgStore::Lease {
 public:
  explicit Lease(PgStore& store) : store_(store), connection_(store.Acquire()) {}
  ~Lease() { store_.Release(connection_, PQstatus(connection_) != CONNECTION_OK); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return connection_; }
  bool broken() const { return PQstatus(connection_) != CONNECTION_OK; }
  // Swaps a dead connection for a fresh one in the same place of the pool.
  void Renew() {
    PQfinish(connection_);
    connection_ = nullptr;  // a failed connect leaves the place empty, and the release frees it
    connection_ = store_.Connect();
  }

 private:
  PgStore& store_;
  PGconn* connection_;
};

template <typename F>
auto PgStore::Retried(F&& call) {
  Lease lease(*this);
  try {
    return call(lease.get());
  } catch (const StoreError&) {
    if (!lease.broken()) throw;  // the statement failed, not the connection
  }
  // Every statement here is safe to run twice: a best only ever rises, a rename or a read
  // repeats itself, and a player whose first insert did land only leaves an unused id taken.
  DropIdle();
  lease.Renew();
  return call(lease.get());
}

bool PgStore::IsAddress(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

PgStore::PgStore(std::string address, int connections)
    : address_(std::move(address)), capacity_(connections) {
  // No lock is needed, as no other thread can see the object yet. A throwing constructor skips the
  // destructor, so a failed migration must close this connection by hand.
  PGconn* first = Connect();
  try {
    Migrate(first);
  } catch (...) {
    PQfinish(first);
    throw;
  }
  idle_.push_back(first);
  open_ = 1;
}

PgStore::~PgStore() {
  // Closes idle connections only: every Lease must have ended by now.
  for (PGconn* connection : idle_) PQfinish(connection);
}

PGconn* PgStore::Connect() const {
  PGconn* connection = PQconnectdb(address_.c_str());
  // A failed connect normally still yields an object, which carries the message and must be freed.
  // The message is copied before PQfinish destroys it.
  if (!connection || PQstatus(connection) != CONNECTION_OK) {
    // libpq's message names the host, never the password.
    const std::string message = connection ? Trimmed(PQerrorMessage(connection)) : "out of memory";
    PQfinish(connection);
    throw StoreError("postgresql: cannot connect: " + message);
  }
  PQsetNoticeProcessor(connection, &Quiet, nullptr);
  return connection;
}

PGconn* PgStore::Acquire() {
  std::unique_lock lock(mutex_);
  // With a capacity of 2 and both connections lent, a third caller sleeps here until Release
  // returns one or frees its slot.
  available_.wait(lock, [&] { return !idle_.empty() || open_ < capacity_; });
  if (!idle_.empty()) {
    PGconn* connection = idle_.back();
    idle_.pop_back();
    return connection;
  }
  // The slot is claimed before the lock is dropped, so other threads can use the pool during a
  // slow connect and cannot push `open_` past `capacity_`. If connecting fails, the slot is
  // returned and one waiter is woken to try for itself.
  ++open_;
  lock.unlock();
  try {
    return Connect();
  } catch (...) {
    lock.lock();
    --open_;
    available_.notify_one();
    throw;
  }
}

void PgStore::Release(PGconn* connection, bool broken) {
  std::lock_guard lock(mutex_);
  if (broken) {
    PQfinish(connection);
    --open_;
  } else {
    idle_.push_back(connection);
  }
  // Both branches can unblock a waiter: it finds an idle connection, or room to open a new one.
  available_.notify_one();
}

void PgStore::DropIdle() {
  std::vector<PGconn*> idle;
  {
    std::lock_guard lock(mutex_);
    idle.swap(idle_);
    open_ -= static_cast<int>(idle.size());
    available_.notify_all();
  }
  for (PGconn* connection : idle) PQfinish(connection);
}

void PgStore::Migrate(PGconn* connection) {
  // The lock is the session's: two copies starting at once migrate one after the other, and the
  // second finds nothing left to do.
  Run(connection, "SELECT pg_advisory_lock($1)", {std::to_string(kMigrationLock)});
  try {
    Run(connection, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const Result current = Run(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    const std::int64_t version = Int(current, 0, 0);
    for (const Migration& step : Migrations()) {
      // An empty version table reads as 0 and runs every step; at version 1, step 1 is skipped.
      if (step.version <= version) continue;
      // The schema change and its version row commit together, so an interrupted step leaves
      // neither and is run again at the next start.
      Run(connection, "BEGIN");
      try {
        // Several statements in one string: the simple protocol, no parameters.
        Result result(PQexec(connection, step.postgres), &PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
          throw StoreError("postgresql: migration " + std::to_string(step.version) + ": " +
                           Trimmed(PQerrorMessage(connection)));
        Run(connection, "INSERT INTO schema_version (version) VALUES ($1)", {std::to_string(step.version)});
        Run(connection, "COMMIT");
      } catch (...) {
        // Plain PQexec, because Run could throw here and replace the error being passed on.
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
      }
    }
  } catch (...) {
    PQclear(PQexec(connection, "SELECT pg_advisory_unlock_all()"));
    throw;
  }
  Run(connection, "SELECT pg_advisory_unlock($1)", {std::to_string(kMigrationLock)});
}

bool PgStore::CreatePlayer(const std::string& id, const std::string& name, const std::string& tokenHash) {
  return Retried([&](PGconn* connection) {
    const Result result =
        Run(connection,
            "INSERT INTO players (id, name, token_hash) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING",
            {id, name, tokenHash});
    return std::string(PQcmdTuples(result.get())) == "1";
  });
}

std::optional<std::string> PgStore::TokenHash(const std::string& player) {
  return Retried([&](PGconn* connection) -> std::optional<std::string> {
    const Result result = Run(connection, "SELECT token_hash FROM players WHERE id = $1", {player});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
  });
}

void PgStore::Rename(const std::string& player, const std::string& name) {
  Retried([&](PGconn* connection) {
    Run(connection, "UPDATE players SET name = $2 WHERE id = $1", {player, name});
    return true;
  });
}

std::int64_t PgStore::PostScore(const std::string& board, const std::string& player, std::int64_t score) {
  return Retried([&](PGconn* connection) {
    // One statement: the row lock of ON CONFLICT serialises posts for one player across copies,
    // and GREATEST keeps the best whatever their order.
    const Result result = Run(connection,
                              "INSERT INTO scores (board, player, score, reached)"
                              " VALUES ($1, $2, $3, nextval('scores_reached'))"
                              " ON CONFLICT (board, player) DO UPDATE SET"
                              " reached = CASE WHEN EXCLUDED.score > scores.score THEN EXCLUDED.reached"
                              " ELSE scores.reached END,"
                              " score = GREATEST(scores.score, EXCLUDED.score)"
                              " RETURNING score",
                              {board, player, std::to_string(score)});
    if (PQntuples(result.get()) != 1) throw StoreError("postgresql: score upsert returned nothing");
    return Int(result, 0, 0);
  });
}

const char* const PgStore::kReadBoardSql =
    "WITH own AS (SELECT p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player"
    " WHERE s.board = $1 AND s.player = $3)"
    " (SELECT 0 AS kind, p.name, s.score, s.reached AS sort FROM scores s JOIN players p ON p.id = s.player"
    " WHERE s.board = $1 ORDER BY s.score DESC, s.reached LIMIT $2)"
    " UNION ALL"
    " (SELECT 1, name, score, 1 + (SELECT COUNT(*) FROM scores o WHERE o.board = $1 AND o.score > own.score)"
    " + (SELECT COUNT(*) FROM scores o WHERE o.board = $1 AND o.score = own.score AND o.reached < "
    "own.reached)"
    " FROM own)"
    " ORDER BY 1, 3 DESC, 4";

Store::Board PgStore::ReadBoard(const std::string& board, int top, const std::optional<std::string>& player) {
  return Retried([&](PGconn* connection) {
    Board read;
    const Result rows = Run(connection, kReadBoardSql, {board, std::to_string(top), player});
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
      Entry entry{PQgetvalue(rows.get(), row, 1), Int(rows, row, 2), Int(rows, row, 3)};
      if (Int(rows, row, 0) == 1) {
        read.player = std::move(entry);
      } else {
        entry.rank = static_cast<std::int64_t>(read.entries.size()) + 1;
        read.entries.push_back(std::move(entry));
      }
    }
    return read;
  });
}

}  // namespace server
