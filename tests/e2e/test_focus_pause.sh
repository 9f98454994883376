#!/usr/bin/env bash
# Another window taking the keyboard focus during play opens the pause screen, as Esc
# would, and the level's clock stands still while the player is away; the focus coming
# back changes nothing, and Esc resumes. Focus lost in the title menu changes nothing.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# The panel's clock, read straight from the window: a few milliseconds a look, so that
# the focus goes and the play comes back well within the clock's second. Its hash is
# of pixel values, the same in full colour and washed out.
clock() { hash_of 504 64 40 16; }
clock_moved() { [ "$(clock)" != "$SEEN" ]; }

# A window of another program, in the bottom left corner where no check looks.
XMESSAGE_PID=""
trap '[ -n "$XMESSAGE_PID" ] && kill "$XMESSAGE_PID" 2>/dev/null; cleanup' EXIT
open_other_window() {
  xmessage -geometry +8+440 "away" >/dev/null 2>&1 &
  XMESSAGE_PID=$!
  local i
  for i in $(seq 100); do
    OTHER=$(xdotool search --class xmessage 2>/dev/null | head -1)
    [ -n "$OTHER" ] && return 0
    sleep 0.05
  done
  fail "no xmessage window"
}

full_colour() { [ "$(corner_colour)" = "$BASE" ]; }

start_x
start_game
skip_intro
open_other_window
find_window
xdotool windowfocus --sync "$OTHER"
sleep 0.5
shot "$NOW"
menu_marked "$NOW" || fail "the menu changed when the focus went"
xdotool windowfocus --sync "$GAME_WINDOW"
press Return
settle_at_banner "the first title banner"
dismiss_banner
slide Right   # the clock starts with the first move
# Just after the clock's second changed, the focus goes.
SEEN=$(clock)
watch_for 5 "the clock's next second" clock_moved
SEEN=$(clock)
xdotool windowfocus --sync "$OTHER"
wait_for 5 "the pause screen after the focus went" is_pause
sleep 3
[ "$(clock)" = "$SEEN" ] || fail "the clock ran in the pause screen while the player was away"
xdotool windowfocus --sync "$GAME_WINDOW"
sleep 0.3
shot "$NOW"
is_pause "$NOW" || fail "the pause screen did not stay when the focus came back"
# Play comes back with the clock as it was when the focus went: it goes on from there.
press Escape
watch_for 5 "play in full colour after Esc in the pause screen" full_colour
[ "$(clock)" = "$SEEN" ] || fail "the clock ran while the player was away"
wait_for 5 "play after Esc in the pause screen" is_playing
echo "ok: the focus going during play opens the pause screen and the clock stands still"
quit_and_check_farewell
