#!/usr/bin/env bash
# Sets up what is missing, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"

build=build/default
# Until the program has its own window this runs a short tour on the scripted
# PC and keeps the screens it passes as PNG files.
tour=$build/tour
rm -rf "$tour"
mkdir -p "$tour"
(cd "$build/game" && ../src/korvel-sim ../../../data/tour.sim "../tour") || status=$?
echo
echo "The tour's screens are in $(realpath "$tour"):"
ls "$tour"
exit "${status:-0}"
