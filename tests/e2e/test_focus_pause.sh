#!/usr/bin/env bash
# Another window taking the keyboard focus during play opens the pause screen, as Esc
# would, and the level's clock stands still while the player is away; the focus coming
# back changes nothing, and Esc resumes. Focus lost in the title menu changes nothing.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# The ones of the panel's seconds (the clock "MM:SS" stands at (504, 64), 8 pixels a
# character), read straight from the window: a hash of pixel values, the same in full
# colour and washed out. Ten seconds of the running clock give its ten glyphs in the
# order it shows them, so that two readings tell how far the clock went between them,
# however long a busy machine takes to look.
ones() { hash_of 536 64 8 16; }
# A reading that two looks agree on, never one taken while the digit is drawn.
steady_ones() {
  local a b
  a=$(ones)
  until b=$(ones) && [ "$a" = "$b" ]; do a=$b; done
  echo "$a"
}
GLYPHS=()
ones_moved() { [ "$(ones)" != "${GLYPHS[-1]}" ]; }
learn_glyphs() {
  GLYPHS=("$(steady_ones)")
  while [ "${#GLYPHS[@]}" -lt 10 ]; do
    watch_for 5 "the clock's next second" ones_moved
    GLYPHS+=("$(steady_ones)")
  done
  [ "$(printf '%s\n' "${GLYPHS[@]}" | sort -u | wc -l)" -eq 10 ] || fail "the clock did not show ten glyphs in ten seconds"
}
# The seconds the clock went from reading $1 to reading $2 (0 to 9); fails on a glyph
# not learnt.
seconds_from() {
  local i from=-1 to=-1
  for i in "${!GLYPHS[@]}"; do
    [ "${GLYPHS[$i]}" = "$1" ] && from=$i
    [ "${GLYPHS[$i]}" = "$2" ] && to=$i
  done
  [ "$from" -ge 0 ] && [ "$to" -ge 0 ] && echo $(( (to - from + 10) % 10 ))
}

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
learn_glyphs
xdotool windowfocus --sync "$OTHER"
wait_for 5 "the pause screen after the focus went" is_pause
paused=$(steady_ones)
sleep 3
[ "$(steady_ones)" = "$paused" ] || fail "the clock ran in the pause screen while the player was away"
xdotool windowfocus --sync "$GAME_WINDOW"
sleep 0.3
shot "$NOW"
is_pause "$NOW" || fail "the pause screen did not stay when the focus came back"
# Play comes back with the clock where it stood: in the moment it takes to look, it
# goes on by a second at most, never by the three seconds away.
press Escape
watch_for 5 "play in full colour after Esc in the pause screen" full_colour
gone=$(seconds_from "$paused" "$(steady_ones)") || fail "the clock shows a glyph it did not show before"
[ "$gone" -le 1 ] || fail "the clock ran while the player was away: it went on by $gone s at once"
wait_for 5 "play after Esc in the pause screen" is_playing
echo "ok: the focus going during play opens the pause screen and the clock stands still"
quit_and_check_farewell
