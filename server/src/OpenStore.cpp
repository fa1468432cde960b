#include "OpenStore.h"

#include "SqliteStore.h"

namespace server {

std::unique_ptr<Store> OpenStore(const ServerOptions& options) {
  if (!options.database.empty()) throw StoreError("unsupported --database address");
  return std::make_unique<SqliteStore>(options.dataDir + "/server.db");
}

}  // namespace server
