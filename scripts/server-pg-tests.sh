#!/usr/bin/env bash
# Runs brickshot-server's endpoint tests, and the three-copy concurrency test, against a
# throwaway PostgreSQL cluster (scripts/pg-cluster.sh), then stops it. Expects a build in
# build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
source "$root/scripts/pg-cluster.sh"
trap pg_cluster_stop EXIT
pg_cluster_start
echo "server-pg-tests: PostgreSQL on 127.0.0.1:$PG_PORT"
export BRICKSHOT_SERVER_TEST_DATABASE="$PG_URL"
tests="$build/server/brickshot_server_tests"
if [[ $# -gt 0 ]]; then
  exec "$tests" --gtest_brief=1 "$@"
fi
# The concurrent first start needs the database still empty: it goes first.
"$tests" --gtest_brief=1 --gtest_filter='Migrations.*'
"$tests" --gtest_brief=1 --gtest_filter='-Migrations.*'
echo "server-pg-tests: every server test passed on PostgreSQL"
