#!/usr/bin/env bash
# Sets up what is missing, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
# Once configured, the build folder keeps itself up to date: the build step
# configures again when a CMakeLists.txt changes.
if [ ! -f build/default/Makefile ] && [ ! -f build/default/build.ninja ]; then
  cmake --preset default >/dev/null
fi
# Only what the run needs (the program, the scripted PC, the data files), not the tests.
cmake --build --preset default -j"$(nproc)" --target korvel_run

build=build/default
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The program looks up its data files in the current directory.
  cd "$build/game"
  exec ../src/korvel
fi

# Without a display, a short tour on the scripted PC keeps the screens it
# passes as PNG files.
echo "There is no display (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot open."
echo "Running a short tour on the scripted PC instead."
tour=$build/tour
rm -rf "$tour"
mkdir -p "$tour"
(cd "$build/game" && ../src/korvel-sim ../../../data/tour.sim "../tour") || status=$?
echo
echo "The tour's screens are in $(realpath "$tour"):"
ls "$tour"
exit "${status:-0}"
