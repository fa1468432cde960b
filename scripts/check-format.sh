#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it with the repo's
# .clang-format, and names the files. To fix them: the same command with --fix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
if ! "$format" --version | grep -q "version 14\."; then
  echo "check-format: clang-format 14 is needed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files '*.cpp' '*.cc' '*.h' '*.hpp')
if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P 4 -n 50 "$format" -i
  exit 0
fi
# One run over many files at a time; it names each file that differs in its warnings.
report="$(printf '%s\0' "${files[@]}" | xargs -0 -P 4 -n 100 "$format" --dry-run -Werror 2>&1 >/dev/null || true)"
mapfile -t differ < <(grep -oE '^[^:]+\.(cpp|cc|h|hpp):[0-9]+:[0-9]+: (error|warning)' <<<"$report" | cut -d: -f1 | sort -u)
if ((${#differ[@]})); then
  printf 'check-format: not formatted: %s\n' "${differ[@]}" >&2
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
elif [[ -n "${report//[[:space:]]/}" ]]; then
  echo "$report" >&2  # clang-format itself failed
  exit 1
fi
echo "check-format: every tracked C++ file is formatted"
