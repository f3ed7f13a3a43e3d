#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds the game twice (the normal build with GCC,
# and with address + undefined-behaviour sanitizers with clang) and runs the whole test suite in
# both. Exits non-zero on any failure; prints the time of each phase at the end.
set -euo pipefail
cd "$(dirname "$0")"

now_ms() { date +%s%3N; }
seconds_since() { local ms=$(($(now_ms) - $1)); printf '%d.%d s' $((ms / 1000)) $((ms % 1000 / 100)); }
start=$(now_ms)
phases=()
# Runs "$@" as the phase named $1 and remembers how long it took.
phase() {
  local name=$1 from
  shift
  from=$(now_ms)
  "$@"
  phases+=("$(printf '%-20s %8s' "$name" "$(seconds_since "$from")")")
}

phase "set-up" bash tools/setup.sh
# A formatting difference fails at once, before anything is built.
phase "formatting check" bash tools/check-format.sh
jobs=$(nproc 2>/dev/null || echo 2)
# The online matches mostly wait on the clock, so twice as many tests as cores run at once.
test_jobs=$((jobs * 2))

# The presets (CMakePresets.json) merge each folder's sources into batches, whatever an existing
# build folder was configured with: that halves the compiling, which is nearly all of this run.
build_and_test() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  phase "$preset build" cmake --build --preset "$preset" -j "$jobs"
  phase "$preset tests" ctest --preset "$preset" -j "$test_jobs"
}

echo "== normal build =="
build_and_test default
echo "== sanitizer build (address, undefined; clang) =="
# The GPU driver and the sound library keep some allocations for the life of the process; the
# windowed tests suppress exactly those (tools/lsan-gl.supp), so leaks of our own still fail.
build_and_test asan
printf '%s\n' "${phases[@]}" "$(printf '%-20s %8s' total "$(seconds_since "$start")")"
echo "All tests passed in both builds."
