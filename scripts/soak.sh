#!/usr/bin/env bash
# Soak: the autoplay bot plays a sample of the shipped levels with several seeds under
# AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer. Any sanitizer report, a crash,
# a non-zero exit, a run over its time or a result line missing fails.
#   BUILD_DIR    sanitizer build to use (default build-asan/, made by scripts/build-sanitized.sh
#                when missing)
#   SOAK_SEEDS   seeds per level (default "1 2")
#   SOAK_LEVELS  levels to play (default: 1-30 and the generated ones of
#                tools/levels/ci-sample.txt; "all" for every shipped level)
#   SOAK_BOT     the autoplay bot (default casual: the same code as the strong one, a fifth of
#                the trial shots)
#   SOAK_TIMEOUT seconds one game may take (default 300)
#   SOAK_JOBS    games at once (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"
seeds="${SOAK_SEEDS:-1 2}"
timeout_s="${SOAK_TIMEOUT:-300}"
jobs="${SOAK_JOBS:-$(nproc)}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  BUILD_DIR="$build" BUILD_TARGETS=brickshot bash "$root/scripts/build-sanitized.sh"
elif ! grep -q "^BRICKSHOT_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then
  echo "soak: $build is not a sanitizer build (configure it with -DBRICKSHOT_SANITIZE=ON)" >&2
  exit 1
else
  cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target brickshot
fi

bot="${SOAK_BOT:-casual}"
levels="${SOAK_LEVELS:-}"
if [[ -z "$levels" ]]; then
  levels="$(seq 1 30 | tr '\n' ' ') $(grep -v '^#' "$root/tools/levels/ci-sample.txt")"
elif [[ "$levels" == all ]]; then
  levels="$(find "$root/assets/levels" -maxdepth 1 -name 'mapdata*' -printf '%f\n' | sed 's/mapdata//' | sort -n | tr '\n' ' ')"
fi

out="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-soak.XXXXXX")"
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export BRICKSHOT_BIN="$build/brickshot" SOAK_BOT="$bot" SOAK_OUT="$out" SOAK_TIMEOUT_S="$timeout_s"

# One game: its own data folder, its result line in <out>/<level>-<seed>.json, its log beside.
play() {
  local level="$1" seed="$2" name="$SOAK_OUT/$1-$2"
  local rc=0
  timeout "$SOAK_TIMEOUT_S" "$BRICKSHOT_BIN" --headless --autoplay --bot "$SOAK_BOT" --level "$level" --seed "$seed" \
    --data-dir "$name.data" >"$name.json" 2>"$name.log" || rc=$?
  echo "$rc" >"$name.rc"
}
export -f play

start=$(date +%s)
for level in $levels; do
  for seed in $seeds; do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

failed=0
for level in $levels; do
  for seed in $seeds; do
    name="$out/$level-$seed"
    rc="$(cat "$name.rc")"
    why=""
    if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer)" "$name.log"; then
      why="sanitizer report"
    elif [[ "$rc" == 124 ]]; then
      why="still running after ${timeout_s}s"
    elif [[ "$rc" != 0 ]]; then
      why="exit $rc"
    elif ! grep -q '"result":' "$name.json"; then
      why="no result line"
    fi
    if [[ -n "$why" ]]; then
      failed=1
      echo "FAIL level $level seed $seed: $why"
      grep -E "ERROR:|runtime error:|SUMMARY:|#[0-9]+ " "$name.log" | head -n 40 || true
    else
      echo "ok   level $level seed $seed: $(cat "$name.json")"
    fi
  done
done
echo "soak: $(($(date +%s) - start))s"
if ((failed)); then
  echo "soak: failed" >&2
  exit 1
fi
echo "soak: every game ran clean"
