/*
 * Checks the address before building a PgStore, so a mistyped one throws without a connection
 * attempt; either store is given the thread count.
 */
#include "OpenStore.h"

#include "PgStore.h"
#include "SqliteStore.h"

namespace server {

std::unique_ptr<Store> OpenStore(const ServerOptions& options) {
  if (options.database.empty())
    return std::make_unique<SqliteStore>(options.dataDir + "/server.db", options.threads);
  if (!PgStore::IsAddress(options.database)) throw StoreError("--database must be a postgresql:// address");
  return std::make_unique<PgStore>(options.database, options.threads);
}

}  // namespace server
