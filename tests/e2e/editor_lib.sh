# The level editor in the real game, for the end-to-end tests: its states read from the
# window and its keys pressed one at a time, each once the one before is seen taken.
# Source after lib.sh, play_lib.sh and course_lib.sh.

# The editor's own states are read straight from the window (lib.sh's region
# reader), a few milliseconds a look, since every key of the editor is waited for:
# the editor and its picker empty the keyboard buffer before each key, so a key
# pressed while they still draw would be lost. Hashes compare pixel values, which a
# change of palette leaves as they are; the palette shows in the corner's colour.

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

# Presses key $1 until the command after $3 holds. On a busy machine a key can reach
# the game just before a wait that empties the keyboard buffer first, and is lost: when
# the command $2 still holds 5 s after a press (nothing has changed), the key is pressed
# again, three times at most; otherwise the wait goes on, 15 s in all. $3 names what is
# waited for.
press_taken() {
  local key=$1 unchanged=$2 what=$3 n start now
  shift 3
  for n in 1 2 3; do
    press "$key"
    start=$(date +%s%N)
    while :; do
      kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
      "$@" && return 0
      now=$(date +%s%N)
      [ $((now - start)) -lt 15000000000 ] || fail "timed out after 15 s waiting for: $what"
      if [ $((now - start)) -ge 5000000000 ] && eval "$unchanged"; then
        echo "note: $key was not taken; pressed again"
        continue 2
      fi
      nap 0.02
    done
  done
  fail "$key was not taken in three presses: $what"
}

# Moves the edit cursor from ($CX, $CY) to ($1, $2), a key at a time, each seen taken.
CX=0
CY=0
cursor_to() {
  local key was
  while [ "$CX" -ne "$1" ] || [ "$CY" -ne "$2" ]; do
    was="cursor_at $CX $CY"
    if [ "$CX" -lt "$1" ]; then key=Right; CX=$((CX + 1))
    elif [ "$CX" -gt "$1" ]; then key=Left; CX=$((CX - 1))
    elif [ "$CY" -lt "$2" ]; then key=Down; CY=$((CY + 1))
    else key=Up; CY=$((CY - 1)); fi
    press_taken "$key" "$was" "the cursor on ($CX, $CY)" cursor_at "$CX" "$CY"
  done
}
# Space at ($1, $2): the cell then shows the current tile.
put_at() {
  cursor_to "$1" "$2"
  press_taken space "cell_shows_ground $1 $2" "the current tile on ($1, $2)" cell_shows_preview "$1" "$2"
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
# the arrows (rows first: they never wrap; the keypad's arrows when $3 is KP_), chooses
# it with key $2, and checks that the panel's preview then shows that slot's picture.
SLOT=1
pick() {
  local target=$1 chooser=$2 pad=${3:-} picture key was
  press_taken Return "cursor_at $CX $CY" "the picker on slot $SLOT" slot_framed "$SLOT"
  while [ "$SLOT" -ne "$target" ]; do
    was="slot_framed $SLOT"
    if [ $(((SLOT - 1) / 13)) -lt $(((target - 1) / 13)) ]; then key=Down; SLOT=$((SLOT + 13))
    elif [ $(((SLOT - 1) / 13)) -gt $(((target - 1) / 13)) ]; then key=Up; SLOT=$((SLOT - 13))
    elif [ "$SLOT" -lt "$target" ]; then key=Right; SLOT=$((SLOT + 1))
    else key=Left; SLOT=$((SLOT - 1)); fi
    press_taken "${pad}$key" "$was" "the picker on slot $SLOT" slot_framed "$SLOT"
  done
  picture=$(hash_of $(slot_picture "$SLOT"))
  press_taken "$chooser" "slot_framed $SLOT" "the editor after the picker" cursor_at "$CX" "$CY"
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
    press_taken "$(key_of "${text:$i:1}")" "input_cursor_at $x $y $i" "'${text:0:$((i + 1))}' typed" \
      input_cursor_at "$x" "$y" $((i + 1))
  done
  press Return
}

# Starts the game and opens the editor with "Edit your own levels"; learns on the way
# the menu's background (MENU_BG), the ink and whether the game's key wait shows.
open_editor() {
  start_x
  start_game
  skip_intro
  MENU_BG=$(background "$NOW")
  learn_ink
  learn_key_wait
  mark_entry Down 1
  mark_entry Down 2
  key_wait
  press Return
  watch_for 10 "the editor, its cursor on (0, 0)" cursor_at 0 0
}
