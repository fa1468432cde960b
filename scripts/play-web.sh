#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and the server, starts brickshot-server on
# loopback with a copy of the sample data, serving the page under /play/ (port 8642, or a free
# one when that is taken), and prints the address to open. Ctrl-C stops the server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
web="${WEB_BUILD_DIR:-$root/build-web}"

bash "$root/scripts/build-web.sh"
# The server as play.sh builds it: a player's build, unless build/ is already a developer's.
player=()
[[ -f "$build/CMakeCache.txt" ]] || player=(-DBRICKSHOT_PLAYER=ON)
DEPS=player BUILD_TARGETS="brickshot-server brickshot-samples" bash "$root/scripts/build.sh" "${player[@]}" >/dev/null

data="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-play-web-XXXXXX")"
trap 'rm -rf "$data"' EXIT
cp -r "$root/server/samples/." "$data/"
mkdir -p "$data/images"
"$build/server/brickshot-samples" "$data/images" || echo "(no sample pictures: the feed shows none)"

serve() {
  "$build/server/brickshot-server" --port "$1" --data "$data" --web "$web" 2>>"$data/server.log" |
    while IFS= read -r line; do
      if [[ "$line" == "listening on "* ]]; then
        echo "Brickshot in the browser: open http://${line#listening on }/play/  (Ctrl-C stops the server)"
      else
        echo "$line"
      fi
    done
}
serve 8642 || serve 0
