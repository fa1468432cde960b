#!/usr/bin/env bash
# Configures and builds Brickshot into build/ (or $BUILD_DIR) with $BUILD_JOBS jobs (default: the
# number of cores). Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}"
