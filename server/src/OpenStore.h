#pragma once

#include <memory>

#include "ServerOptions.h"
#include "Store.h"

namespace server {

// The store the options name: PostgreSQL for a postgresql:// address, else SQLite in the data
// folder. Throws StoreError when it cannot be opened or migrated.
std::unique_ptr<Store> OpenStore(const ServerOptions& options);

}  // namespace server
