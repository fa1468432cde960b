#!/usr/bin/env bash
# Installs what is missing, builds everything (a player's build/ from play.sh gains the tests and
# tools; nothing built is built again), and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" -DBRICKSHOT_PLAYER=OFF
cd "${BUILD_DIR:-$root/build}"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "${BUILD_JOBS:-$(nproc)}"
