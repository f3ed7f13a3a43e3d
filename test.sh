#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds the game twice (the normal build with GCC,
# and with address + undefined-behaviour sanitizers with clang, side by side) and runs the whole
# test suite in both. Exits non-zero on any failure; prints the time of each phase at the end.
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
cmake --preset default >/dev/null
cmake --preset asan >/dev/null

# The sanitizer build compiles at the lowest priority beside the normal build and its tests: it
# takes only the processor time they leave (the online matches mostly wait on the clock), and
# they never wait for it. Its lines go to a log, shown if it fails. It gets a process group of its
# own (job control), so stopping this run stops its compilers too, but stays in this session: the
# kernel shares the processor fairly between sessions, whatever their priority.
asan_log=build-asan/build.log
asan_from=$(now_ms)
set -m
nice -n 19 cmake --build --preset asan -j "$jobs" >"$asan_log" 2>&1 &
asan_pid=$!
set +m
trap 'kill -- -"$asan_pid" 2>/dev/null || true' EXIT
wait_for_asan() {
  if ! wait "$asan_pid"; then
    tail -n 60 "$asan_log" >&2
    echo "test.sh: the sanitizer build failed (whole log: $asan_log)" >&2
    return 1
  fi
  grep -E 'warning:|error:' "$asan_log" || true
}

echo "== normal build (GCC), the sanitizer build (clang) beside it =="
phase "default build" cmake --build --preset default -j "$jobs"
echo "== normal tests =="
phase "default tests" ctest --preset default -j "$test_jobs"
echo "== sanitizer build (address, undefined) =="
phase "asan build, rest" wait_for_asan
phases+=("$(printf '%-20s %8s' "asan build, all" "$(seconds_since "$asan_from")")")
echo "== sanitizer tests =="
# The GPU driver and the sound library keep some allocations for the life of the process; the
# windowed tests suppress exactly those (tools/lsan-gl.supp), so leaks of our own still fail.
phase "asan tests" ctest --preset asan -j "$test_jobs"
printf '%s\n' "${phases[@]}" "$(printf '%-20s %8s' total "$(seconds_since "$start")")"
echo "All tests passed in both builds."
