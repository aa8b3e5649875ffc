#!/usr/bin/env bash
# Plays the built game as a person would, in a virtual X display: xdotool for the
# mouse and keys, screenshots for what the player sees.
# Usage: e2e.sh GAME_DIR
set -euo pipefail

GAME_SRC=${1:?usage: e2e.sh GAME_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: skipped: $tool is missing (packages xvfb, xdotool, imagemagick, python3-xlib)"
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "e2e: skipped: python3-xlib is missing"
  exit 77
fi
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
SHOTS=$WORK/shots
mkdir -p "$SHOTS"
cp -r "$GAME_SRC"/blotrix "$GAME_SRC"/blotrix.cfg "$GAME_SRC"/clp "$GAME_SRC"/wav "$WORK"/
export SDL_AUDIODRIVER=dummy
# A home of the run's own: the player's file goes there, not into the tester's.
export HOME=$WORK/home
unset XDG_DATA_HOME
SAVE=$HOME/.local/share/blotrix/blotrix.dat
GAME_PID=""
XVFB_PID=""

stop_all() {
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
cleanup() {
  stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  echo "e2e: screenshots kept in $SHOTS" >&2
  trap - EXIT
  stop_all
  exit 1
}
step() { echo "e2e: $*"; }

start_display() {  # [WxH]
  exec 5< <(Xvfb -displayfd 1 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  read -r _ XVFB_PID <&5
  read -r number <&5
  export DISPLAY=":$number"
}

start_game() {  # [options]
  (cd "$WORK" && exec ./blotrix "$@") &
  GAME_PID=$!
}

# The scale of the pass: game pixels are Z window pixels wide.
Z=1

# A rectangle WxH+X+Y of game pixels as window pixels.
zoom() { echo "$1" | awk -F'[x+]' -v z="$Z" '{printf "%dx%d+%d+%d", $1 * z, $2 * z, $3 * z, $4 * z}'; }

# Waits up to $2 tenths of a second for the game window to have the size $1 (WxH).
wait_for_size() {
  local want=$1 tries=${2:-50}
  for _ in $(seq "$tries"); do
    local id geometry
    id=$(xdotool search --name '^Blotrix$' 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')
      if [ "$geometry" = "$want" ]; then
        WINDOW=$id
        read -r WIN_X WIN_Y < <(xdotool getwindowgeometry "$id" | awk -F'[ ,]+' '/Position/ {print $3, $4}')
        return 0
      fi
    fi
    sleep 0.1
  done
  return 1
}

# Screenshot of the game window's client area into $SHOTS/$1.png.
shot() {
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$SHOTS/$1.png"
}

# The colour of a client pixel of a screenshot, as #RRGGBB.
pixel() {
  convert "$SHOTS/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr 'A-F' 'a-f'
}

# How many pixels two screenshots differ in, inside the client rectangle W x H + X + Y.
differing() {
  compare -metric AE -crop "$3" +repage "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 | cut -d' ' -f1 || true
}

# Runs a check every fifth of a second until it passes or $1 tries are spent: a
# loaded machine may take its time to show what a key or click changed.
eventually() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Pixels of the client rectangle W x H + X + Y of a screenshot that are not paper.
ink() {
  convert "$SHOTS/$1.png" -crop "$2" +repage -fuzz 6% -fill black -opaque "#ebebeb" \
    -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:
}

# Left edge of the eraser: the first column with ink in the clipboard's bottom band,
# above the hint line.
eraser_left() {
  convert "$SHOTS/$1.png" -crop 590x36+42+505 +repage -fuzz 6% -trim -format "%X" info: | tr -d '+'
}

# True when the note picture (shown while paused) appears in one of the shots taken
# across two of its blink periods.
note_shows() {
  local name=$1
  for i in 1 2 3 4 5 6; do
    shot "$name-$i"
    [ "$(ink "$name-$i" "$(zoom 560x36+60+340)")" -gt $((800 * Z * Z)) ] && return 0
    sleep 0.15
  done
  return 1
}

# Takes screenshot $2 and compares it with $1 inside the rectangle $3: changed when
# more than $4 pixels differ, unchanged when fewer do.
changed() { shot "$2" && [ "$(differing "$1" "$2" "$3")" -gt "$4" ]; }
unchanged() { shot "$2" && [ "$(differing "$1" "$2" "$3")" -lt "$4" ]; }

# The demo lays out a level of its own and shows its number; the paused game
# before it (level 1) has no ink where the number goes.
demo_shows() {
  shot demo && { [ "$(differing before-demo demo "$BLOTS")" -gt 2000 ] \
    || [ "$(ink demo 560x40+60+280)" -gt 800 ]; }
}

hover_click() {  # game x, game y
  xdotool mousemove $((WIN_X + $1 * Z)) $((WIN_Y + $2 * Z))
  sleep 0.2
  xdotool click 1
}

# Waits up to 5 s for the game to end after $1, as it must, with exit code 0.
expect_end() {  # what ended it
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after $1"
  local code=0
  wait "$GAME_PID" || code=$?
  GAME_PID=""
  [ "$code" -eq 0 ] || fail "the game ended with exit code $code after $1"
}

start_to_field() {
  local started
  started=$(date +%s%N)
  start_game
  # The first frame on the screen is the intro, drawn before the rest loads.
  if [ -z "$1" ] && [ -x /usr/bin/python3 ]; then
    first=$(/usr/bin/python3 "$HERE/../../bench/first_frame.py" "$started" '^Blotrix$' "$GAME_PID" 2>/dev/null || echo none)
    [ "$first" != none ] || fail "no frame appeared"
    wait_for_size 400x400 1 || fail "the first frame on the screen was not the intro"
    step "the intro was the first frame, $first ms after the start"
  fi
  wait_for_size 400x400 50 || fail "the 400 x 400 intro did not appear"
  WIN_W=400 WIN_H=400
  sleep 0.5
  shot "intro$1"
  [ "$(pixel "intro$1" 200 200)" != "003300" ] || fail "the intro shows nothing"
  # Keys go through the server's test extension to the window under the pointer.
  xdotool mousemove $((WIN_X + 200)) $((WIN_Y + 200)) key Return
  wait_for_size 800x580 30 || fail "the 800 x 580 game window did not follow the intro"
  WIN_W=800 WIN_H=580
  timeout 5 xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
  sleep 0.5
}

SCORE=140x40+655+172 BLOTS=580x140+40+10
NEW_GAME=(722 351) DEMO=(722 385) TOP_TEN=(722 417) OPTIONS=(722 483) EXIT=(755 25) HELP=(678 25)
KEYBOARD_BOX=(256 397) OPTIONS_OK=(290 514) EXIT_NO=(349 330)

start_display
step "display $DISPLAY"

start_to_field ""
step "intro, then the game window"
# The pointer is moved the way remote desktops move it: through the test extension.
xdotool mousemove $((WIN_X + 120)) $((WIN_Y + 530))
sleep 0.8
shot steer-left
left=$(eraser_left steer-left)
xdotool mousemove $((WIN_X + 520)) $((WIN_Y + 530))
sleep 0.8
shot steer-right
right=$(eraser_left steer-right)
[ "$right" -gt $((left + 200)) ] || fail "the eraser did not follow the pointer ($left -> $right)"
step "the eraser follows an injected pointer: $left -> $right"
shot field
hover_click 330 400
eventually 15 changed field launched 200x60+230+470 100 || fail "a click on the clipboard did not launch the small blot"
step "small blot launched by a click"
# A player would now follow the small blot; the script can't, so the blots are seen
# disappearing in the demo below.
# Start the level afresh so the rest runs on a known field.
xdotool key Escape
sleep 0.3
hover_click "${NEW_GAME[@]}"
sleep 0.5
shot restart-question
xdotool key Return
sleep 0.8

xdotool key Escape
sleep 0.2
note_shows paused || fail "Escape did not pause the game"
hover_click 330 400
sleep 0.8
note_shows resumed && fail "a click on the clipboard did not resume the game"
step "Escape pauses, a click resumes"

# Dragging the left strip moves the window by as much as the pointer moved.
xdotool key Escape
sleep 0.3
xdotool mousemove $((WIN_X + 8)) $((WIN_Y + 300)) mousedown 1
sleep 0.2
xdotool mousemove $((WIN_X + 68)) $((WIN_Y + 340))
sleep 0.5
xdotool mouseup 1
old_x=$WIN_X old_y=$WIN_Y
wait_for_size 800x580 10 || fail "the game window went away while dragged"
[ "$WIN_X" -eq $((old_x + 60)) ] && [ "$WIN_Y" -eq $((old_y + 40)) ] \
  || fail "dragging the left strip by 60, 40 moved the window from $old_x,$old_y to $WIN_X,$WIN_Y"
step "the window follows an injected drag of its left strip"
hover_click 330 400
sleep 0.3

# While playing with the mouse the pointer stays in the eraser's reach: pause first.
xdotool key Escape
sleep 0.3
shot before-demo
hover_click "${DEMO[@]}"
eventually 25 demo_shows || fail "the demo picture did not appear"
# Removed blots are what scores: the score display changes when blots disappear.
# The demo plays a level drawn at random; on a dense one about one play in ten
# scores nothing in its first 20 s, so it gets a minute.
gone=""
for _ in $(seq 120); do
  sleep 0.5
  shot demo-play
  if [ "$(differing demo demo-play $SCORE)" -gt 50 ]; then gone=yes; break; fi
done
[ -n "$gone" ] || fail "no blots disappeared in a minute of the demo"
step "blots disappear while the demo plays"
xdotool key space
# The game the demo interrupted comes back with its blots as they were.
eventually 25 unchanged before-demo after-demo "$BLOTS" 50 || fail "a key did not stop the demo"
note_shows after-demo-paused || fail "the game did not come back paused after the demo"
step "demo started by its button and stopped by a key"

hover_click "${TOP_TEN[@]}"
sleep 0.8
shot top-ten
# The title names the table: "Top ten: Novice" is about twice as wide as "Top ten".
title=$(convert "$SHOTS/top-ten.png" -crop 265x34+215+50 +repage -fuzz 12% -trim -format "%w" info:)
[ "$title" -gt 150 ] || fail "the top ten's title does not name its table (its words are $title px wide)"
xdotool key Escape
sleep 0.6
step "the top ten's title names its table"

# From here on keys alone: F2 opens the options, Tab reaches the keyboard choice
# (four skills and the mouse come before it), Space picks it, Enter accepts.
xdotool mousemove $((WIN_X + 720)) $((WIN_Y + 560))
xdotool key F2
sleep 0.8
shot options-open
xdotool key Tab Tab Tab Tab Tab Tab
sleep 0.3
shot options-focus
[ "$(differing options-open options-focus 40x40+236+377)" -gt 20 ] || fail "Tab put no focus mark on the keyboard choice"
xdotool key space Return
sleep 0.8
shot keyboard-before
before=$(eraser_left keyboard-before)
xdotool keydown Left
sleep 1.5
xdotool keyup Left
sleep 0.3
shot keyboard-left
after=$(eraser_left keyboard-left)
[ "$after" -lt $((before - 40)) ] || fail "the Left arrow did not move the eraser in keyboard mode ($before -> $after)"
step "keyboard control: Left moved the eraser from $before to $after"

xdotool key F1
sleep 0.8
shot help-1
xdotool key Next
eventually 15 changed help-1 help-2 500x400+90+100 2000 || fail "Page Down did not turn the help page"
xdotool key Escape
sleep 0.6
step "help paged"

xdotool key space
sleep 0.3
shot before-pause
xdotool key Escape
sleep 0.2
note_shows keyboard-paused || fail "Escape did not pause the keyboard game"
xdotool key a
sleep 0.8
note_shows keyboard-resumed && fail "a key did not resume the keyboard game"
step "keyboard control: Space launches, Escape pauses, a key goes on"

# Leaving by keys: Tab pauses and walks the panel's top buttons (help, minimise, exit).
xdotool key Tab Tab Tab
sleep 0.3
shot score-before-exit
xdotool key space
sleep 0.8
shot exit-confirmation
[ "$(differing score-before-exit exit-confirmation 318x206+190+187)" -gt 2000 ] \
  || fail "Space on the focused exit button did not ask how to leave"
xdotool key Return
expect_end "the exit confirmation"
[ -f "$SAVE" ] || fail "no blotrix.dat was written in the player's data folder"
[ ! -e "$WORK/blotrix.dat" ] || fail "blotrix.dat was written beside the program"
step "exit confirmed with Enter: exit code 0"

start_to_field "-again"
note_shows resumed-paused || fail "the saved game did not come back paused"
shot score-after-restart
[ "$(differing score-before-exit score-after-restart $SCORE)" -lt 50 ] \
  || fail "the score shown after the restart differs from the one before the exit"
step "the next start resumes the game, paused, with the same score"

# The game must be gone within five seconds and end with code 0.

# A new game starts running; a kept game comes back paused, its note showing.
hover_click "${EXIT[@]}"
sleep 0.8
shot exit-question-no
hover_click "${EXIT_NO[@]}"
expect_end "No in the exit confirmation"
start_to_field "-after-no"
note_shows after-no && fail "No in the exit confirmation still brought the kept game back"
step "No in the exit confirmation: the next start begins a new game"

xdotool key Escape
sleep 0.3
"$HERE/close_window.py" "$WINDOW"
expect_end "the window manager's close"
start_to_field "-after-close"
note_shows after-close || fail "the game in progress was not kept when the window manager closed the window"
step "the window manager's close keeps the game: the next start resumes it"

# (A script's background jobs ignore SIGINT, as the game then does too.)
for signal in TERM HUP; do
  kill -s "$signal" "$GAME_PID"
  expect_end "SIG$signal"
  start_to_field "-after-$signal"
  note_shows "after-$signal" || fail "the game in progress was not kept at SIG$signal"
  step "SIG$signal keeps the game: the next start resumes it"
done

# Once more at twice the size, on a screen with room for it, as a new player: the
# picture, clicks and keys all go through the scaled window.
stop_all
GAME_PID=""
export HOME=$WORK/home-2x
start_display 2560x1440
step "display $DISPLAY, 2560 x 1440"
Z=2
start_game --scale 2
wait_for_size 800x800 50 || fail "the intro did not appear at 800 x 800 with --scale 2"
WIN_W=800 WIN_H=800
sleep 0.5
shot intro-2x
[ "$(pixel intro-2x 400 400)" != "003300" ] || fail "the intro shows nothing at twice its size"
xdotool mousemove $((WIN_X + 400)) $((WIN_Y + 400)) key Return
wait_for_size 1600x1160 30 || fail "the game window did not open at 1600 x 1160 with --scale 2"
WIN_W=1600 WIN_H=1160
timeout 5 xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
sleep 0.5
shot field-2x
hover_click 330 400
eventually 15 changed field-2x launched-2x "$(zoom 200x60+230+470)" 400 \
  || fail "a click on the clipboard did not launch the small blot at 2x"
xdotool key Escape
sleep 0.2
note_shows paused-2x || fail "Escape did not pause the game at 2x"
step "2x: intro, a click launched, Escape paused"
shot before-help-2x
xdotool key F1
eventually 15 changed before-help-2x help-2x "$(zoom 500x400+90+100)" 8000 || fail "F1 did not show the help at 2x"
xdotool key Escape
sleep 0.6
hover_click "${EXIT[@]}"
sleep 0.8
shot exit-confirmation-2x
xdotool key Return
expect_end "the exit confirmation at 2x"
step "2x: help shown, exit confirmed with Enter"

echo "e2e: passed"
