#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. Arguments go to brickshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/brickshot" "$@"
