#!/usr/bin/env bash
# idle_cpu.sh -- how much of a processor an idle game takes under a virtual display, and
# whether the cursor still follows the mouse over the map.
#
#   bench/idle_cpu.sh [program folder] [game binary]
#
# Defaults: build/game and build/release/korvane, as scripts/play builds them; the binary
# is copied into the folder. The game runs under Xvfb at 800 x 600 with the silent audio
# output. The script skips the intro and measures the game's processor time over 10 s
# twice: on the start menu, and on the main map of the full-map scenario "valmar" with a
# unit selected (goal: at most 2% of one core each). Then it moves the mouse to 20 points
# of the map: at each the cursor must show within one frame (17 ms, plus the screen grab's
# own start-up) and be gone from there once the mouse has moved on; a button's help must
# show once the mouse rests on it. Last, the processor time while the mouse moves over the
# map at 60 moves a second, for comparison.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
  folder=${1:-build/game}
  binary=${2:-build/release/korvane}
  [ -x "$binary" ] || { echo "idle_cpu: no game binary at $binary" >&2; exit 2; }
  [ -f "$folder/ZRDAT.dat" ] || { echo "idle_cpu: $folder is no program folder (run mkdata)" >&2; exit 2; }
  if [ "$(realpath "$binary")" != "$(realpath -m "$folder/korvane")" ]; then
    cp "$binary" "$folder/korvane"
  fi
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" --inside "$folder"
fi

folder=$2
ticks=$(getconf CLK_TCK)
export SDL_AUDIODRIVER=dummy
(cd "$folder" && exec ./korvane) >/tmp/idle_cpu_game.$$.log 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true; rm -f /tmp/idle_cpu_game.$$.log' EXIT

# User and system time of the game so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }

# Percent of one core over the next $1 seconds.
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$1"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$1" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1.5}"; }

verdict() {   # name, percent, limit
  if awk -v p="$2" -v l="$3" 'BEGIN { exit !(p <= l) }'; then
    echo "$1: $2% of one core (goal at most $3%): ok"
  else
    echo "$1: $2% of one core (goal at most $3%): TOO MUCH"
    failed=1
  fi
}

grab() { import -window root -crop "12x12+$1+$2" png:- 2>/dev/null | md5sum; }

failed=0
sleep 4
xdotool key Escape        # the intro
sleep 2
xdotool mousemove 400 200
sleep 1
verdict "start menu, idle" "$(measure 10)" 2

# A hover needs no further input to be shown: the help of the scenario button appears. The
# second move comes within 100 ms of the first, so its hover step runs in a later pass.
before=$(import -window root -crop 60x14+318+524 png:- 2>/dev/null | md5sum)
xdotool mousemove 380 500
sleep 0.03
xdotool mousemove 393 566
sleep 0.4
after=$(import -window root -crop 60x14+318+524 png:- 2>/dev/null | md5sum)
if [ "$before" != "$after" ]; then
  echo "start menu: a button's help shows 100 ms after the mouse stopped on it: ok"
else
  echo "start menu: a button's help never showed: FAILED"
  failed=1
fi
xdotool mousemove 400 200
sleep 0.5

click 382 555             # scenarios
click 100 50 1            # the first row: Coast of Valmar
click 253 556 3           # start: the briefing
click 400 300 3           # continue: the deployment panel
click 773 540 3           # deployment done: the main map
click 210 240 2           # a unit of ours: selected, its move range shaded
xdotool mousemove 500 300
sleep 1
verdict "main map of valmar, a unit selected, idle" "$(measure 10)" 2

# The cursor at each point within a frame, and gone after the mouse moved on.
followed=0
for i in $(seq 0 19); do
  x=$((60 + (i % 5) * 110)) y=$((80 + (i / 5) * 110))
  xdotool mousemove $((x + 200)) $((y + 40))
  sleep 0.1
  away=$(grab "$x" "$y")
  xdotool mousemove "$x" "$y"
  sleep 0.017
  here=$(grab "$x" "$y")
  [ "$here" != "$away" ] && followed=$((followed + 1))
done
if [ "$followed" -eq 20 ]; then
  echo "cursor over the map: drawn at all 20 points within a frame: ok"
else
  echo "cursor over the map: drawn at $followed of 20 points within a frame: FAILED"
  failed=1
fi

# The mouse moving at 60 moves a second for 5 s.
(for i in $(seq 0 299); do xdotool mousemove $((100 + (i * 7) % 500)) $((100 + (i * 3) % 400)); sleep 0.0166; done) &
mover=$!
echo "main map, the mouse moving at 60 moves a second: $(measure 5)% of one core"
wait $mover

exit $failed
