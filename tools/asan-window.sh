#!/usr/bin/env bash
# Runs the sanitizer build of the game in a real window (offscreen GL unless DISPLAY is set)
# with LeakSanitizer reporting only our own leaks: the GL driver, LLVM and SDL keep some
# allocations until the process ends, and tools/lsan-gl.supp names exactly those libraries.
#   tools/asan-window.sh --scene MatchScene --frames 120 --screenshot /tmp/match.png
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD:-build-asan}
if [ ! -x "$build/app/courthero" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCOURTHERO_SANITIZE=ON -DCOURTHERO_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target courthero
fi
if [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}; fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gl.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$build/app/courthero" "$@"
