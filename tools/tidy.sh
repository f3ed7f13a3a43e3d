#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the tree, on the dev
# preset's compile commands (one entry per file). Exits non-zero when anything is found.
#   tools/tidy.sh                    the whole tree
#   tools/tidy.sh engine/Log.cpp     some files
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tidy
cmake --preset dev >/dev/null
# The storage sources include headers that protoc writes at build time.
cmake --build --preset dev --target ch_storage >/dev/null
if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files -- '*.cpp' | grep -v '^fuzz/corpus/')
else
  files=("$@")
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p build-dev -j "$(nproc 2>/dev/null || echo 2)" -quiet "${files[@]/#/$PWD/}" >"$log" 2>&1 || true
if grep -E 'warning:|error:' "$log"; then
  echo "tidy: findings above (checks and why some are left out: .clang-tidy)" >&2
  exit 1
fi
echo "tidy: clean (${#files[@]} files)"
