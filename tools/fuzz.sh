#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (address + undefined sanitizers) and runs each
# for SECONDS (default 60), FUZZ_JOBS targets at a time (default 4). Inputs found along the way
# grow a working corpus in build-fuzz/corpus/<name> (seeded from fuzz/corpus/<name>); a crash lands
# in build-fuzz/findings/<name>/ and should be copied to fuzz/crashes/<name>/ once fixed, where
# the test suite replays it. Prints executions and findings per target.
#   tools/fuzz.sh 600            every target for ten minutes
#   FUZZ_TARGETS="json png" tools/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${FUZZ_JOBS:-4}
bash tools/setup.sh

build=build-fuzz  # the fuzz preset's folder
cmake --preset fuzz >/dev/null
targets=${FUZZ_TARGETS:-$(ls fuzz/fuzz_*.cpp | sed 's|fuzz/fuzz_||; s|\.cpp$||')}
cmake --build "$build" -j "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

run_one() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/fuzz-$name.log"
  mkdir -p "$corpus" "$findings"
  cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  # A finding stops that target's run; the others go on.
  "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  printf '%-8s %12s executions  %s findings  (log %s)\n' "$name" "${execs:-0}" \
    "$(find "$findings" -type f | wc -l)" "$log"
}

pids=()
for t in $targets; do
  run_one "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
wait "${pids[@]}"
