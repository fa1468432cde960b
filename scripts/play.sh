#!/usr/bin/env bash
# Installs what is missing of the player's packages, builds the game and the server (a player's
# build, unless build/ is already a developer's, which holds them too), starts brickshot-server
# on loopback with a copy of the sample data (port 8642, or a free one when that is taken), then
# the game in a window; the server stops when the game exits. Without the server the game still
# starts and plays offline. Arguments go to brickshot. BRICKSHOT_CLOCK_FILE=FILE gives the server
# that clock file ("YYYY-MM-DD HH:MM:SS"), so the server's day can be moved while playing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
player=()
[[ -f "$build/CMakeCache.txt" ]] || player=(-DBRICKSHOT_PLAYER=ON)
DEPS=player BUILD_TARGETS="brickshot brickshot-server brickshot-samples" bash "$root/scripts/build.sh" "${player[@]}"

data="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-play-XXXXXX")"
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$data"
}
trap cleanup EXIT

# Starts the server on port $1; sets $port (empty when it did not start) and $server_pid.
start_server() {
  port=""
  local args=(--port "$1" --data "$data/server")
  [[ -n "${BRICKSHOT_CLOCK_FILE:-}" ]] && args+=(--clock-file "$BRICKSHOT_CLOCK_FILE")
  rm -f "$data/server.out"
  "$build/server/brickshot-server" "${args[@]}" >"$data/server.out" 2>>"$data/server.log" &
  server_pid=$!
  for _ in $(seq 50); do
    if line="$(head -n 1 "$data/server.out" 2>/dev/null)" && [[ "$line" == "listening on "* ]]; then
      port="${line##*:}"
      return
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

game_args=("$@")
mkdir -p "$data/server/images"
cp -r "$root/server/samples/." "$data/server/"
port=""
if "$build/server/brickshot-samples" "$data/server/images"; then
  start_server 8642
  [[ -z "$port" ]] && start_server 0
fi
if [[ -z "$port" ]]; then
  echo "play: brickshot-server did not start: playing without it" >&2
  cat "$data/server.log" >&2 2>/dev/null || true
else
  echo "play: brickshot-server on 127.0.0.1:$port, data in $data/server" >&2
  # The game's hosts name port 8642: point a copy of the settings at the one we got.
  if [[ "$port" != 8642 && " $* " != *" --settings "* ]]; then
    sed "s#http://127.0.0.1:8642#http://127.0.0.1:$port#g" "$root/assets/settings.json" >"$data/settings.json"
    game_args+=(--settings "$data/settings.json")
  fi
fi
"$build/brickshot" "${game_args[@]}"
