#!/usr/bin/env bash
# The program as a web page:
#   scripts/web.sh [--port N]  builds it and serves the site at http://127.0.0.1:8080/ (or port N)
#   scripts/web.sh --build     only builds it
# It builds build/web/site (index.html and its files, for any static web
# host) and build/web/korvel.html (everything in one file, which opens from
# the disk). The web build takes the data files and the font compiler from a
# native build, made here first: build/default, or the folder that
# KORVEL_NATIVE_DIR names (configured already, as the test command's
# build/check is).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }  # the comment above
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift ;;
    --port=*) port=${1#--port=} ;;
    -h | --help) usage; exit 0 ;;
    *) echo "web.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

scripts/setup.sh web
jobs=$(nproc)

native=${KORVEL_NATIVE_DIR:-build/default}
if [ -z "${KORVEL_NATIVE_DIR:-}" ] && [ ! -f build/default/Makefile ] && [ ! -f build/default/build.ninja ]; then
  cmake --preset default >/dev/null
fi
echo "== the native build's data files and tools ($native)"
cmake --build "$native" -j"$jobs" --target fontc korvel-sim korvel_data
echo "== the web page"
cmake --preset web -DKORVEL_NATIVE_DIR="$(realpath "$native")" >/dev/null
cmake --build --preset web -j"$jobs"
echo "The web page is in $(realpath build/web/site) (for any static web host),"
echo "and in one file, $(realpath build/web/korvel.html), which opens from the disk."

if [ "$serve" = 1 ]; then
  echo "Serving the site at http://127.0.0.1:$port/ (Ctrl+C ends it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
