#pragma once

#include <vector>

namespace server {

// The schema, one step per version, the same tables and indexes on every store. A step only
// ever gets appended: a database at version n runs steps n+1 onwards at the next start.
struct Migration {
  int version;
  const char* sqlite;
  const char* postgres;
};

const std::vector<Migration>& Migrations();

}  // namespace server
