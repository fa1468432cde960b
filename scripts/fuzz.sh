#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer, by
# scripts/build-sanitized.sh) into build-fuzz/ (or $BUILD_DIR: an existing build made with
# -DBRICKSHOT_FUZZ=ON, such as CI's build-asan/, is reused as it is) and runs each for
# FUZZ_SECONDS (default 30) from its seed corpus fuzz/corpus/<target>/, FUZZ_JOBS targets at once
# (default: the number of cores; each uses one). A crash, a sanitizer report, a leak or a hang
# fails; the input that did it is kept in <build>/findings/ with the line that replays it.
#   FUZZ_TARGETS="fuzz_store fuzz_driver"  runs only those; BUILD_JOBS limits the build's jobs.
# A target with fuzz/<target>.seconds runs at most that long (cheap targets keep CI short).
# The seed corpora are only read; what a run learns stays in <build>/fuzz-work/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"

bash "$root/scripts/install-deps.sh"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is needed (libFuzzer)" >&2
  exit 1
fi

targets=()
if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  for f in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

if [[ -f "$build/CMakeCache.txt" ]] && grep -q "^BRICKSHOT_FUZZ:BOOL=ON" "$build/CMakeCache.txt"; then
  cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
else
  # Alone, only what the targets need: no tests.
  BUILD_DIR="$build" BUILD_TARGETS="${targets[*]}" bash "$root/scripts/build-sanitized.sh" -DBRICKSHOT_TESTS=OFF
fi

# Many small files are written and removed per input: a RAM disk keeps that fast.
scratch="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then scratch=/dev/shm; fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

mkdir -p "$build/findings"
# One target: its log in <build>/fuzz-work/<target>/log, its exit status beside it.
fuzz_one() {
  local t="$1" work="$build/fuzz-work/$1" budget="$seconds" rc=0
  rm -rf "$work"
  mkdir -p "$work/corpus"
  if [[ -f "$root/fuzz/$t.seconds" ]]; then
    local own
    own="$(tr -dc 0-9 <"$root/fuzz/$t.seconds")"
    [[ -n "$own" && "$own" -lt "$budget" ]] && budget="$own"
  fi
  local args=(-max_total_time="$budget" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
              -artifact_prefix="$build/findings/$t-")
  [[ -f "$root/fuzz/$t.dict" ]] && args+=(-dict="$root/fuzz/$t.dict")
  echo "== $t for ${budget}s"
  TMPDIR="$scratch" "$build/$t" "${args[@]}" "$work/corpus" "$root/fuzz/corpus/$t" >"$work/log" 2>&1 || rc=$?
  echo "$rc" >"$work/rc"
}

jobs="${FUZZ_JOBS:-$(nproc)}"
running=0
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

failed=()
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  if [[ "$(cat "$work/rc" 2>/dev/null)" == 0 ]]; then
    echo "$t: $(grep -E "^Done" "$work/log" || true)"
  else
    failed+=("$t")
    tail -n 60 "$work/log"
    echo "fuzz: $t failed; replay with: $build/$t $(grep -o "Test unit written to .*" "$work/log" | sed 's/Test unit written to //' | tail -1)"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran clean (up to ${seconds}s each)"
