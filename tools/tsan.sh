#!/usr/bin/env bash
# Builds the game with the thread sanitizer (the tsan preset: clang, build-tsan) and runs the
# suites that start threads (ctest label "threads": the sound device, the log, web requests, the
# room client, the lobby and channel on it, and whole online matches, whose programs are built
# with the sanitizer too). Any report fails the run; nothing of ours is suppressed.
#
# Not part of ./test.sh, which it would lengthen by a third build: run it after changing code
# that a worker thread reaches (engine/net, engine/web, engine/audio, engine/Log) or what it
# shares with the main thread, and before merging such a change.
#   tools/tsan.sh                 every threaded suite
#   tools/tsan.sh -R engine_net   extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${TSAN_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -L 'threads|online' -j "$jobs" "$@"
