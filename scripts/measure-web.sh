#!/usr/bin/env bash
# Measures the web page in headless Chromium beside its floors: the idle
# processor time beside a blank page, the start-up beside a bare page that
# draws one frame from WebAssembly (RUNS loads of each, default 9), the
# weight of the site and of korvel.html, and how soon a mouse move shows.
#   scripts/measure-web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
if ! [[ $runs =~ ^[1-9][0-9]{0,2}$ ]]; then
  echo "measure-web.sh: RUNS must be a number from 1 to 999, not '$runs'" >&2
  exit 2
fi
scripts/web.sh --build >/dev/null
exec /usr/bin/python3 tests/web/measure_web.py build/web "$runs"
