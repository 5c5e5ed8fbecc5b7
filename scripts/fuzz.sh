#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan+UBSan) and runs each one for a
# bounded time: scripts/fuzz.sh [SECONDS per target, default 60].
# New inputs go to build/fuzz/corpus/<target>; a crash, or an input that runs
# longer than 10 s, leaves its input in build/fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
# Only the fuzz targets: they need none of the data files the whole build makes.
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_pcx fuzz_font fuzz_script fuzz_settings

root=$(pwd)
mkdir -p build/fuzz/findings
for target in pcx font script settings; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  cp -n fuzz/corpus/$target/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$target for ${seconds}s"
  (cd build/fuzz/findings && "$root/build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
     -print_final_stats=1 -artifact_prefix="$root/build/fuzz/findings/$target-" "$root/$corpus" 2>&1 |
     grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done|==[0-9]+==ERROR|SUMMARY)' || true)
  if ls build/fuzz/findings/"$target"-* >/dev/null 2>&1; then
    echo "fuzz_$target found a failing input: $(ls build/fuzz/findings/"$target"-*)" >&2
    exit 1
  fi
done
