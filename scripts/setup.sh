#!/usr/bin/env bash
# Installs the Debian packages a purpose needs: `setup.sh run`, `setup.sh package`
# (building the Debian package), `setup.sh web` (the web page) or `setup.sh test`.
# As root, missing packages are installed with apt-get; otherwise the script
# says which are missing and stops.
set -euo pipefail

purpose=${1:-run}
# python3 makes the manual pages from the README.
run_packages=(cmake g++ make pkg-config python3 libpng-dev libsdl2-dev libncurses-dev)
package_packages=("${run_packages[@]}" git build-essential dpkg-dev debhelper)
web_packages=("${run_packages[@]}" emscripten)
# The package's checks: lintian, the desktop entry's and the AppStream
# metadata's validators, and man for the manual pages' warnings.
test_packages=("${package_packages[@]}" lintian desktop-file-utils appstream man-db
  libgtest-dev libbenchmark-dev clang clang-format libclang-rt-14-dev valgrind xvfb xdotool x11-apps imagemagick openbox
  python3 python3-pil python3-pyte weston
  emscripten chromium chromium-driver python3-selenium)

case "$purpose" in
  run) wanted=("${run_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|package|web|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
    apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}"
  }
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
