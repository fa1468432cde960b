#!/usr/bin/env bash
# The browser build's check: builds it (scripts/build-web.sh, libraries from its cache), then
# loads the page from brickshot-server --web in headless Chromium and plays it
# (tests/web/web_page_test.py). Uses the desktop build's server (BUILD_DIR, default build/),
# building it when missing. Screenshots and the page's console go to build-web/test/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
web="${WEB_BUILD_DIR:-$root/build-web}"

bash "$root/scripts/build-web.sh"
if [[ ! -x "$build/server/brickshot-server" || ! -x "$build/server/brickshot-samples" ]]; then
  BUILD_TARGETS="brickshot-server brickshot-samples" bash "$root/scripts/build.sh" -DBRICKSHOT_PLAYER=OFF
fi
# The server's sample data with its pictures, as play-web.sh serves it.
samples="$(mktemp -d "${TMPDIR:-/tmp}/bs-web-samples-XXXXXX")"
trap 'rm -rf "$samples"' EXIT
cp -r "$root/server/samples/." "$samples/"
mkdir -p "$samples/images"
"$build/server/brickshot-samples" "$samples/images"
# Debian's python with its websocket client (a python of one's own may lack it).
/usr/bin/python3 "$root/tests/web/web_page_test.py" --server "$build/server/brickshot-server" \
  --web "$web" --samples "$samples" --out "$web/test"
