#!/usr/bin/env bash
# Bounded loopback load test of brickshot-server: 10,000 requests of each kind (/datetime.php,
# score posts, board reads) from 16 keep-alive clients per copy, against one copy on SQLite, one
# copy on PostgreSQL and three copies on one PostgreSQL (a throwaway cluster, scripts/pg-cluster.sh).
# Prints one line per setup and kind: requests per second and p50 / p99 latency. Every server
# it starts listens on 127.0.0.1 and is stopped at the end.
#   REQUESTS=N CLIENTS=C  change the load;  SETUPS="sqlite-1 pg-1 pg-3"  picks the setups.
#   BOARD_PLAYERS=K  board reads on a board of K players (made first, from all clients at once),
#                    for any player, the 100 best and the 100 last (default 100 players, any).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
requests="${REQUESTS:-10000}"
clients="${CLIENTS:-16}"
bash "$root/scripts/build.sh" >/dev/null

setups="${SETUPS:-sqlite-1 pg-1 pg-3}"
source "$root/scripts/pg-cluster.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-load-XXXXXX")"
pids=()
stop_copies() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
  urls=()
}
cleanup() {
  stop_copies
  pg_cluster_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Starts one copy with the given extra arguments; appends its address to $urls.
urls=()
start_copy() {
  local out="$work/out.${#pids[@]}"
  "$build/server/brickshot-server" --port 0 --data "$work/data" --threads "$clients" \
    --player-rate 0 --post-rate 0 "$@" >"$out" 2>>"$work/log" &
  pids+=($!)
  for _ in $(seq 100); do
    if line="$(head -n 1 "$out" 2>/dev/null)" && [[ "$line" == "listening on "* ]]; then
      urls+=("http://${line#listening on }")
      return
    fi
    sleep 0.05
  done
  echo "server-load: a copy did not start" >&2
  cat "$work/log" >&2
  exit 1
}

run_kinds() {
  local label="$1" args=()
  for url in "${urls[@]}"; do args+=(--url "$url"); done
  for kind in datetime score; do
    printf '%-10s ' "$label"
    "$build/server/brickshot-load" "${args[@]}" --kind "$kind" --requests "$requests" \
      --clients $((clients * ${#urls[@]})) --board "load-$label-$kind-$$"
  done
  local picks=any
  [[ -n "${BOARD_PLAYERS:-}" ]] && picks="any top bottom"
  for pick in $picks; do
    printf '%-10s ' "$label"
    "$build/server/brickshot-load" "${args[@]}" --kind board --requests "$requests" \
      --clients $((clients * ${#urls[@]})) --board "load-$label-board-$$" --players "${BOARD_PLAYERS:-100}" \
      --players-file "$work/players-$label" --pick "$pick"
  done
}

# Every board the runs post to, declared with room for the load client's scores.
mkdir -p "$work/data"
{
  printf '{'
  sep=""
  for setup in $setups; do
    for kind in score board; do
      printf '%s"load-%s-%s-%s": {"max": 1000000}' "$sep" "$setup" "$kind" "$$"
      sep=", "
    done
  done
  printf '}\n'
} >"$work/data/boards.json"

for setup in $setups; do
  case "$setup" in
    sqlite-1) start_copy ;;
    pg-*)
      [[ -n "${PG_URL:-}" ]] || pg_cluster_start
      for _ in $(seq "${setup#pg-}"); do start_copy --database "$PG_URL"; done
      ;;
    *) echo "server-load: unknown setup $setup" >&2; exit 2 ;;
  esac
  run_kinds "$setup"
  stop_copies
done
