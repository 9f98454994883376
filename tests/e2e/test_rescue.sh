#!/usr/bin/env bash
# A signal in the editor with unsaved changes keeps the level in a rescue file that
# never replaces another: with rescue01.bru to rescue99.bru all there, it goes to
# rescu100.bru. When no file can be written at all (the game's folder is gone), the
# game says so and ends with status 1 instead of reporting success.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
. "$(dirname "$0")/editor_lib.sh"

cell_changed() { ! same_region "$WORK/empty_board.ppm" "$1" 24x24+0+0; }

# Runs the game in folder $1 (with the data file copied in), opens the editor and puts
# a tree on cell (0, 0): a change not saved.
edit_in() {
  mkdir -p "$1"
  cp "$DATA" "$1/brumo2.dat"
  (cd "$1" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
  GAME_WINDOW=""
  skip_intro
  mark_entry Down 1
  mark_entry Down 2
  key_wait
  press Return
  wait_for 5 "the editor" not_menu
  wait_still 5
  cp "$NOW" "$WORK/empty_board.ppm"
  key_wait
  press space
  wait_for 5 "a tree on (0, 0)" cell_changed
  wait_still 5
}

start_x

FULL="$WORK/full"
mkdir -p "$FULL"
for n in $(seq -w 1 99); do echo taken >"$FULL/rescue$n.bru"; done
edit_in "$FULL"
kill -TERM "$GAME_PID"
wait_game 5
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS with rescue01 to rescue99 taken"
[ -f "$FULL/rescu100.bru" ] || fail "no rescu100.bru; standard error '$(cat "$WORK/stderr")'"
grep -q "kept in rescu100.bru" "$WORK/stderr" || fail "standard error does not name rescu100.bru: $(cat "$WORK/stderr")"
[ "$(head -c 2 "$FULL/rescu100.bru" | od -An -tu1 | tr -s ' ')" = " 0 96" ] \
  || fail "rescu100.bru does not start with an empty title and a tree"
for n in $(seq -w 1 99); do
  [ "$(cat "$FULL/rescue$n.bru")" = taken ] || fail "rescue$n.bru was replaced"
done
echo "ok: with rescue01.bru to rescue99.bru taken, the level is kept in rescu100.bru"

GONE="$WORK/gone"
edit_in "$GONE"
rm -rf "$GONE"
kill -TERM "$GAME_PID"
wait_game 5
[ "$GAME_STATUS" -eq 1 ] || fail "exit status $GAME_STATUS when the level could not be kept"
grep -q "could not be kept" "$WORK/stderr" || fail "standard error does not say the level was lost: $(cat "$WORK/stderr")"
echo "ok: a level that no rescue file can keep ends the game with status 1"
