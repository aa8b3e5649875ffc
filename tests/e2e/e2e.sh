#!/usr/bin/env bash
# Plays the built game as a person would, in a virtual X display: xdotool for the
# mouse and keys, screenshots for what the player sees. Every step waits for what it
# expects to see (a window, a picture that changes, a file, the end of the process)
# for as long as a busy machine may need, and no longer once it is there. A failure
# names its step and keeps the screenshots, with one of the whole screen at the end.
# Usage: e2e.sh GAME_DIR
set -euo pipefail

GAME_SRC=${1:?usage: e2e.sh GAME_DIR}
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: skipped: $tool is missing (packages xvfb, xdotool, python3-xlib)"
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "e2e: skipped: python3-xlib is missing"
  exit 77
fi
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
EYES_PID=""
STEP="start"
STEP_STARTED=$SECONDS

stop_all() {
  stop_eyes
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
cleanup() {
  stop_all
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED in step \"$STEP\": $*" >&2
  [ -z "$EYES_PID" ] || ask grab failure-screen 0 0 ${SCREEN/x/ } >/dev/null || true
  echo "e2e: screenshots kept in $SHOTS (failure-screen.png is the whole screen at the failure)" >&2
  trap - EXIT
  stop_all
  exit 1
}
# Names the step that follows; the one before it is reported done, with its time.
step() {
  [ "$STEP" = start ] || echo "e2e: ok: $STEP ($((SECONDS - STEP_STARTED)) s)"
  STEP=$*
  STEP_STARTED=$SECONDS
}

# Runs a check every tenth of a second until it passes or $1 seconds have gone by. A
# busy machine may take its time to show what a key or click changed: the limits are
# generous and cost nothing when the picture comes in time.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Runs a check on every look for $1 seconds; false as soon as it fails once.
holds_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" || return 1
    sleep 0.1
  done
}

start_display() {  # [WxH]
  SCREEN=${1:-1280x1024}
  exec 5< <(Xvfb -displayfd 1 -screen 0 "${SCREEN}x24" -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  read -r _ XVFB_PID <&5
  read -r number <&5
  export DISPLAY=":$number"
  start_eyes
}

start_game() {  # [options]
  (cd "$WORK" && exec ./blotrix "$@" 2>>"$WORK/stderr" 7>&- 8<&-) &
  GAME_PID=$!
}

# The scale of the pass: game pixels are Z window pixels wide.
Z=1

# The screen helper of the display in use: a question a line on fd 7, an answer on fd 8.
start_eyes() {
  stop_eyes
  rm -f "$WORK/ask" "$WORK/answer"
  mkfifo "$WORK/ask" "$WORK/answer"
  /usr/bin/python3 "$HERE/screen.py" "$SHOTS" <"$WORK/ask" >"$WORK/answer" &
  EYES_PID=$!
  exec 7>"$WORK/ask" 8<"$WORK/answer"
}
stop_eyes() {
  [ -n "$EYES_PID" ] || return 0
  exec 7>&- 8<&-
  kill "$EYES_PID" 2>/dev/null || true
  wait "$EYES_PID" 2>/dev/null || true
  EYES_PID=""
}
ask() {
  local answer
  echo "$*" >&7
  read -r answer <&8
  [[ $answer != error* ]] || echo "e2e: the screen helper said: $answer" >&2
  echo "$answer"
}

# A rectangle WxH+X+Y of game pixels as "X Y W H" of window pixels, in REGION.
region() {
  local r=$1 w h x y
  w=${r%%x*} r=${r#*x}
  h=${r%%+*} r=${r#*+}
  x=${r%%+*} y=${r#*+}
  REGION="$((x * Z)) $((y * Z)) $((w * Z)) $((h * Z))"
}

# True when the game window has the size $1 (WxH); notes its id and place.
window_is() {
  local id geometry
  id=$(xdotool search --name '^Blotrix$' 2>/dev/null | head -n1 || true)
  [ -n "$id" ] || return 1
  geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')
  [ "$geometry" = "$1" ] || return 1
  WINDOW=$id
  read -r WIN_X WIN_Y < <(xdotool getwindowgeometry "$id" | awk -F'[ ,]+' '/Position/ {print $3, $4}')
}

# Screenshot of the game window's client area as picture $1 (and $SHOTS/$1.png).
shot() { [ "$(ask grab "$1" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H")" = ok ]; }

# The colour of a pixel (game pixels) of a screenshot, as rrggbb.
pixel() { ask pixel "$1" $(($2 * Z)) $(($3 * Z)); }

# How many pixels two screenshots differ in, inside the rectangle (game pixels) $3.
differing() { region "$3" && ask differ "$1" "$2" $REGION; }

# Pixels of the rectangle (game pixels) $2 of a screenshot that are not paper.
ink() { region "$2" && ask ink "$1" $REGION; }

# Left edge of the eraser, in window pixels: the first column with ink in the
# clipboard's bottom band, above the hint line; -1 without one.
eraser_left() { region 590x36+42+505 && ask inkleft "$1" $REGION; }

# Checks on a fresh screenshot $1 (each look replaces it).
# The note picture shown while paused (it blinks: the caller keeps looking).
note_showing() { shot "$1" && [ "$(ink "$1" 560x36+60+340)" -gt $((800 * Z * Z)) ]; }
# "Press ESC to pause game...", shown only while a mouse game is played.
esc_hint_showing() { shot "$1" && [ "$(ink "$1" 150x16+58+543)" -gt $((150 * Z * Z)) ]; }
# The launch hint under the level's banner, while a new level waits for its launch.
launch_hint_showing() { shot "$1" && [ "$(ink "$1" 300x34+180+378)" -gt $((400 * Z * Z)) ]; }
# The field drawn: the eraser in its band.
eraser_showing() { shot "$1" && [ "$(eraser_left "$1")" -ge 0 ]; }
eraser_left_of() { shot "$1" && local x && x=$(eraser_left "$1") && [ "$x" -ge 0 ] && [ "$x" -lt "$2" ]; }
eraser_right_of() { shot "$1" && [ "$(eraser_left "$1")" -gt "$2" ]; }
# Screenshot $2 differs from $1 inside the rectangle $3 in more than $4 pixels, or
# in fewer.
changed() { shot "$2" && [ "$(differing "$1" "$2" "$3")" -gt "$4" ]; }
unchanged() { shot "$2" && [ "$(differing "$1" "$2" "$3")" -lt "$4" ]; }
# The demo lays out a level of its own and shows its number; the paused game
# before it (level 1) has no ink where the number goes.
demo_showing() {
  shot demo && { [ "$(differing before-demo demo "$BLOTS")" -gt 2000 ] || [ "$(ink demo 560x40+60+280)" -gt 800 ]; }
}
# The top ten's title names its table: "Top ten: Novice" is about twice as wide as "Top ten".
top_ten_titled() { shot top-ten && region 265x34+215+50 && [ "$(ask inkwidth top-ten $REGION)" -gt 150 ]; }
game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }
intro_drawn() {
  shot "$1" && local centre && centre=$(pixel "$1" 200 200) && [ "$centre" != 003300 ] && [ "$centre" != 000000 ]
}
# A window of any name on the screen (the display is the run's own).
something_shown() { [ "$(ask windows)" -gt 0 ]; }

hover_click() {  # game x, game y
  xdotool mousemove $((WIN_X + $1 * Z)) $((WIN_Y + $2 * Z))
  xdotool click 1
}

# Waits for the game to end after $1, as it must, with the exit code $2 (0 unless told).
expect_end() {  # what ended it, [exit code]
  wait_until 10 game_ended || fail "the game did not end after $1"
  local code=0
  wait "$GAME_PID" || code=$?
  GAME_PID=""
  [ "$code" -eq "${2:-0}" ] || fail "the game ended with exit code $code after $1, not ${2:-0}"
}

# Starts the game, checks the intro and skips it with Enter, and waits for the field.
start_to_field() {  # shot suffix, [game options]
  local suffix=$1
  shift
  local started
  started=$(date +%s%N)
  start_game "$@"
  # The first frame on the screen is the intro, drawn before the rest loads.
  if [ -z "$suffix" ]; then
    first=$(/usr/bin/python3 "$HERE/../../bench/first_frame.py" "$started" '^Blotrix$' "$GAME_PID" 2>/dev/null || echo none)
    [ "$first" != none ] || fail "no frame appeared"
    window_is $((400 * Z))x$((400 * Z)) || fail "the first frame on the screen was not the intro"
    echo "e2e: the intro was the first frame, $first ms after the start"
  fi
  wait_until 20 window_is $((400 * Z))x$((400 * Z)) || fail "the intro did not appear"
  WIN_W=$((400 * Z)) WIN_H=$((400 * Z))
  wait_until 10 intro_drawn "intro$suffix" || fail "the intro shows nothing"
  # Keys go through the server's test extension to the window under the pointer.
  xdotool mousemove $((WIN_X + 200 * Z)) $((WIN_Y + 200 * Z)) key Return
  wait_until 20 window_is $((800 * Z))x$((580 * Z)) || fail "the game window did not follow the intro"
  WIN_W=$((800 * Z)) WIN_H=$((580 * Z))
  timeout 5 xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
  wait_until 20 eraser_showing "field$suffix" || fail "the game field was not drawn"
}

SCORE=140x40+655+172 BLOTS=580x140+40+10 SHEET=323x561+185+10 DIALOG=318x206+190+187
NEW_GAME=(722 351) DEMO=(722 385) TOP_TEN=(722 417) OPTIONS=(722 483) EXIT=(755 25) HELP=(678 25)
KEYBOARD_BOX=(256 397) OPTIONS_OK=(290 514) EXIT_NO=(349 330)

start_display
echo "e2e: display $DISPLAY"

step "a folder without the game's data: the message on stderr too, and SIGTERM ends it"
start_game --data "$WORK/nowhere"
wait_until 20 something_shown || fail "no message appeared"
grep -q "blotrix: There is no blotrix.cfg in $WORK/nowhere" "$WORK/stderr" \
  || fail "the message was not written to stderr (it has: $(cat "$WORK/stderr"))"
kill -s TERM "$GAME_PID"
expect_end "SIGTERM while the message was shown" 143
wait_until 10 eval '! something_shown' || fail "the message stayed on the screen after the game ended"

step "intro, then the game window"
start_to_field ""

step "the eraser follows an injected pointer"
# The pointer is moved the way remote desktops move it: through the test extension.
xdotool mousemove $((WIN_X + 120)) $((WIN_Y + 530))
wait_until 10 eraser_left_of steer-left 200 || fail "the eraser did not follow the pointer to the left"
left=$(eraser_left steer-left)
xdotool mousemove $((WIN_X + 520)) $((WIN_Y + 530))
wait_until 10 eraser_right_of steer-right $((left + 200)) \
  || fail "the eraser did not follow the pointer ($left -> $(eraser_left steer-right))"

step "a click on the clipboard launches the small blot"
shot field
hover_click 330 400
wait_until 10 changed field launched 200x60+230+470 100 || fail "a click on the clipboard did not launch the small blot"
# A player would now follow the small blot; the script can't, so the blots are seen
# disappearing in the demo below.

step "New game asks, and Enter starts the level afresh"
xdotool key Escape
wait_until 10 note_showing paused-before-restart || fail "Escape did not pause the game"
shot before-restart
hover_click "${NEW_GAME[@]}"
wait_until 10 changed before-restart restart-question "$DIALOG" 2000 || fail "New game did not ask"
xdotool key Return
wait_until 10 changed restart-question restarted "$DIALOG" 2000 || fail "Enter did not close the question"

step "Escape pauses, a click resumes"
xdotool key Escape
wait_until 10 note_showing paused || fail "Escape did not pause the game"
hover_click 330 400
wait_until 10 esc_hint_showing resumed || fail "a click on the clipboard did not resume the game"

step "the window follows an injected drag of its left strip"
xdotool key Escape
wait_until 10 note_showing paused-before-drag || fail "Escape did not pause the game"
xdotool mousemove $((WIN_X + 8)) $((WIN_Y + 300)) mousedown 1
xdotool mousemove $((WIN_X + 68)) $((WIN_Y + 340))
old_x=$WIN_X old_y=$WIN_Y
moved() { window_is 800x580 && [ "$WIN_X" -eq $((old_x + 60)) ] && [ "$WIN_Y" -eq $((old_y + 40)) ]; }
wait_until 10 moved || fail "dragging the left strip by 60, 40 moved the window from $old_x,$old_y to $WIN_X,$WIN_Y"
xdotool mouseup 1

step "demo started by its button"
# While playing with the mouse the pointer stays in the eraser's reach: the game is paused.
shot before-demo
hover_click "${DEMO[@]}"
wait_until 10 demo_showing || fail "the demo picture did not appear"

step "blots disappear while the demo plays"
# Removed blots are what scores: the score display changes when blots disappear.
# The demo plays a level drawn at random; on a dense one about one play in ten
# scores nothing in its first 20 s, so it gets a minute.
wait_until 60 changed demo demo-play "$SCORE" 50 || fail "no blots disappeared in a minute of the demo"

step "a key stops the demo and the game comes back paused"
xdotool key space
# The game the demo interrupted comes back with its blots as they were.
wait_until 10 unchanged before-demo after-demo "$BLOTS" 50 || fail "a key did not stop the demo"
wait_until 10 note_showing after-demo-paused || fail "the game did not come back paused after the demo"

step "the top ten's title names its table"
hover_click "${TOP_TEN[@]}"
wait_until 10 top_ten_titled || fail "the top ten's title does not name its table"
xdotool key Escape
wait_until 10 changed top-ten top-ten-closed "$SHEET" 2000 || fail "Escape did not close the top ten"

step "F2 opens the options, Tab reaches the keyboard choice, Space and Enter take it"
# From here on keys alone: Tab reaches the keyboard choice (four skills and the mouse
# come before it), Space picks it, Enter accepts.
xdotool mousemove $((WIN_X + 720)) $((WIN_Y + 560))
shot before-options
xdotool key F2
wait_until 10 changed before-options options-open "$SHEET" 5000 || fail "F2 did not open the options"
xdotool key Tab Tab Tab Tab Tab Tab
wait_until 10 changed options-open options-focus 40x40+236+377 20 || fail "Tab put no focus mark on the keyboard choice"
xdotool key space Return
wait_until 10 changed options-focus options-closed "$SHEET" 5000 || fail "Enter did not close the options"

step "keyboard control: Left moves the eraser"
wait_until 10 eraser_showing keyboard-before || fail "the field did not come back after the options"
before=$(eraser_left keyboard-before)
xdotool keydown Left
wait_until 10 eraser_left_of keyboard-left $((before - 40)) || {
  xdotool keyup Left
  fail "the Left arrow did not move the eraser in keyboard mode (from $before)"
}
xdotool keyup Left

step "F1 shows the help and Page Down turns its page"
shot before-help
xdotool key F1
wait_until 10 changed before-help help-1 500x400+90+100 8000 || fail "F1 did not show the help"
xdotool key Next
wait_until 10 changed help-1 help-2 500x400+90+100 2000 || fail "Page Down did not turn the help page"
xdotool key Escape
wait_until 10 changed help-2 help-closed 500x400+90+100 8000 || fail "Escape did not close the help"

step "keyboard control: Escape pauses, a key goes on"
xdotool key space
xdotool key Escape
wait_until 10 note_showing keyboard-paused || fail "Escape did not pause the keyboard game"
xdotool key a
# Going on is seen as the note staying away for 2 s, three of its blinks.
wait_until 10 holds_for 2 eval '! note_showing keyboard-resumed' || fail "a key did not resume the keyboard game"

step "Tab reaches the exit button, Space asks how to leave, Enter leaves with code 0"
# Tab pauses and walks the panel's top buttons (help, minimise, exit).
xdotool key Tab Tab Tab
wait_until 10 note_showing score-before-exit || fail "Tab did not pause the game"
xdotool key space
wait_until 10 changed score-before-exit exit-confirmation "$DIALOG" 2000 \
  || fail "Space on the focused exit button did not ask how to leave"
xdotool key Return
expect_end "the exit confirmation"
[ -f "$SAVE" ] || fail "no blotrix.dat was written in the player's data folder"
[ ! -e "$WORK/blotrix.dat" ] || fail "blotrix.dat was written beside the program"

step "the next start resumes the game, paused, with the same score"
start_to_field "-again"
wait_until 10 note_showing resumed-paused || fail "the saved game did not come back paused"
[ "$(differing score-before-exit resumed-paused $SCORE)" -lt 50 ] \
  || fail "the score shown after the restart differs from the one before the exit"

step "No in the exit confirmation: the next start begins a new game"
shot before-exit-question
hover_click "${EXIT[@]}"
wait_until 10 changed before-exit-question exit-question-no "$DIALOG" 2000 || fail "the exit button did not ask"
hover_click "${EXIT_NO[@]}"
expect_end "No in the exit confirmation"
start_to_field "-after-no"
# A new game waits for its launch under its hint; a kept game comes back paused.
wait_until 10 launch_hint_showing after-no || fail "No in the exit confirmation still brought the kept game back"

step "the window manager's close keeps the game: the next start resumes it"
xdotool key Escape
wait_until 10 note_showing before-close || fail "Escape did not pause the game"
"$HERE/close_window.py" "$WINDOW"
expect_end "the window manager's close"
start_to_field "-after-close"
wait_until 10 note_showing after-close || fail "the game in progress was not kept when the window manager closed the window"

# (A script's background jobs ignore SIGINT, as the game then does too.)
for signal in TERM HUP; do
  step "SIG$signal keeps the game: the next start resumes it"
  kill -s "$signal" "$GAME_PID"
  expect_end "SIG$signal"
  start_to_field "-after-$signal"
  wait_until 10 note_showing "after-$signal" || fail "the game in progress was not kept at SIG$signal"
done

# Once more at twice the size, on a screen with room for it, as a new player: the
# picture, clicks and keys all go through the scaled window.
step "2x: intro, a click launched, Escape paused"
stop_all
export HOME=$WORK/home-2x
start_display 2560x1440
echo "e2e: display $DISPLAY, 2560 x 1440"
Z=2
start_to_field "-2x" --scale 2
hover_click 330 400
wait_until 10 changed field-2x launched-2x 200x60+230+470 400 \
  || fail "a click on the clipboard did not launch the small blot at 2x"
xdotool key Escape
wait_until 10 note_showing paused-2x || fail "Escape did not pause the game at 2x"

step "2x: help shown, exit confirmed with Enter"
shot before-help-2x
xdotool key F1
wait_until 10 changed before-help-2x help-2x 500x400+90+100 8000 || fail "F1 did not show the help at 2x"
xdotool key Escape
wait_until 10 changed help-2x help-closed-2x 500x400+90+100 8000 || fail "Escape did not close the help at 2x"
hover_click "${EXIT[@]}"
wait_until 10 changed help-closed-2x exit-confirmation-2x "$DIALOG" 8000 || fail "the exit button did not ask at 2x"
xdotool key Return
expect_end "the exit confirmation at 2x"

step "done"
echo "e2e: passed in $SECONDS s"
