#!/usr/bin/env bash
# The level check in the real window, on a level of 24 scattered keys that it cannot
# decide (it stops at its bound of places, a second or more after it starts): V shows
# the progress line at once and it counts up; Esc stops the check and the editor is back
# at once, the Esc taken by the check alone (the editor is still there after it). The
# same for the check after S. Left to its answer, the check tells how long it works
# here; "Play your own levels" on that level shows its title banner well before that,
# the check working while it waits. Last, the close button during a check ends the game
# as Quit does.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
. "$(dirname "$0")/editor_lib.sh"

# The level: 24 keys and 40 trees scattered, the gate at (15, 19), the hero at (0, 2)
# facing south. The search stops at its bound of places, undecided: on a 2-core machine
# shared with other work, 1.5 to 3 seconds of the check.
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

# Polls until the command succeeds in a look that begins at most $1 milliseconds after
# $2 (date +%s%N); prints when that look began and ended. $3 names what is waited for.
within_ms() {
  local limit=$1 since=$2 what=$3 now
  shift 3
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
    now=$(date +%s%N)
    "$@" && break
    [ $(((now - since) / 1000000)) -le "$limit" ] || fail "not within $limit ms: $what"
    sleep 0.01
  done
  echo "  $what: seen in the look from $(((now - since) / 1000000)) to $((($(date +%s%N) - since) / 1000000)) ms"
}

# The message line at y 200: the word "Checking:" (x 32, 9 characters) and the count
# of places behind it (x 112).
WORD="32 200 72 16"
COUNT="112 200 56 16"
LINE="24 200 592 16"
# The progress line is up: washed out, the word drawn over the board and staying, the
# count changing (it counts up) while the word stays.
progress_up() {
  local word count now_word now_count
  not full_colour && read -r word count <<<"$(hash_of $WORD $COUNT | tr '\n' ' ')" && [ "$word" != "$BOARD_WORD" ] \
    || return 1
  for _ in $(seq 50); do
    sleep 0.02
    read -r now_word now_count <<<"$(hash_of $WORD $COUNT | tr '\n' ' ')"
    [ "$now_word" = "$word" ] || return 1
    [ "$now_count" != "$count" ] && return 0
  done
  return 1
}
# The title banner: the washed-out screen, and the plate's rows above and below the
# title (which lie on the picture of the prompt before) all of the background colour,
# as the panel's empty corner is.
banner_shown() {
  not full_colour && [ "$(hash_of 232 216 16 8 232 240 16 8 616 464 16 8 | sort -u | wc -l)" -eq 1 ]
}

# In the prompt that key $1 opens over the editor, types $2 and Enter.
prompt_and_type() {
  key_wait
  press "$1"
  watch_for 10 "the prompt of $1" not full_colour
  key_wait
  xdotool type --delay 60 "$2"
  press Return
}

# Checks with key $1 (V, or the S already pressed when $1 is empty): the progress line
# shows and counts up, then Esc, and the editor is back with its message line as it
# was. Were the check not stopped, its answer would wait for a key once it stopped at its
# bound, and the editor would not come back.
check_and_stop() {
  local start
  start=$(date +%s%N)
  [ -n "$1" ] && { key_wait; press "$1"; }
  within_ms 3000 "$start" "the progress line shows and counts up" progress_up
  start=$(date +%s%N)
  press Escape
  within_ms 2000 "$start" "Esc: the editor back" cursor_at "$CX" "$CY"
  [ "$(hash_of $LINE)" = "$BOARD_LINE" ] || fail "the message line is not put back"
}
# Esc went to the check alone: the editor is still there and takes the next key.
editor_goes_on() {
  CX=$1
  press Right
  watch_for 20 "the cursor on ($CX, 0)" cursor_at "$CX" 0
}
# The title menu, its marks drawn.
menu_back() { wait_for 10 "$1" menu_marked; }

# keys24.bru opened in the editor.
open_keys24() {
  prompt_and_type o keys24
  watch_for 20 "the editor with keys24.bru" cursor_at 0 0
}

open_editor
open_keys24
BOARD_WORD=$(hash_of $WORD)
BOARD_LINE=$(hash_of $LINE)
echo "ok: keys24.bru opened in the editor"

check_and_stop v
editor_goes_on 1
echo "ok: V shows the progress line, Esc stops the check, the editor goes on"

prompt_and_type s keys24b
check_and_stop ""
[ -f "$WORK/keys24b.bru" ] || fail "no keys24b.bru after the save"
editor_goes_on 2
echo "ok: the check after S shows its progress, Esc stops it, the editor goes on"

# V left to its answer: how long the check works on this level here.
start=$(date +%s%N)
key_wait
press v
within_ms 3000 "$start" "the progress line shows and counts up" progress_up
CHECKING=$(hash_of $WORD)
answered() { not full_colour && [ "$(hash_of $WORD)" != "$CHECKING" ]; }
watch_for 60 "the check's answer" answered
CHECK_MS=$((($(date +%s%N) - start) / 1000000))
key_wait
press Escape
watch_for 10 "the editor after the answer" cursor_at 2 0
echo "ok: the check of keys24.bru answers after $CHECK_MS ms"

key_wait
press Escape
menu_back "the title menu after the editor"
mark_entry Down 3
key_wait
press Return
wait_for 10 "the open-file prompt" is_open_prompt
key_wait
xdotool type --delay 60 keys24
start=$(date +%s%N)
press Return
# A banner that waited for the check would come after as long as the check above.
within_ms $((CHECK_MS / 2)) "$start" "the title banner of keys24.bru" banner_shown
shot "$NOW"
LIGHT=$(background "$NOW")
BASE=""
dismiss_banner
[ "$(fill_colour "$NOW" 152x16+488+168)" = "$BASE" ] || fail "a fewest-moves line for a level not decided"
# Esc held until the pause screen is up: play looks at the keys held once a pass.
xdotool keydown Escape
wait_for 10 "the pause screen" is_pause
xdotool keyup Escape
key_wait
press Up
# The marks of "Quit playing" run along y 192 and 208.
quit_marked() { [ "$(fill_colour "$1" 136x1+172+208)" != "$(background "$1")" ]; }
wait_for 5 "Quit playing marked" quit_marked
key_wait
press Return
menu_back "the title menu after the level"
echo "ok: the own level's title banner comes up at once"

# The close button while the check works: the game ends as Quit does.
mark_entry Up 2
key_wait
press Return
watch_for 10 "the editor" cursor_at 0 0
open_keys24
start=$(date +%s%N)
key_wait
press v
within_ms 3000 "$start" "the progress line shows and counts up" progress_up
"$BUILD/brumo2_close_window" || fail "no window asks to be closed"
wait_game 5
check_farewell
echo "ok: the close button during a check ends the game with the farewell line"
