#!/usr/bin/env bash
# The front door: the intro, which Esc does not shorten, and Esc in the title menu
# ending the game with the farewell line; then the intro skipped with the 2 key held,
# the menu's texts and marks with their wrap-around (the display handled in the
# game's own waits), and "Start the game" leading to level 1's title banner; a
# request to end the program (SIGTERM) in play ends it as "Quit" does.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# The caption "d u   V o r i n   p r e s e n t s" (33 characters) centred on x 320 at
# y 224 shows once anything in its place differs from the background.
caption_shown() { [ "$(fill_colour "$1" 264x16+188+224)" != "$(background "$1")" ]; }
start_x
start_game
wait_window
caption_shown "$NOW" && fail "the caption shows before the measurement is done"
xdotool keydown Escape
wait_for 10 "the intro's caption" caption_shown
# The fades take almost four seconds from here: half a second later the intro still runs.
sleep 0.5
shot "$NOW" || fail "no screenshot"
is_menu "$NOW" && fail "Esc shortened the intro"
caption_shown "$NOW" || fail "the caption went away within half a second"
xdotool keyup Escape
echo "ok: the intro shows its caption and Esc does not skip it"
wait_for 10 "the title menu after the intro" is_menu
wait_still 5
check_menu "$NOW" 0
echo "ok: the title menu comes after the intro, \"Start the game\" marked"
leave_menu_and_check_farewell
echo "ok: Esc in the menu ends the game with the farewell line and exit status 0"

GAME_WINDOW=""
start_game
skip_intro
wait_still 5
check_menu "$NOW" 0
cp "$NOW" "$WORK/menu0.ppm"
# " your own levels" is the same in two entries, both unmarked here.
same_within "$NOW" 128x16+292+373 128x16+292+397 || fail "the two entries about own levels differ"
echo "ok: the intro skipped with the 2 key; the menu's five entries, the first marked"

press Up
wait_for 5 "Quit marked after Up from the first entry" entry_is 4
check_menu "$NOW" 4
press Down
wait_for 5 "the first entry marked after Down from the last" entry_is 0
press Down Down Down
wait_for 5 "Play your own levels marked" entry_is 3
wait_still 5
check_menu "$NOW" 3
# An unmarked entry looks the same whichever other entry is marked.
same_region "$WORK/menu0.ppm" "$NOW" 160x16+260+373 || fail "'Edit your own levels' changed"
same_region "$WORK/menu0.ppm" "$NOW" 160x16+260+301 || fail "the picture above the entries changed"
same_region "$WORK/menu0.ppm" "$NOW" 112x16+260+325 && fail "'Start the game' is still highlighted"
echo "ok: Up and Down move the mark with wrap-around"
# The game handles the display in its own waits, which answered the keys above, and
# keeps time on its own clock: the library's thread that looked at the display every
# millisecond is stopped, and its timer's thread never made.
threads=$(ls "/proc/$GAME_PID/task" | wc -l)
[ "$threads" -eq 1 ] || fail "the game runs $threads threads, not 1 (its own)"
echo "ok: the game's waits handle the display; the library's background thread is stopped, no timer thread"

press Up Up Up
wait_for 5 "Start the game marked" entry_is 0
same_region "$WORK/menu0.ppm" "$NOW" 640x480+0+0 || fail "the menu differs from when it came up"
press Return
settle_at_banner "level 1's title banner"
dismiss_banner
same_within "$NOW" "$LEVEL_DIGIT" "$COURSE_TENS" && same_within "$NOW" "$LEVEL_DIGIT" "$COURSE_ONES" \
  || fail "the panel does not show Level 1 / 11"
echo "ok: \"Start the game\" leads to level 1's title banner"

kill -TERM "$GAME_PID"
wait_game 10
check_farewell
echo "ok: a request to end the program in play ends it as Quit does"
