#!/usr/bin/env bash
# Measures the real program in an X server of its own (Xvfb): the time from
# start to the window and to its first picture, and the processor time the
# menu takes while it sits idle for ten seconds.
# Uses the test pictures (made by korvel-e2e-fixtures), so that the figures
# do not depend on the art; builds what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
for p in Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "$p is missing: scripts/setup.sh test installs it" >&2; exit 1; }
done
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target korvel korvel-e2e-fixtures korvel-window-watch >/dev/null
build=$PWD/build/default

work=$(mktemp -d)
xvfb=""
korvel=""
cleanup() {
  for pid in $korvel $xvfb; do kill "$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in $korvel $xvfb; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

"$build/tests/korvel-e2e-fixtures" "$work"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -r -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
export SDL_AUDIODRIVER=dummy

# The first picture is TZ.PCX, one flat colour: 6-bit (63, 16, 0) on the screen.
"$build/tests/korvel-window-watch" "Korvel Flightsim" ff4100 >"$work/watch" &
watch=$!
sleep 0.2
start=$(date +%s.%N)
(cd "$work" && exec "$build/src/korvel" >"$work/out" 2>"$work/err") &
korvel=$!
wait "$watch"
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
at() { awk -v k="$1" '$1 == k { print $2 }' "$work/watch"; }
echo "Start to window:                 $(ms "$start" "$(at window)") ms"
echo "Start to first picture (fading): $(ms "$start" "$(at colour)") ms"
echo "Start to first picture (whole):  $(ms "$start" "$(at picture)") ms"
echo "Fade-in, first to last step:     $(ms "$(at colour)" "$(at picture)") ms (two steps of two retraces)"

# Through the intro to the menu, the pointer resting beside it.
window=$(xdotool search --onlyvisible --pid "$korvel" | head -n1)
xdotool mousemove --window "$window" 200 200
xdotool key space
sleep 0.5
xdotool key space
sleep 2
ticks() { awk '{ print $14 + $15 }' "/proc/$korvel/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
awk -v t="$((after - before))" -v hz="$hz" 'BEGIN { printf "Menu idle for 10 s:              %.1f%% of one core\n", t * 100 / (10 * hz) }'

xdotool key q
sleep 0.3
xdotool key y
wait "$korvel" && status=0 || status=$?
korvel=""
echo "Exit status after Q, Y:          $status"
