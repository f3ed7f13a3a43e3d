#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from .clang-format, and prints how to fix it.
# With --fix it formats them instead. Only files git knows are looked at, so build folders and
# downloaded packages never count.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (tools/setup.sh installs it)" >&2
  exit 1
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -v '^fuzz/corpus/')
if [ "$fix" -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format per batch of files; its complaints name the file first ("FILE:LINE:COL: error").
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 64 -P "$(nproc 2>/dev/null || echo 2)" clang-format --dry-run -Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "fix with: tools/check-format.sh --fix   (or clang-format -i FILE)" >&2
  exit 1
fi
