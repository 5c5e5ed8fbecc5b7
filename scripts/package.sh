#!/usr/bin/env bash
# Builds the Debian package korvel_VERSION_ARCH.deb with dpkg-buildpackage,
# from a fresh copy of the sources under build/package (dpkg-buildpackage
# writes its results beside the source folder, so they stay in there too).
# Prints the path of the .deb on its last line; the .changes, the source
# package and the build log are beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
out=build/package
src=$out/korvel-$upstream
rm -rf "$out"
mkdir -p "$src"
# The sources as they are in the work tree, committed or not, without what
# git ignores (the build folders); a tracked file deleted in the work tree
# stays out.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$src"
tar -C "$out" --exclude="korvel-$upstream/debian" --sort=name --owner=0 --group=0 --numeric-owner \
  -cJf "$out/korvel_$upstream.orig.tar.xz" "korvel-$upstream"

echo "== building the package in $src (log: $out/build.log)" >&2
if ! (cd "$src" && dpkg-buildpackage -us -uc -J"$(nproc)") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
deb=$out/korvel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"
