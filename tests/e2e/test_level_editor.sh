#!/usr/bin/env bash
# The level editor from the title menu: a small level built with the editor's keys
# (trees, one of them cleared again, a key, a closed gate, the hero's start moved with
# the picker), a title with blanks, saved under a name and left with Esc, which asks
# nothing after a save; the level played from "Play your own levels" to its end; the
# saved file's bytes against the level file format, and the level tool's solution.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"

# The level, as it is built below (x east, y south):
#   (0, 0) closed gate, (2, 0) key, (3, 0) tree, (1, 2) tree, the hero at (5, 2)
#   facing west; a tree put at (2, 1) and cleared again.
# West, north and west finish it: the tree at (1, 2) stops the hero under the key, the
# tree at (3, 0) keeps him from taking the key on his way to the gate.
TITLE="Walk to the gate"
NAME=my_walk
MOVES=3

# The editor's own states are read straight from the window (course_lib's region
# reader), a few milliseconds a look, since every key of the editor is waited for:
# the editor and its picker empty the keyboard buffer before each key, so a key
# pressed while they still draw would be lost. Hashes compare pixel values, which a
# change of palette leaves as they are; the palette shows in the corner's colour.

# The game's own thread sleeps in its wait for a key (until the display has an event):
# asleep, and not woken once over 20 ms, which no paced wait does (a frame is 16.7 ms).
# Where the kernel does not show a thread's state and switches (learnt in the title
# menu), the screen alone is waited for.
SHOWS_WAIT=1
main_thread() {
  awk '/^State:/ {s = $2} /ctxt_switches/ {n += $2} END {print s, n}' \
    "/proc/$GAME_PID/task/$GAME_PID/status" 2>/dev/null
}
in_key_wait() {
  [ "$SHOWS_WAIT" = 1 ] || return 0
  local before
  before=$(main_thread)
  sleep 0.02
  [ "${before%% *}" = S ] && [ "$(main_thread)" = "$before" ]
}
learn_key_wait() {
  local i
  for i in $(seq 50); do in_key_wait && return 0; sleep 0.02; done
  SHOWS_WAIT=0
  echo "note: the game's key wait cannot be seen in /proc; waiting on the screen alone"
}

# Polls until the command succeeds; fails after $1 s.
watch_for() {
  local limit=$1 what=$2 end
  shift 2
  end=$(( $(date +%s%N) + limit * 1000000000 ))
  until "$@"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
    [ "$(date +%s%N)" -lt "$end" ] || fail "timed out after $limit s waiting for: $what"
    sleep 0.02
  done
}
# True when the rectangles (X Y W H each) all show the same pixels.
same_hashes() { [ "$(hash_of "$@" | sort -u | wc -l)" -eq 1 ]; }
full_colour() { [ "$(corner_colour)" = "$MENU_BG" ]; }
not() { ! "$@"; }

# INK_24 and INK_25: the hashes of 24 and 25 pixels in the text colour, learnt from the
# menu's stem (a vertical line: a hash follows the pixels, not the shape).
learn_ink() {
  INK_24=$(hash_of 244 312 1 24) && INK_25=$(hash_of 244 312 1 25) || fail "no hash of the menu's stem"
}

# The editor in full colour with its cursor's outline along the top and left of cell
# ($1, $2), waiting for a key. (After a prompt the old outline is still there while
# the board is drawn again.)
cursor_at() {
  full_colour && [ "$(hash_of $((24 * $1)) $((24 * $2)) 24 1 $((24 * $1)) $((24 * $2)) 1 24 | sort -u)" = "$INK_24" ] \
    && in_key_wait
}
# Cell ($1, $2), inside the cursor's outline, shows the tile of the panel's preview, or
# the empty ground of cell (19, 19).
PREVIEW="549 401 22 22"
inside() { echo "$((24 * $1 + 1)) $((24 * $2 + 1)) 22 22"; }
cell_shows_preview() { same_hashes $(inside "$1" "$2") $PREVIEW; }
cell_shows_ground() { same_hashes $(inside "$1" "$2") $(inside 19 19); }

# Moves the edit cursor from ($CX, $CY) to ($1, $2), a key at a time, each seen taken.
CX=0
CY=0
cursor_to() {
  while [ "$CX" -ne "$1" ] || [ "$CY" -ne "$2" ]; do
    if [ "$CX" -lt "$1" ]; then press Right; CX=$((CX + 1))
    elif [ "$CX" -gt "$1" ]; then press Left; CX=$((CX - 1))
    elif [ "$CY" -lt "$2" ]; then press Down; CY=$((CY + 1))
    else press Up; CY=$((CY - 1)); fi
    watch_for 10 "the cursor on ($CX, $CY)" cursor_at "$CX" "$CY"
  done
}
# Space at ($1, $2): the cell then shows the current tile.
put_at() {
  cursor_to "$1" "$2"
  press space
  watch_for 10 "the current tile on ($1, $2)" cell_shows_preview "$1" "$2"
}

# The picker's slots: 13 a row, slot s in column (s - 1) % 13 and row (s - 1) / 13,
# its picture at (159 + 25 column, 196 + 25 row); the frame of the slot in hand runs
# in the text colour along the row of pixels above the picture; then the picker waits
# for a key.
slot_framed() {
  local c=$((($1 - 1) % 13)) r=$((($1 - 1) / 13))
  full_colour && [ "$(hash_of $((158 + 25 * c)) $((195 + 25 * r)) 25 1)" = "$INK_25" ] && in_key_wait
}
slot_picture() { local c=$((($1 - 1) % 13)) r=$((($1 - 1) / 13)); echo "$((160 + 25 * c)) $((197 + 25 * r)) 22 22"; }
# Opens the picker, which starts on $SLOT, the slot chosen last; goes to slot $1 with
# the arrows (rows first: they never wrap), chooses it with key $2, and checks that the
# panel's preview then shows that slot's picture.
SLOT=1
pick() {
  local target=$1 chooser=$2 picture
  press Return
  watch_for 10 "the picker on slot $SLOT" slot_framed "$SLOT"
  while [ "$SLOT" -ne "$target" ]; do
    if [ $(((SLOT - 1) / 13)) -lt $(((target - 1) / 13)) ]; then press Down; SLOT=$((SLOT + 13))
    elif [ $(((SLOT - 1) / 13)) -gt $(((target - 1) / 13)) ]; then press Up; SLOT=$((SLOT - 13))
    elif [ "$SLOT" -lt "$target" ]; then press Right; SLOT=$((SLOT + 1))
    else press Left; SLOT=$((SLOT - 1)); fi
    watch_for 10 "the picker on slot $SLOT" slot_framed "$SLOT"
  done
  picture=$(hash_of $(slot_picture "$SLOT"))
  press "$chooser"
  watch_for 10 "the editor after the picker" cursor_at "$CX" "$CY"
  [ "$(hash_of $PREVIEW)" = "$picture" ] || fail "the preview does not show slot $SLOT"
}

# A line input: the key of each character for xdotool, and the input's cursor, an
# underline in the cursor colour in the field's row 15 under the character in hand.
key_of() {
  case $1 in
    ' ') echo space ;;
    _) echo shift+minus ;;
    [A-Z]) echo "shift+$(echo "$1" | tr A-Z a-z)" ;;
    *) echo "$1" ;;
  esac
}
# Learns the underline under the first character of the empty field at ($1, $2):
# 8 pixels of one colour (its halves alike), not the background's.
learn_cursor() {
  local row=$(($2 + 15))
  [ "$(hash_of "$1" $row 4 1 $(($1 + 4)) $row 4 1 | sort -u | wc -l)" -eq 1 ] \
    && [ "$("$REGION" "$GAME_WINDOW" colour "$1" $row)" != "$(corner_colour)" ] && CURSOR_8=$(hash_of "$1" $row 8 1)
}
input_cursor_at() { [ "$(hash_of $(($1 + 8 * $3)) $(($2 + 15)) 8 1)" = "$CURSOR_8" ]; }
# Types $3 into the line input at ($1, $2) a character at a time, each once the one
# before has been taken (the cursor has moved on), then Enter.
type_line() {
  local x=$1 y=$2 text=$3 i
  watch_for 10 "the input's cursor at ($x, $y)" learn_cursor "$x" "$y"
  for i in $(seq 0 $((${#text} - 1))); do
    press "$(key_of "${text:$i:1}")"
    watch_for 10 "'${text:0:$((i + 1))}' typed" input_cursor_at "$x" "$y" $((i + 1))
  done
  press Return
}

start_x
start_game
skip_intro
MENU_BG=$(background "$NOW")
learn_ink
learn_key_wait
press Down Down
wait_for 5 "Edit your own levels marked" entry_is 2
press Return
watch_for 10 "the editor, its cursor on (0, 0)" cursor_at 0 0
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
pick 24 space        # "Brumo, facing west"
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
