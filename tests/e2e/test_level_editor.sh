#!/usr/bin/env bash
# The level editor from the title menu: a small level built with the editor's keys
# (trees, one of them cleared again, a key, a closed gate, the hero's start moved with
# the picker), a title with blanks, saved under a name and left with Esc, which asks
# nothing after a save; the level played from "Play your own levels" to its end; the
# saved file's bytes against the level file format, and the level tool's solution.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
. "$(dirname "$0")/editor_lib.sh"

# The level, as it is built below (x east, y south):
#   (0, 0) closed gate, (2, 0) key, (3, 0) tree, (1, 2) tree, the hero at (5, 2)
#   facing west; a tree put at (2, 1) and cleared again.
# West, north and west finish it: the tree at (1, 2) stops the hero under the key, the
# tree at (3, 0) keeps him from taking the key on his way to the gate.
TITLE="Walk to the gate"
NAME=my_walk
MOVES=3

open_editor
echo "ok: \"Edit your own levels\" opens the editor"

# The tree is the current tile when the editor starts.
put_at 3 0
put_at 2 1
press Delete
watch_for 10 "(2, 1) cleared" cell_shows_ground 2 1
put_at 1 2
pick 3 Return        # the key
put_at 2 0
pick 4 g             # the closed gate, chosen with a letter
put_at 0 0
pick 24 space KP_    # "Brumo, facing west", with the keypad's arrows
put_at 5 2
# The start has moved: its old cell is empty ground.
cell_shows_ground 9 9 || fail "the hero is still drawn at (9, 9)"
echo "ok: trees, a key, a gate and the hero's start put with the editor's keys"

press t
watch_for 10 "the title prompt" not full_colour
type_line 96 200 "$TITLE"
watch_for 10 "the editor after the title" cursor_at "$CX" "$CY"
press s
watch_for 10 "the save prompt" not full_colour
type_line 128 200 "$NAME"
watch_for 10 "the editor after the save" cursor_at "$CX" "$CY"
[ -f "$WORK/$NAME.bru" ] || fail "no $NAME.bru after the save: $(ls "$WORK")"
echo "ok: the title typed and the level saved as $NAME.bru"

press Escape
wait_for 5 "the title menu straight after Esc" is_menu
wait_still 5
[ "$(marked_entry "$NOW")" = 2 ] || fail "after the editor the menu marks entry $(marked_entry "$NOW")"
echo "ok: Esc after the save leaves without a question"

# The file: the title, a zero byte, then row by row a byte for each cell, its tile
# code + 95, and 124 + facing (west 1) at the start.
{
  printf '%s\0' "$TITLE"
  for y in $(seq 0 19); do
    for x in $(seq 0 19); do
      case "$x,$y" in
        0,0) printf 'c' ;;   # closed gate, 4
        2,0) printf 'b' ;;   # key, 3
        3,0 | 1,2) printf '`' ;;  # tree, 1
        5,2) printf '}' ;;   # the start, facing west
        *) printf '_' ;;     # empty ground, 0
      esac
    done
  done
} >"$WORK/expected.bru"
[ "$(stat -c %s "$WORK/$NAME.bru")" -eq $((${#TITLE} + 401)) ] \
  || fail "$NAME.bru is $(stat -c %s "$WORK/$NAME.bru") bytes, not $((${#TITLE} + 401))"
cmp "$WORK/expected.bru" "$WORK/$NAME.bru" || {
  od -c "$WORK/$NAME.bru" | head -40
  fail "$NAME.bru differs from the level built"
}
SOLVED=$("$BUILD/brumo2-level" solve "$WORK/$NAME.bru") || fail "the level tool cannot solve $NAME.bru: $SOLVED"
echo "$SOLVED" | grep -qx "fewest moves: $MOVES" || fail "the level tool says: $SOLVED"
echo "ok: $NAME.bru holds the level's bytes and is solved in $MOVES moves"

press Down
wait_for 5 "Play your own levels marked" entry_is 3
press Return
wait_for 5 "the open-file prompt" is_open_prompt
type_line 316 224 "$NAME"
wait_for 10 "the title banner of $NAME.bru" plate_up
wait_still 5
plate_up "$NOW" || fail "the settled screen is not the title banner"
LIGHT=$(background "$NOW")
# The banner shows the title centred on x 240 at y 224, a character every 8 pixels:
# the cells of its blanks, and of the plate on either side, are all background.
left=$((240 - 4 * ${#TITLE}))
for i in $(seq -1 ${#TITLE}); do
  char=" "
  [ "$i" -ge 0 ] && [ "$i" -lt ${#TITLE} ] && char=${TITLE:i:1}
  if [ "$char" = " " ]; then
    [ "$(fill_colour "$NOW" 8x16+$((left + 8 * i))+224)" = "$LIGHT" ] || fail "the banner has no blank at $i"
  else
    [ -z "$(fill_colour "$NOW" 8x16+$((left + 8 * i))+224)" ] || fail "the banner has a blank at $i"
  fi
done
echo "ok: the title banner shows the title of ${#TITLE} characters with its blanks"
BASE=""
dismiss_banner
move_to_rest TAP W 2 2
move_to_rest TAP N 2 0
hold_until_finished W
wait_for 10 "the level-end banner" level_end_shown
echo "ok: $NAME.bru played to its end in $MOVES moves"
press space
wait_for 10 "the title menu after the level" is_menu
wait_still 5
[ "$(marked_entry "$NOW")" = 3 ] || fail "after the level the menu marks entry $(marked_entry "$NOW")"
echo "ok: the menu comes back with \"Play your own levels\" marked"

leave_menu_and_check_farewell
echo "ok: quit with the farewell line and exit status 0"
