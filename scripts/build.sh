#!/usr/bin/env bash
# Installs what is missing (the developers' packages; DEPS=player: only the player's), then
# configures and builds Brickshot into build/ (or $BUILD_DIR) with $BUILD_JOBS jobs (default: the
# number of cores). Extra arguments go to CMake; BUILD_TARGETS="a b" builds only those.
# Warnings are errors in every build the scripts make: Debian 12's compiler, which CI keeps
# quiet, gives none, and one set of flags lets play.sh and test.sh share build/ without either
# compiling the other's work again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [[ "${DEPS:-}" == player ]]; then
  bash "$root/scripts/install-deps.sh" --player
else
  bash "$root/scripts/install-deps.sh"
fi
cmake -S "$root" -B "$build" -G Ninja -DBRICKSHOT_WERROR=ON "$@" >/dev/null
targets=()
if [[ -n "${BUILD_TARGETS:-}" ]]; then read -r -a targets <<<"$BUILD_TARGETS"; fi
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
