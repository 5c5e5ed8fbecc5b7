#!/usr/bin/env bash
# The long random-input soak: scripts/soak.sh [STEPS, default 1000000] [SEED, default 1].
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target korvel_soak korvel_data
time build/default/tests/korvel_soak "${1:-1000000}" "${2:-1}" build/default/game
