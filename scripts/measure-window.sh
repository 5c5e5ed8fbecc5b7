#!/usr/bin/env bash
# Measures the real program in an X server of its own (Xvfb): the time from
# start to the window and to its first picture, side by side with a bare
# SDL2 program that only opens a window of the same size and presents one
# colour (the floor), RUNS starts of each (default 5, medians); then, in one
# more run: how long the intro's pictures stay when left to their time, the
# processor time the menu, the about box and the quit confirmation take
# while each sits idle (KORVEL_IDLE_SECONDS, default 30), and how soon the
# drawn pointer follows a move of the mouse over the idle menu.
# Uses the test pictures (made by korvel-e2e-fixtures), so that the figures
# do not depend on the art; builds what it needs first.
#   scripts/measure-window.sh [RUNS]      (RUNS 0: the one run only)
# KORVEL_PROGRAM names another korvel to measure (an older build, say),
# with this tree's test pictures and tools; KORVEL_MOVES (default 15) sets how
# many moves of the pointer are timed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
for p in Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "$p is missing: scripts/setup.sh test installs it" >&2; exit 1; }
done
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target korvel korvel-e2e-fixtures korvel-window-watch korvel-bare-window >/dev/null
build=$PWD/build/default
program=${KORVEL_PROGRAM:-$build/src/korvel}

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

list() { tr '\n' ' ' <"$work/$1" | sed 's/ $//'; }

# The first picture is TZ.PCX, one flat colour: 6-bit (63, 16, 0) on the
# screen. On this 1600x1200 screen korvel opens at scale 2; the bare
# program is given the same.
if [ "$runs" -gt 0 ]; then
  for i in $(seq "$runs"); do
    start_watched "bare window" ff4100 "$build/tests/korvel-bare-window" 2 ff4100
    ms "$start" "$(at window)" >>"$work/bare-window"; echo >>"$work/bare-window"
    ms "$start" "$(at picture)" >>"$work/bare-picture"; echo >>"$work/bare-picture"
    stop
    start_watched "Korvel Flightsim" ff4100 "$program"
    ms "$start" "$(at window)" >>"$work/window"; echo >>"$work/window"
    ms "$start" "$(at colour)" >>"$work/colour"; echo >>"$work/colour"
    ms "$start" "$(at picture)" >>"$work/picture"; echo >>"$work/picture"
    ms "$(at colour)" "$(at picture)" >>"$work/fade"; echo >>"$work/fade"
    stop
  done
  echo "Medians of $runs starts each (all runs in brackets), in ms:"
  echo "Bare SDL2 program, start to window:  $(median <"$work/bare-window")  [$(list bare-window)]"
  echo "Bare SDL2 program, start to colour:  $(median <"$work/bare-picture")  [$(list bare-picture)]"
  echo "korvel, start to window:             $(median <"$work/window")  [$(list window)]"
  echo "korvel, start to first picture:      $(median <"$work/colour")  [$(list colour)] (fading in)"
  echo "korvel, start to first picture:      $(median <"$work/picture")  [$(list picture)] (whole)"
  echo "korvel, fade-in, first to last step: $(median <"$work/fade")  [$(list fade)] (two steps of two retraces)"
  awk -v k="$(median <"$work/window")" -v b="$(median <"$work/bare-window")" \
    'BEGIN { printf "korvel / bare program, start to window: %.2f\n", k / b }'
fi

# The intro left to its time limits: each picture is to stay until the
# clock, read in whole seconds when it was shown, has passed ten more.
idle=${KORVEL_IDLE_SECONDS:-30}
"$build/tests/korvel-window-watch" --leave "Korvel Flightsim" ff4100 00c3ff >"$work/intro" &
watch=$!
sleep 0.2
(cd "$work" && exec "$program" >"$work/out" 2>"$work/err") &
korvel=$!
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$korvel" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
# Picture pixel (x, y) at the window's scale of 2, in the middle of its pixels.
to() { xdotool mousemove --window "$window" $(($1 * 2 + 1)) $(($2 * 2 + 1)); }
to 100 100
wait "$watch" || { echo "the intro's pictures did not come and go" >&2; exit 1; }
awk '$1 == "picture" { shown = $2 } $1 == "left" {
       n++; due = int(shown + 0.5) + 10
       printf "%-37s shown %.2f s, left %.3f s after its time\n", "Intro picture " n ":", $2 - shown, $2 - due
     }' "$work/intro"

# The menu, the about box and the quit confirmation, each left idle (the
# pointer resting beside them) for KORVEL_IDLE_SECONDS (default 30): the
# processor time the program takes, all its threads together.
ticks() { awk '{ print $14 + $15 }' "/proc/$korvel/stat"; }
hz=$(getconf CLK_TCK)
idle_cpu() {
  sleep 2
  local before after
  before=$(ticks)
  sleep "$idle"
  after=$(ticks)
  awk -v t="$((after - before))" -v hz="$hz" -v s="$idle" -v what="$1" \
    'BEGIN { printf "%-37s %.2f%% of one core (%d ticks of 1/%d s in %d s)\n", what " idle:", t * 100 / (s * hz), t, hz, s }'
}
idle_cpu "Menu"

# Moves of the pointer over the idle menu, each after a rest long enough for
# the program to wait for input again: until the drawn pointer arrives.
moves=${KORVEL_MOVES:-15}
"$build/tests/korvel-window-watch" --pointer "Korvel Flightsim" "$moves" 1.5 >"$work/moves" ||
  { echo "the drawn pointer did not follow" >&2; exit 1; }
awk '{ print $2 }' "$work/moves" >"$work/move-ms"
printf "%-37s median %s ms  [%s]\n" "Move to drawn pointer ($moves moves):" "$(median <"$work/move-ms")" "$(list move-ms)"

to 472 257
xdotool click 1
idle_cpu "About box"
to 418 292
xdotool click 1
sleep 1
xdotool key q
idle_cpu "Quit confirmation"
xdotool key y
wait "$korvel" && status=0 || status=$?
korvel=""
printf "%-37s %s\n" "Exit status after Y:" "$status"
