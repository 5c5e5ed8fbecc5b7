#!/usr/bin/env bash
# Benchmarks: the kit's hot paths (Google Benchmark), our PCX decoding against
# an independent decoder (Pillow) on the same pictures, and a whole tour on
# the scripted PC from power-on to the goodbye.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
# bench depends on korvel_data, which the tour needs too.
cmake --build --preset default -j"$(nproc)" --target bench korvel-sim
build=build/default

echo "== hot paths (the median of 10 repetitions: a busy machine spoils few of them)"
$build/bench/bench --benchmark_min_time=0.05 --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_filter=. 2>&1 | grep -E '^(Benchmark|-|.*_median)'

echo "== PCX decoding: ours against Pillow"
/usr/bin/python3 scripts/compare_pcx_decoders.py "$build/bench/bench" "$build"/game/*.PCX

echo "== a whole tour on the scripted PC"
out=$(mktemp -d)
best=""
for i in 1 2 3 4 5; do
  start=$(date +%s%N)
  (cd $build/game && ../src/korvel-sim ../../../data/tour.sim "$out" >/dev/null)
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
rm -rf "$out"
echo "tour from power-on to the goodbye: best of 5 runs ${best} ms wall"
