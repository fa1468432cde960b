#!/usr/bin/env bash
# The strong bot, seed 1, no continues, must win every generated level of the CI sample
# (tools/levels/ci-sample.txt) on the release build: a quick guard on the generator and the
# curve; the full check is tools/levels/balance.py.
#   BUILD_DIR  build to use (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-strong.XXXXXX")"
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BIN="$build/brickshot" OUT="$out"
grep -v '^#' "$root/tools/levels/ci-sample.txt" | tr ' ' '\n' | grep . |
  xargs -P "$(nproc)" -I{} bash -c 'timeout 300 "$BIN" --headless --offline --autoplay --level {} --seed 1 \
    --continues 0 --data-dir "$OUT/{}.data" >"$OUT/{}.json" 2>/dev/null || true'
failed=0
for level in $(grep -v '^#' "$root/tools/levels/ci-sample.txt"); do
  if grep -q '"result":"won"' "$out/$level.json"; then
    echo "ok   level $level: $(cat "$out/$level.json")"
  else
    echo "FAIL level $level: $(cat "$out/$level.json" 2>/dev/null || echo 'no result')"
    failed=1
  fi
done
exit "$failed"
