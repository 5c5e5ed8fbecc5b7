#!/usr/bin/env bash
# Measures the real program in an X server of its own (Xvfb): the time from
# start to the window and to its first picture, side by side with a bare
# SDL2 program that only opens a window of the same size and presents one
# colour (the floor), RUNS starts of each (default 5, medians); then the
# processor time the menu takes while it sits idle for ten seconds.
# Uses the test pictures (made by korvel-e2e-fixtures), so that the figures
# do not depend on the art; builds what it needs first.
#   scripts/measure-window.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
for p in Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "$p is missing: scripts/setup.sh test installs it" >&2; exit 1; }
done
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target korvel korvel-e2e-fixtures korvel-window-watch korvel-bare-window >/dev/null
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
# Nothing of the player's is read or written.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
# The last time of KEY in the watcher's report.
at() { awk -v k="$1" '$1 == k { t = $2 } END { print t }' "$work/watch"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts a program in the data folder and waits for its window named TITLE
# to show COLOUR in its middle; leaves the watcher's times in $work/watch
# and the start time in $start, the program running as $korvel.
start_watched() {
  local title=$1 colour=$2
  shift 2
  "$build/tests/korvel-window-watch" "$title" "$colour" >"$work/watch" &
  local watch=$!
  sleep 0.2
  start=$(date +%s.%N)
  (cd "$work" && exec "$@" >"$work/out" 2>"$work/err") &
  korvel=$!
  wait "$watch" || { echo "no window from $1" >&2; exit 1; }
}
stop() {
  kill "$korvel" 2>/dev/null || true
  wait "$korvel" 2>/dev/null || true
  korvel=""
}

# The first picture is TZ.PCX, one flat colour: 6-bit (63, 16, 0) on the
# screen. On this 1600x1200 screen korvel opens at scale 2; the bare
# program is given the same.
for i in $(seq "$runs"); do
  start_watched "bare window" ff4100 "$build/tests/korvel-bare-window" 2 ff4100
  ms "$start" "$(at window)" >>"$work/bare-window"; echo >>"$work/bare-window"
  ms "$start" "$(at picture)" >>"$work/bare-picture"; echo >>"$work/bare-picture"
  stop
  start_watched "Korvel Flightsim" ff4100 "$build/src/korvel"
  ms "$start" "$(at window)" >>"$work/window"; echo >>"$work/window"
  ms "$start" "$(at colour)" >>"$work/colour"; echo >>"$work/colour"
  ms "$start" "$(at picture)" >>"$work/picture"; echo >>"$work/picture"
  ms "$(at colour)" "$(at picture)" >>"$work/fade"; echo >>"$work/fade"
  stop
done
list() { tr '\n' ' ' <"$work/$1"; }
echo "Medians of $runs starts each (all runs in brackets), in ms:"
echo "Bare SDL2 program, start to window:  $(median <"$work/bare-window")  [$(list bare-window)]"
echo "Bare SDL2 program, start to colour:  $(median <"$work/bare-picture")  [$(list bare-picture)]"
echo "korvel, start to window:             $(median <"$work/window")  [$(list window)]"
echo "korvel, start to first picture:      $(median <"$work/colour")  [$(list colour)] (fading in)"
echo "korvel, start to first picture:      $(median <"$work/picture")  [$(list picture)] (whole)"
echo "korvel, fade-in, first to last step: $(median <"$work/fade")  [$(list fade)] (two steps of two retraces)"
awk -v k="$(median <"$work/window")" -v b="$(median <"$work/bare-window")" \
  'BEGIN { printf "korvel / bare program, start to window: %.2f\n", k / b }'

# Through the intro to the menu, the pointer resting beside it.
start_watched "Korvel Flightsim" ff4100 "$build/src/korvel"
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
