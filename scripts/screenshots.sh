#!/usr/bin/env bash
# Makes the README's screenshots with korvel-sim, into docs/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target korvel-sim korvel_data
out=$(pwd)/docs/screenshots
mkdir -p "$out"
(cd build/default/game && ../src/korvel-sim ../../../data/screenshots.sim "$out" > "$out/output.txt")
rm -f "$out/events.jsonl"
echo "Screenshots are in $out"
