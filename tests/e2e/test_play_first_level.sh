#!/usr/bin/env bash
# The built-in course, started from the title menu: level 1 played with its 8 moves,
# the level-end banner, level 2 set up with "Level 2 / 11" on the panel; then quit
# from the pause screen to the menu, and Esc there ends the game with the farewell
# line and exit status 0.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

start_at_banner
dismiss_banner
cp "$NOW" "$WORK/level1.ppm"
same_within "$NOW" "$LEVEL_DIGIT" "$COURSE_TENS" && same_within "$NOW" "$LEVEL_DIGIT" "$COURSE_ONES" \
  || fail "the panel does not show Level 1 / 11"
echo "ok: level 1 in full colour after its banner"

# A shortest solution of level 1.
moves=(Right Down Right Up Right Down Left Up)
slides "${moves[@]:0:7}"
move_hero "${moves[7]}"
wait_for 10 "the level-end banner" is_washed_out
wait_still 5
is_washed_out "$NOW" || fail "the screen is not washed out after the last move"
echo "ok: level 1 finished with 8 moves"

press space
wait_for 10 "the second level's title banner" is_banner
wait_still 5
is_banner "$NOW" || fail "no title banner for level 2"
dismiss_banner
cp "$NOW" "$WORK/level2.ppm"
# "Level 2 / 11": only the level's number differs from level 1's panel line, and the
# counters start again from 0 (same texts as at the start of level 1).
same_region "$WORK/level1.ppm" "$WORK/level2.ppm" 48x16+504+32 || fail "'Level ' differs"
same_region "$WORK/level1.ppm" "$WORK/level2.ppm" 40x16+560+32 || fail "' / 11' differs"
same_region "$WORK/level1.ppm" "$WORK/level2.ppm" "$LEVEL_DIGIT" && fail "the level number did not change"
same_within "$WORK/level2.ppm" "$LEVEL_DIGIT" "$COURSE_TENS" && fail "the level number is still 1"
same_within "$WORK/level2.ppm" "$COURSE_TENS" "$COURSE_ONES" || fail "the course length is not 11"
same_region "$WORK/level1.ppm" "$WORK/level2.ppm" 40x16+504+64 || fail "the clock does not start at 00:00"
same_region "$WORK/level1.ppm" "$WORK/level2.ppm" 56x16+504+144 || fail "the moves do not start at 0"
echo "ok: level 2 set up, the panel shows Level 2 / 11"

quit_and_check_farewell
echo "ok: quit with the farewell line and exit status 0"
