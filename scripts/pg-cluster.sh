#!/usr/bin/env bash
# Sourced by the server's PostgreSQL scripts: a throwaway PostgreSQL cluster in a temporary
# folder, on a free loopback port, run as an unprivileged user (the "postgres" account when we
# are root, else ourselves). No fsync: it holds test data only.
#   pg_cluster_start   sets PG_URL (postgresql://brickshot@127.0.0.1:PORT/brickshot)
#   pg_cluster_stop    stops it and removes the folder (safe to call twice)

pg_cluster_start() {
  local bin
  bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
    echo "pg-cluster: PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
    return 1
  fi
  PG_BIN="$bin"
  PG_DIR="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-pg-XXXXXX")"
  PG_AS=()
  if [[ "$(id -u)" -eq 0 ]]; then
    chown postgres "$PG_DIR"
    PG_AS=(runuser -u postgres --)
  fi
  "${PG_AS[@]}" "$PG_BIN/initdb" -D "$PG_DIR/data" -U brickshot -A trust --no-sync -E UTF8 >"$PG_DIR/initdb.log" 2>&1 || {
    cat "$PG_DIR/initdb.log" >&2
    return 1
  }
  local port tries=0
  while :; do
    port=$((20000 + RANDOM % 30000))
    if "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -w -t 30 -l "$PG_DIR/server.log" \
      -o "-p $port -k $PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c max_connections=300" \
      start >/dev/null 2>&1; then
      break
    fi
    tries=$((tries + 1))
    if ((tries >= 5)); then
      echo "pg-cluster: PostgreSQL did not start" >&2
      cat "$PG_DIR/server.log" >&2
      return 1
    fi
  done
  PG_PORT="$port"
  "${PG_AS[@]}" "$PG_BIN/createdb" -h 127.0.0.1 -p "$PG_PORT" -U brickshot brickshot
  PG_URL="postgresql://brickshot@127.0.0.1:$PG_PORT/brickshot"
}

pg_cluster_stop() {
  if [[ -n "${PG_DIR:-}" && -d "$PG_DIR" ]]; then
    "${PG_AS[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$PG_DIR"
  fi
  PG_DIR=""
}
