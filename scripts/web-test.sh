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
if [[ ! -x "$build/server/brickshot-server" ]]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" -j "${BUILD_JOBS:-4}" --target brickshot-server
fi
# Debian's python with its websocket client (a python of one's own may lack it).
/usr/bin/python3 "$root/tests/web/web_page_test.py" --server "$build/server/brickshot-server" \
  --web "$web" --samples "$root/server/samples" --out "$web/test"
