#!/usr/bin/env bash
# The gamepad alone types: an own level's name typed with the letter picker in the
# open-file prompt (a character deleted on the way) and the level played; an own course
# of one level chosen by stepping the names, played to its end, and a name entered
# into its best times with the picker; the list left and the game quit, all with the
# stand-in pad (tests/e2e/fake_joystick.cpp). Opened with the keyboard, the prompt
# shows no picker until the pad is used.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/pad_lib.sh"

write_level AC "Typed with the pad"
write_level one "The only one"
printf 'Pad course\none\n' >"$WORK/solo.brc"
make_pad
start_with_pad
# The intro runs to its end by itself.
wait_for 20 "the title menu" menu_marked
learn_key_wait
MENU_BG=$(background "$NOW")

# The menu's marks and the field with the picker under the day or night picture.
MARKS="236 312 200 140"
TYPING="112 220 416 244"
# The picker's cells stand below the picture, from y 304, as wide as 13 cells of 32.
picker_up() { [ -n "$(colours_in "$1" 416x100+112+304 | grep -vx "$(background "$1")")" ]; }
picker_gone() { [ "$(fill_colour "$1" 416x160+112+304)" = "$(background "$1")" ]; }

# "Play your own levels": Up twice from the first entry, round past "Quit".
pad_acts Up $MARKS
pad_acts Up $MARKS
entry_is 3 "$NOW" || wait_for 5 "the mark on \"Play your own levels\"" entry_is 3
pad_acts 0 $TYPING
wait_for 5 "the open-file prompt with the picker" is_open_prompt
picker_up "$NOW" || fail "the prompt opened with the pad shows no picker"
echo "ok: the open-file prompt opened with the pad shows the letter picker"

# A, B, the second button deletes it, C: "AC"; start takes the name.
pad_acts 0 $TYPING
pad_acts Right $TYPING
pad_acts 0 $TYPING
pad_acts 1 $TYPING
pad_acts Right $TYPING
pad_acts 0 $TYPING
watch_for 10 "the prompt waiting for the pad" in_key_wait
pad_button 7
settle_at_banner "the title banner of the level typed"
echo "ok: the name AC typed with the pad opened its level"

pad_acts 0 0 0 480 480
wait_for 5 "the fade to full colour" fades_to_base
wait_for 5 "the level in full colour" is_playing
PRESS=pad_press move_hero Up
wait_for 10 "the level-end banner" level_end_shown
pad_acts 0 0 0 640 480
wait_for 10 "the title menu after the own level" menu_marked
entry_is 3 "$NOW" || fail "the menu does not mark \"Play your own levels\" after it"
echo "ok: the own level played with the pad, and the menu back"

# Up in the empty field steps to the last name, the course; the mark goes to OK, which
# the first button takes.
pad_acts 0 $TYPING
wait_for 5 "the open-file prompt" is_open_prompt
pad_acts Up $TYPING
watch_for 10 "the prompt waiting for the pad" in_key_wait
pad_button 0
settle_at_banner "the title banner of the course's level"
pad_acts 0 0 0 480 480
wait_for 5 "the fade to full colour" fades_to_base
wait_for 5 "the level in full colour" is_playing
PRESS=pad_press move_hero Up
wait_for 10 "the level-end banner" level_end_shown
echo "ok: the course stepped to in the prompt and its level played with the pad"

# The ending: the total and the news of the Top 5, then the name prompt.
pad_acts 0 0 0 640 480
HIGHLIGHT=$(colours_in "$NOW" 112x16+184+224 | grep -vx "$LIGHT" | head -1)
top5_shown() { is_washed_out "$1" && colours_in "$1" 440x16+100+224 | grep -qx "$HIGHLIGHT"; }
wait_for 10 "the total and the news of the Top 5" top5_shown
wait_still 5
picker_gone "$NOW" || fail "a picker before the name prompt"
pad_acts 0 $TYPING
picker_up "$NOW" || wait_for 5 "the name prompt's picker" picker_up
# A, then Down a row: N; start takes "AN".
pad_acts 0 $TYPING
pad_acts Down $TYPING
pad_acts 0 $TYPING
watch_for 10 "the name prompt waiting for the pad" in_key_wait
pad_button 7
named() { [ -s "$WORK/solo.brc.hi" ] && decoded_hiscore "$WORK/solo.brc.hi" | head -1 | grep -q "^AN	"; }
watch_for 10 "solo.brc.hi holding the row of AN" named
echo "ok: the name AN entered into the course's best times with the pad"

# The list, left with the second button; the menu again.
wait_for 10 "the best times" is_washed_out
wait_still 5
pad_acts 1 0 0 640 480
wait_for 10 "the title menu after the course" menu_marked

# Opened with the keyboard the prompt shows no picker; the pad's first direction shows
# it and steps a name; Esc leaves.
key_wait
press Return
wait_for 5 "the open-file prompt" is_open_prompt
wait_still 5
picker_gone "$NOW" || fail "the prompt opened with the keyboard shows the picker"
pad_acts Down $TYPING
shot "$NOW"
picker_up "$NOW" || fail "the pad's first press shows no picker"
key_wait
press Escape
wait_for 10 "the title menu" menu_marked
echo "ok: the keyboard's prompt shows the picker only once the pad is used"

key_wait
pad_button 1
wait_game 10
check_farewell
[ -s "$WORK/stderr" ] && fail "the game wrote to standard error: $(cat "$WORK/stderr")"
echo "PASS"
