#!/usr/bin/env bash
# The pause screen during level 1: Esc resumes and the board is as it was; "Restart
# level" sets the level up exactly as at its first start; "Quit playing" leads back
# to the title menu, and Esc there ends the game with the farewell line and exit
# status 0.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

start_at_banner
cp "$NOW" "$WORK/banner.ppm"
dismiss_banner
wait_still 5
cp "$NOW" "$WORK/playing.ppm"

pause_play
wait_still 5
is_pause "$NOW" || fail "the pause screen did not stay"
# Above the first entry the board shows through: the rows 128 to 143 are not painted.
[ -z "$(fill_colour "$NOW" 168x16+156+128)" ] || fail "the rows between title and entries are painted"
press Escape
wait_for 5 "play after Esc in the pause screen" is_playing
wait_still 5
same_region "$WORK/playing.ppm" "$NOW" 640x480+0+0 || fail "the screen differs after resuming"
echo "ok: Esc resumes and the pause box leaves no trace"

slide Right
pause_play
press Down Return   # "Restart level"
wait_for 10 "the title banner of the restarted level" is_banner
wait_still 5
same_region "$WORK/banner.ppm" "$NOW" 640x480+0+0 || fail "the restarted level is not set up as at its first start"
echo "ok: the restart sets the level up afresh"

dismiss_banner
quit_and_check_farewell
echo "ok: quit with the farewell line and exit status 0"
