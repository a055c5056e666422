#!/bin/bash
# Builds the fuzz targets (preset fuzz) and runs each of them, all at once, for the
# given number of seconds (default 60) on a copy of its seed corpus, with the
# malformed test fixtures as further seeds. Fails when any target finds anything; the
# input that did it is left in the build folder and named in the output.
#
#   scripts/fuzz.sh [seconds-per-target]
#   FUZZ_BUILD_DIR=build/my-fuzz scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_bitmap fuzz_wave fuzz_high_scores fuzz_native_files

declare -A seeds=(
  [fuzz_bitmap]=tests/fixtures/bitmaps
  [fuzz_wave]=tests/fixtures/waves
  [fuzz_high_scores]=
  [fuzz_native_files]=
)

pids=()
for target in "${!seeds[@]}"; do
  run="$build/fuzz-runs/$target"
  rm -rf "$run"
  mkdir -p "$run/findings"
  cp -r "fuzz/corpus/$target" "$run/corpus"
  # The corpus copy comes first: new inputs go there, the seed folders stay as they are.
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$run/findings/" "$run/corpus" ${seeds[$target]} \
    >"$run/log" 2>&1 &
  pids+=("$!:$target")
done

failed=0
for entry in "${pids[@]}"; do
  target=${entry#*:}
  run="$build/fuzz-runs/$target"
  if wait "${entry%%:*}"; then
    echo "$target: $(grep -m1 number_of_executed_units "$run/log" | awk '{print $2}') runs, nothing found"
  else
    failed=1
    echo "$target: FOUND A FAULT ($run/log)"
    tail -n 40 "$run/log"
    ls "$run/findings"
  fi
done
exit "$failed"
