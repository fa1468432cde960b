/*
 * Holds the schema steps in the order in which they run, each written once per SQL dialect.
 * PgStore skips versions it has recorded, so editing a step does not change databases that already
 * ran it.
 */
#include "Migrations.h"

namespace server {

const std::vector<Migration>& Migrations() {
  // PostgreSQL needs BIGINT for 64-bit scores, and draws `reached` from a sequence.
  static const std::vector<Migration> kMigrations = {
      {1,
       "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL);"
       "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL REFERENCES players(id),"
       " score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (board, player));"
       "CREATE INDEX scores_rank ON scores (board, score DESC, reached);"
       "CREATE INDEX scores_reached ON scores (reached);",
       "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL);"
       "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL REFERENCES players(id),"
       " score BIGINT NOT NULL, reached BIGINT NOT NULL, PRIMARY KEY (board, player));"
       "CREATE INDEX scores_rank ON scores (board, score DESC, reached);"
       "CREATE SEQUENCE scores_reached;"},
  };
  return kMigrations;
}

}  // namespace server
