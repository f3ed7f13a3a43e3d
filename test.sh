#!/usr/bin/env bash
# Sets up the machine, builds the game twice (normal, and with address + undefined-behaviour
# sanitizers) and runs the whole test suite in both. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/setup.sh
# A formatting difference fails at once, before anything is built.
bash tools/check-format.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Both builds merge each folder's sources into batches (see CMakeLists.txt), which halves the
# compiling that is nearly all of this run, whatever an existing build folder was configured with.
build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$1" -DCOURTHERO_UNITY_BUILD=ON "${@:2}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== normal build =="
build_and_test build RelWithDebInfo
echo "== sanitizer build (address, undefined) =="
# The GPU driver and the sound library keep some allocations for the life of the process; leaks
# in our own code are still reported by the dedicated checks in the sanitizer run.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  build_and_test build-asan Debug -DCOURTHERO_SANITIZE=ON -DCOURTHERO_BENCH=OFF
echo "All tests passed in both builds."
