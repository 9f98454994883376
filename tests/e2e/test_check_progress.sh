#!/usr/bin/env bash
# The level check in the real window, on a level of 24 scattered keys that it cannot
# decide before its time is up: V shows the progress line at once and it counts up;
# Esc stops the check and the editor is back at once, the Esc taken by the check alone
# (the editor is still there after it). The same for the check after S. "Play your
# own levels" on that level shows its title banner at once, the check working while
# it waits. Last, the close button during a check ends the game as Quit does.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
. "$(dirname "$0")/editor_lib.sh"

# The level: 24 keys and 40 trees scattered, the gate at (15, 19), the hero at (0, 2)
# facing south. The search stops at its bound of places long after the check's time.
GRID='.............T.....T
.......T.T......TT..
v.K.K..............T
............T..T....
...........KT....K..
..K......T...TT.....
.........T..........
TT..K.K.........T..K
........T.....T.....
..T...T....T...KT...
....K........TT..K..
..T..............T..
.........KTK..TK....
.........TKT........
.....K........K.....
......K.....K....T..
..K.....T...........
...........K..TK..T.
.....T....K......K..
...T..........TG.TT.'
{
  printf 'Many keys\0'
  printf '%s' "$GRID" | tr -d '\n' | tr '.TKGv' '_`bc\177'
} >"$WORK/keys24.bru"
"$BUILD/brumo2-level" info "$WORK/keys24.bru" | grep -qx "keys: 24" || fail "the level tool does not read 24 keys"

# Polls until the command succeeds, at most $1 milliseconds after $2 (date +%s%N);
# prints how long it took. $3 names what is waited for.
within_ms() {
  local limit=$1 since=$2 what=$3 now
  shift 3
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
    "$@" && break
    now=$(date +%s%N)
    [ $(((now - since) / 1000000)) -le "$limit" ] || fail "not within $limit ms: $what"
    sleep 0.01
  done
  echo "  $what: $((($(date +%s%N) - since) / 1000000)) ms"
}

# The message line at y 200: the word "Checking:" (x 32, 9 characters) and the count
# of places behind it (x 112).
WORD="32 200 72 16"
COUNT="112 200 56 16"
LINE="24 200 592 16"
# The progress line is up: washed out, the word drawn over the board and staying, the
# count changing (it counts up) while the word stays.
progress_up() {
  local word count
  not full_colour && word=$(hash_of $WORD) && [ "$word" != "$BOARD_WORD" ] && count=$(hash_of $COUNT) || return 1
  for _ in $(seq 50); do
    sleep 0.02
    [ "$(hash_of $WORD)" = "$word" ] || return 1
    [ "$(hash_of $COUNT)" != "$count" ] && return 0
  done
  return 1
}
# The title banner on a fresh screenshot.
banner_shown() { shot "$NOW" && plate_up "$NOW"; }

# Checks with key $1 (V, or the S already pressed when $1 is empty): the progress line
# within a second, then Esc, and the editor back, its message line as it was.
check_and_stop() {
  local start
  start=$(date +%s%N)
  [ -n "$1" ] && press "$1"
  within_ms 1000 "$start" "the progress line shows and counts up" progress_up
  start=$(date +%s%N)
  press Escape
  within_ms 500 "$start" "Esc: the editor back" cursor_at "$CX" "$CY"
  [ "$(hash_of $LINE)" = "$BOARD_LINE" ] || fail "the message line is not put back"
}

open_editor
press o
watch_for 10 "the open-file prompt" not full_colour
type_line 128 200 keys24
watch_for 10 "the editor with keys24.bru" cursor_at 0 0
BOARD_WORD=$(hash_of $WORD)
BOARD_LINE=$(hash_of $LINE)
echo "ok: keys24.bru opened in the editor"

check_and_stop v
# Esc went to the check alone: the editor is still there and takes the next key.
cursor_to 1 0
echo "ok: V shows the progress line, Esc stops the check, the editor goes on"

press s
watch_for 10 "the save prompt" not full_colour
type_line 128 200 keys24b
check_and_stop ""
[ -f "$WORK/keys24b.bru" ] || fail "no keys24b.bru after the save"
cursor_to 2 0
echo "ok: the check after S shows its progress, Esc stops it, the editor goes on"

# The title menu, its marks drawn and the game asleep in its wait for a key (a key
# pressed before that wait began would be dropped by it).
menu_waits() {
  wait_for 10 "$1" menu_marked
  watch_for 5 "the menu's wait for a key" in_key_wait
}

press Escape
menu_waits "the title menu after the editor"
press Down
wait_for 5 "Play your own levels marked" entry_is 3
watch_for 5 "the menu's wait for a key" in_key_wait
press Return
wait_for 5 "the open-file prompt" is_open_prompt
watch_for 5 "the prompt's wait for a key" in_key_wait
xdotool type --delay 120 keys24
start=$(date +%s%N)
press Return
# The check would take its whole time (5 s) before a banner that waited for it.
within_ms 3000 "$start" "the title banner of keys24.bru" banner_shown
LIGHT=$(background "$NOW")
BASE=""
dismiss_banner
[ "$(fill_colour "$NOW" 152x16+488+168)" = "$BASE" ] || fail "a fewest-moves line for a level not decided"
press Escape
wait_for 5 "the pause screen" is_pause
watch_for 5 "the pause screen's wait for a key" in_key_wait
press Up
# The marks of "Quit playing" run along y 192 and 208.
quit_marked() { [ "$(fill_colour "$1" 136x1+172+208)" != "$(background "$1")" ]; }
wait_for 5 "Quit playing marked" quit_marked
watch_for 5 "the pause screen's wait for a key" in_key_wait
press Return
menu_waits "the title menu after the level"
echo "ok: the own level's title banner comes up at once"

# The close button while the check works: the game ends as Quit does.
press Up
wait_for 5 "Edit your own levels marked" entry_is 2
watch_for 5 "the menu's wait for a key" in_key_wait
press Return
watch_for 10 "the editor" cursor_at 0 0
CX=0
CY=0
press o
watch_for 10 "the open-file prompt" not full_colour
type_line 128 200 keys24
watch_for 10 "the editor with keys24.bru" cursor_at 0 0
start=$(date +%s%N)
press v
within_ms 1000 "$start" "the progress line shows and counts up" progress_up
"$BUILD/brumo2_close_window" || fail "no window asks to be closed"
wait_game 2
check_farewell
echo "ok: the close button during a check ends the game with the farewell line"
