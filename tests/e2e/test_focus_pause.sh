#!/usr/bin/env bash
# Another window taking the keyboard focus during play opens the pause screen, as Esc
# would, and the level's clock stands still while the player is away; the focus coming
# back changes nothing, and Esc resumes. Focus lost in the title menu changes nothing.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

CLOCK=40x16+504+64
clock_moved() { ! same_region "$WORK/clock.ppm" "$1" "$CLOCK"; }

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
cp "$NOW" "$WORK/clock.ppm"
wait_for 5 "the clock's next second" clock_moved
cp "$NOW" "$WORK/clock.ppm"
xdotool windowfocus --sync "$OTHER"
wait_for 5 "the pause screen after the focus went" is_pause
sleep 3
xdotool windowfocus --sync "$GAME_WINDOW"
sleep 0.3
shot "$NOW"
is_pause "$NOW" || fail "the pause screen did not stay when the focus came back"
press Escape
wait_for 5 "play after Esc in the pause screen" is_playing
same_region "$WORK/clock.ppm" "$NOW" "$CLOCK" || fail "the clock ran while the player was away"
echo "ok: the focus going during play opens the pause screen and the clock stands still"
quit_and_check_farewell
