#!/usr/bin/env bash
# Measures the built game (build/game/blotrix) in a virtual X display: the time
# from start to the first frame on screen (bench/first_frame.py), and CPU time
# (percent of one core) and peak resident memory over windows of play: the intro,
# the field waiting for a launch, the demo and a paused game. With --peer,
# lbreakout2 is measured the same way in the same run (menu and play), so the
# figures stand side by side. The demo and the paused game are measured again at
# 2x (on a 2560 x 1440 screen) and in fullscreen (on 1920 x 1080); --scale S or
# --fullscreen measures every phase at that display alone.
# Usage: bench/play.sh [--peer] [--seconds N] [--shots DIR] [--scale S | --fullscreen]
#   N: window length (default 20); DIR: keep a screenshot of every phase there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

peer=false
window=20
shots=""
display_args=()  # the game's display options; none: 1x, then 2x and fullscreen
screen=1280x1024
while [ $# -gt 0 ]; do
  case $1 in
    --peer) peer=true ;;
    --seconds) window=$2; shift ;;
    --shots) shots=$(realpath "$2"); mkdir -p "$shots"; shift ;;
    # A screen on which the scale fits, as the game would lower it otherwise.
    --scale) display_args=(--scale "$2"); screen=$(awk -v s="$2" 'BEGIN {print s <= 2 ? "2560x1440" : "3840x2160"}'); shift ;;
    --fullscreen) display_args=(--fullscreen); screen=1920x1080 ;;
    *) echo "usage: bench/play.sh [--peer] [--seconds N] [--shots DIR] [--scale S | --fullscreen]" >&2; exit 2 ;;
  esac
  shift
done
field_label=blotrix

needed=(xvfb xdotool imagemagick x11-utils)
$peer && needed+=(lbreakout2)
install_missing_packages "${needed[@]}"
[ -x build/game/blotrix ] || configure_and_build build Release

scratch=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A fresh virtual screen of the given size in place of the last one.
use_screen() {  # WxH
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
  export DISPLAY=:$((90 + RANDOM % 100))
  Xvfb "$DISPLAY" -screen 0 "$1x24" -br -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
use_screen "$screen"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Process CPU time (user + system) in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_rss_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# Prints "cpu% peakMB" over the next SECONDS of process PID.
measure() {  # pid seconds
  local hz start_ticks start_ms end_ticks end_ms
  hz=$(getconf CLK_TCK)
  start_ticks=$(cpu_ticks "$1")
  start_ms=$(now_ms)
  sleep "$2"
  end_ticks=$(cpu_ticks "$1")
  end_ms=$(now_ms)
  awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ms=$((end_ms - start_ms)) -v rss="$(peak_rss_mb "$1")" \
    'BEGIN {printf "%.2f %s\n", 100 * t / hz / (ms / 1000), rss}'
}

# The visible top-level window of that title, or nothing.
find_window() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -1; }

# Starts COMMAND in DIR; sets game (its pid), wid (its window) and first (the
# milliseconds until the window first shows more than one colour, or "none").
# The watcher starts the program itself once it is ready to look, so that its own
# start does not count; the system's Python, as a version manager's wrapper may take
# longer to start than the game.
start_and_wait_for_frame() {  # dir title command...
  local dir=$1 title=$2 watcher=$PWD/bench/first_frame.py
  shift 2
  read -r game first < <(cd "$dir" && /usr/bin/python3 "$watcher" --start "$title" "$@")
  wid=$(find_window "$title")
}

# A table row; with --shots, the window as the phase ends goes beside it.
row() {
  printf '%-18s %-38s %8s %9s\n' "$@"
  [ -z "$shots" ] || import -silent -window "$wid" "$shots/$1-${2%%[ ,]*}.png" 2>/dev/null || true
}

# The program is the watcher's child, not this shell's: it is waited for by its pid.
stop_game() {
  kill "$game" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
  game=""
}

click() {  # window x y: a left click at window-relative coordinates
  xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null
}

# The window pixel that shows game pixel (x, y): the 800 x 580 picture fills the
# window as far as its proportions allow, centred.
game_click() {  # window x y
  local geometry
  geometry=$(xdotool getwindowgeometry "$1" | awk '/Geometry/ {print $2}')
  read -r wx wy < <(awk -v g="$geometry" -v x="$2" -v y="$3" 'BEGIN {
    split(g, size, "x"); s = size[1] / 800; if (size[2] / 580 < s) s = size[2] / 580
    printf "%d %d\n", (size[1] - 800 * s) / 2 + (x + 0.5) * s, (size[2] - 580 * s) / 2 + (y + 0.5) * s }')
  click "$1" "$wx" "$wy"
}

# The size the game's window takes after the intro at the display options given.
field_size() {
  case "${display_args[*]:-}" in
    --fullscreen) echo "$screen" ;;
    --scale*) awk -v s="${display_args[1]}" 'BEGIN {printf "%dx%d\n", 800 * s + 0.5, 580 * s + 0.5}' ;;
    *) echo 800x580 ;;
  esac
}

# Programs may ignore sent key events, so keys go through the server's test
# extension to the window under the pointer, parked in the window's corner.
key() {  # window key
  xdotool mousemove --window "$1" 2 2 key "$2" 2>/dev/null
}

measure_blotrix() {
  local dir=$scratch/blotrix intro_seconds
  mkdir -p "$dir"
  cp build/game/blotrix build/game/blotrix.cfg "$dir/"
  ln -s "$PWD/build/game/clp" "$PWD/build/game/wav" "$dir/"
  # A fresh home, so that no game saved by an earlier run comes back.
  start_and_wait_for_frame "$dir" '^Blotrix$' env -u XDG_DATA_HOME HOME="$dir" ./blotrix "${display_args[@]}"
  row "$field_label" "first frame (ms)" "$first" ""
  [ "$first" != none ] || return
  # The intro gives way to the field after six seconds, so its window is shorter.
  intro_seconds=4
  read -r cpu rss < <(measure "$game" "$intro_seconds")
  row "$field_label" "intro (${intro_seconds} s)" "$cpu" "$rss"
  wait_for_field
  read -r cpu rss < <(measure "$game" "$window")
  row "$field_label" "field, waiting for launch" "$cpu" "$rss"
  demo_and_pause
}

wait_for_field() {
  local size
  size=$(field_size)
  for _ in $(seq 100); do
    [ "$(xdotool getwindowgeometry "$wid" 2>/dev/null | awk '/Geometry/ {print $2}')" = "$size" ] && break
    sleep 0.1
  done
  sleep 1
}

demo_and_pause() {
  # While a game runs the pointer stays within the eraser's reach: pause first.
  key "$wid" Escape
  sleep 0.5
  game_click "$wid" 722 385  # the demo button
  sleep 1
  read -r cpu rss < <(measure "$game" "$window")
  row "$field_label" demo "$cpu" "$rss"

  key "$wid" space  # any key ends the demo and brings the game back paused
  sleep 1
  read -r cpu rss < <(measure "$game" "$window")
  row "$field_label" "paused" "$cpu" "$rss"
  stop_game
}

# The demo and the paused game again at another display, on a screen of its own.
measure_display() {  # label screen options...
  local dir=$scratch/$1
  field_label=$1 screen=$2
  display_args=("${@:3}")
  use_screen "$screen"
  mkdir -p "$dir"
  cp build/game/blotrix build/game/blotrix.cfg "$dir/"
  ln -s "$PWD/build/game/clp" "$PWD/build/game/wav" "$dir/"
  start_and_wait_for_frame "$dir" '^Blotrix$' env -u XDG_DATA_HOME HOME="$dir" ./blotrix "${display_args[@]}"
  [ "$first" != none ] || { row "$field_label" "first frame (ms)" none ""; return; }
  sleep 2
  key "$wid" Return  # past the intro
  wait_for_field
  demo_and_pause
}

measure_peer() {
  local dir=$scratch/peer
  mkdir -p "$dir"
  # Its settings go to HOME; a fresh one keeps the player's own out of the run. Now
  # and then it ends at once, unable to open the display, so it gets a few tries.
  for _ in 1 2 3 4 5; do
    start_and_wait_for_frame "$dir" 'LBreakout2' env HOME="$dir" /usr/games/lbreakout2
    [ "$first" = none ] || break
    stop_game
  done
  row lbreakout2 "first frame (ms)" "$first" ""
  [ "$first" != none ] || return
  sleep 2
  read -r cpu rss < <(measure "$game" "$window")
  row lbreakout2 "menu" "$cpu" "$rss"
  # Local Game, then Start Original Set; the ball leaves the paddle with a click.
  click "$wid" 236 268
  sleep 0.7
  click "$wid" 182 279
  sleep 2
  click "$wid" 320 300
  sleep 1
  read -r cpu rss < <(measure "$game" "$window")
  row lbreakout2 "play" "$cpu" "$rss"
  stop_game
}

printf '%-18s %-38s %8s %9s\n' program phase "cpu %" "peak MB"
if [ ${#display_args[@]} -gt 0 ]; then
  field_label="blotrix ${display_args[*]#--}"
  measure_blotrix
else
  measure_blotrix
  measure_display "blotrix 2x" 2560x1440 --scale 2
  measure_display "blotrix fs" 1920x1080 --fullscreen
  use_screen 1280x1024
fi
$peer && measure_peer
