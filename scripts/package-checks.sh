#!/usr/bin/env bash
# The checks of what a player gets: the run targets build without the test
# packages; the Debian package passes lintian, its desktop entry, AppStream
# metadata and manual pages are valid (the pages as the sources make them),
# and its korvel-sim, unpacked, shows the same screens as the build's on the
# same tour.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

echo "== a build without GoogleTest"
# As on a machine with only the run packages: the configure step says the
# tests are left out, and the run targets build.
scratch=build/no-tests
rm -rf "$scratch"
cmake -S . -B "$scratch" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch.log" 2>&1 || { cat "$scratch.log"; exit 1; }
grep -Fx "The tests are left out, for want of GoogleTest (scripts/setup.sh test installs them)." "$scratch.log"
cmake --build "$scratch" -j"$jobs" --target korvel_run >/dev/null

echo "== the Debian package"
deb=$(scripts/package.sh | tail -n 1)
echo "$deb"
changes=${deb%.deb}.changes
lintian --fail-on error,warning --display-info "$changes"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree/root"
usr=$tree/root/usr
desktop-file-validate "$usr/share/applications/korvel.desktop"
appstreamcli validate --no-net --strict "$usr"/share/metainfo/*.metainfo.xml
# The whole tree as well: the metadata's desktop entry is the one installed.
appstreamcli validate-tree --no-net --strict "$tree/root"
for page in "$usr"/share/man/man6/*.6.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
done
# The manual pages are made from their templates and the README: the package
# holds every one of them, as these sources make it.
for template in docs/man/*.6.in; do
  page=$(basename "$template" .in)
  python3 docs/man/make_page.py "$template" "$tree/$page" --root .
  gzip -dc "$usr/share/man/man6/$page.gz" | diff - "$tree/$page"
done

echo "== the unpacked package runs"
# The launcher from the root folder, with no display: it finds the program
# and the program starts (and refuses, with no display, as without SuperVGA).
status=0
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME="$tree/state" "$usr/games/korvel" >"$tree/launcher.out" 2>&1) ||
  status=$?
grep -q "not a SuperVGA" "$tree/launcher.out" && [ "$status" -eq 0 ] ||
  { echo "the unpacked launcher ended with status $status:" >&2; cat "$tree/launcher.out" >&2; exit 1; }

# The packaged korvel-sim on the packaged data against the build's on the
# build's data: the same tour gives the same screens, output and events.
(cd "$usr/share/games/korvel" && "$usr/games/korvel-sim" "$root/data/tour.sim" "$tree/packaged" >"$tree/packaged.out")
(cd "$scratch/game" && "$root/$scratch/src/korvel-sim" "$root/data/tour.sim" "$tree/built" >"$tree/built.out")
ls "$tree/built"/*.png >/dev/null
diff -r "$tree/built" "$tree/packaged"
diff "$tree/built.out" "$tree/packaged.out"
echo "the packaged korvel-sim shows the build's $(ls "$tree/built"/*.png | wc -l) screens of the tour"

# The launcher passes its arguments on unchanged, starts the program in the
# data folder and puts the program's folder first on PATH: a stand-in for the
# program tells what it got.
cat >"$usr/lib/games/korvel/korvel" <<'STANDIN'
#!/bin/sh
pwd -P
realpath "${PATH%%:*}"
printf '[%s]\n' "$@"
STANDIN
(cd / && "$usr/games/korvel" --scale 3 "two  words" "" '$HOME' >"$tree/launcher.args")
printf '%s\n' "$(realpath "$usr/share/games/korvel")" "$(realpath "$usr/lib/games/korvel")" \
  '[--scale]' '[3]' '[two  words]' '[]' '[$HOME]' | diff - "$tree/launcher.args"
echo "the unpacked launcher starts the program in its data folder with the arguments it was given"
