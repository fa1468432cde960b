#!/usr/bin/env bash
# Configures and builds the sanitizer build into build-asan/ (or $BUILD_DIR): clang with
# AddressSanitizer + UndefinedBehaviorSanitizer, and in the same compile the tests, the game the
# soak plays and the libFuzzer targets (the libraries carry the fuzzer's coverage; only the fuzz
# targets link libFuzzer). Extra arguments go to CMake. BUILD_TARGETS="a b" builds only those;
# BUILD_JOBS limits the jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"
bash "$root/scripts/install-deps.sh"
# -O1 runs the tests and the soak two to four times faster than -O0 and hides no report; a
# report's stack needs only the line tables. Debug keeps the library's asserts on.
flags="-O1 -gline-tables-only"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DBRICKSHOT_SANITIZE=ON -DBRICKSHOT_FUZZ=ON -DBRICKSHOT_BENCH=OFF "$@" >/dev/null
targets=()
if [[ -n "${BUILD_TARGETS:-}" ]]; then read -r -a targets <<<"$BUILD_TARGETS"; fi
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
