#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $BUILD_DIR) and runs each for FUZZ_SECONDS (default 30) from its seed corpus
# fuzz/corpus/<target>/. A crash, a sanitizer report, a leak or a hang fails; the input that
# did it is kept in <build>/findings/ with the line that replays it.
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

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRICKSHOT_FUZZ=ON -DBRICKSHOT_TESTS=OFF -DBRICKSHOT_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"

# Many small files are written and removed per input: a RAM disk keeps that fast.
scratch="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then scratch=/dev/shm; fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  budget="$seconds"
  if [[ -f "$root/fuzz/$t.seconds" ]]; then
    own="$(tr -dc 0-9 <"$root/fuzz/$t.seconds")"
    [[ -n "$own" && "$own" -lt "$budget" ]] && budget="$own"
  fi
  args=(-max_total_time="$budget" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
        -artifact_prefix="$build/findings/$t-")
  [[ -f "$root/fuzz/$t.dict" ]] && args+=(-dict="$root/fuzz/$t.dict")
  echo "== $t for ${budget}s"
  if TMPDIR="$scratch" "$build/$t" "${args[@]}" "$work/corpus" "$root/fuzz/corpus/$t" >"$work/log" 2>&1; then
    grep -E "^Done" "$work/log" || true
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
