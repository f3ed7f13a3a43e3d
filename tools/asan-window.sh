#!/usr/bin/env bash
# Runs the sanitizer build of the game in a real window (offscreen GL unless DISPLAY is set)
# with LeakSanitizer reporting only our own leaks: the GL driver, LLVM and SDL keep some
# allocations until the process ends, and tools/lsan-gl.supp names exactly those libraries.
#   tools/asan-window.sh --scene MatchScene --frames 120 --screenshot /tmp/match.png
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD:-build-asan}
if [ ! -x "$build/app/courthero" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$(nproc 2>/dev/null || echo 2)" --target courthero
fi
if [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}; fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-gl.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The GL loader unloads the driver before the leak check runs; its allocations then come from an
# "unknown module" no suppression can name. Loading the driver up front (after the sanitizer
# runtime, which must come first) keeps it mapped, so its frames stay named.
# (GCC's runtime is a shared library that must be loaded first; clang, the asan preset's
# compiler, links its runtime into the program.)
preload=""
if ldd "$build/app/courthero" | grep -q 'libasan\.so'; then preload=$(gcc -print-file-name=libasan.so); fi
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
           /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0; do
  [ -e "$lib" ] && preload="$preload $lib"
done
export LD_PRELOAD="${preload# }${LD_PRELOAD:+ $LD_PRELOAD}"
exec "$build/app/courthero" "$@"
