#!/usr/bin/env bash
# Sets up what is missing, checks the layout of the code, builds everything
# and runs every test: the optimised build, then the whole suite again under
# the sanitizers, then the package's checks, then a minute of fuzzing for
# each file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)

echo "== formatting"
scripts/check-format.sh

# Warnings fail these builds; the check preset keeps that out of the everyday
# build/default.
for preset in check sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" -DKORVEL_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j"$jobs" -LE e2e
  # The real window in an X server: a test that loses a race with the
  # server's timing gets one more try.
  echo "== $preset window tests"
  ctest --preset "$preset" -j"$jobs" -L e2e --repeat until-pass:2
done

# What a player gets: the run targets without the test packages, and the
# Debian package checked and compared with the build.
scripts/package-checks.sh

# The web page, on the check build's data files and tools: korvel-sim built
# to WebAssembly against the native one, and the page in headless Chromium.
echo "== web build and tests"
KORVEL_NATIVE_DIR=build/check scripts/web.sh --build
# The page in a real browser: a test that loses a race with its timing gets
# one more try, as the window tests do.
ctest --preset web -j"$jobs" --repeat until-pass:2

echo "== fuzzing"
scripts/fuzz.sh "${KORVEL_FUZZ_SECONDS:-60}"
