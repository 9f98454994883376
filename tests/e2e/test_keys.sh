#!/usr/bin/env bash
# The keypad's keys act as their grey twins: the menu's mark moves with the keypad's
# arrows and Enter chooses; level 1 is played to its end with the keypad's arrows
# alone. The last one held down past the end does not dismiss " You made it! " by
# auto-repeat: the banner waits for a key pressed while it waits. In the text input a
# keypad digit (Num Lock's side of the key) both moves and types: "ab", then the
# keypad's 4 (Left and "4"), then "c" is "a4cb" with the cursor before the b, as typing
# "a4cb" and Left gives.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

start_x
start_game
skip_intro
MENU_BG=$(background "$NOW")
press KP_Down
wait_for 5 "the mark moved down by the keypad" entry_is 1
press KP_Down KP_Up
wait_for 5 "the mark moved up by the keypad" entry_is 1
press KP_Up
wait_for 5 "the mark back on the first entry" entry_is 0
echo "ok: the keypad's arrows move the menu's mark"

press KP_Enter
settle_at_banner "the first title banner"
dismiss_banner
slides KP_Right KP_Down KP_Right KP_Up KP_Right KP_Down KP_Left
echo "ok: the keypad's Enter starts the game and its arrows move the hero"

# The last move, Up, held down well past the level's end: the keyboard repeats it many
# times while the banner waits.
xdotool keydown KP_Up
wait_for 10 "the level-end banner" is_washed_out
wait_still 5
cp "$NOW" "$WORK/made_it.ppm"
sleep 2
wait_still 5
xdotool keyup KP_Up
same_region "$WORK/made_it.ppm" "$NOW" 640x480+0+0 || fail "the held key dismissed the level-end banner"
echo "ok: a key held from play into the level-end banner does not dismiss it"
press space
wait_for 10 "the second level's title banner" is_banner
dismiss_banner
pause_play
press KP_Up KP_Enter   # "Quit playing", reached by wrapping upward
wait_for 10 "the title menu after the game" menu_marked
echo "ok: the keypad in the pause screen"

# The open-file prompt of "Play your own levels", its field at (316, 224).
FIELD=64x16+316+224
# The menu keeps its mark: the first time it goes up from "Start the game".
open_prompt() {
  wait_for 5 "the menu, its entries marked" menu_marked
  if [ "$(marked_entry "$NOW")" = 0 ]; then
    press Up
    wait_for 5 "Quit marked" entry_is 4
    press Up
  fi
  wait_for 5 "Play your own levels marked" entry_is 3
  press Return
  wait_for 5 "the open-file prompt" is_open_prompt
}
open_prompt
press a 4 c b Left
wait_still 5
cp "$NOW" "$WORK/typed.ppm"
press Escape
open_prompt
press a b
press KP_4   # xdotool gives the keypad's 4 as Num Lock does, not its Left
press c
wait_still 5
same_region "$WORK/typed.ppm" "$NOW" "$FIELD" || fail "the keypad's 4 did not move left and type 4"
echo "ok: a keypad digit in the text input moves and types"
press Escape
wait_for 5 "the menu after the prompt" is_menu
leave_menu_and_check_farewell
