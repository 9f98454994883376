#!/usr/bin/env bash
# Kept runs in the real game. Levels 1 and 2 of the course are played through the
# window, level 1 after a pause and a restart, level 2 with a pause while its clock
# runs; each finished level leaves its run file in the game's folder, which
# brumo2-level verify finds holding (and failing once changed). Each run is then
# watched with brumo2 --watch: its level-end banner shows the board and the panel
# (moves, time) exactly as they were at the end of play, the panel saying under its
# lines that a run is watched, and the game ends by itself.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
LEVEL_TOOL="$BUILD/brumo2-level"

# Plays level $1 from its banner (dismissed) to the level-end banner, and pauses for a
# moment, the clock running, after move $2 (0: none).
play_level_pausing() {
  local n=0 how dir x y
  while read -r how dir x y; do
    if [ "$how" = FINISH ]; then
      hold_until_finished "$dir"
    else
      move_to_rest "$how" "$dir" "$x" "$y"
    fi
    n=$((n + 1))
    if [ "$n" -eq "$2" ]; then
      press Escape
      wait_for 5 "the pause screen" is_pause
      sleep 1   # time in the pause, which the clock does not count
      press Return   # "Resume game"
      wait_for 5 "play after the pause" is_playing
    fi
  done < <(awk -v n="$1" '$1 == "LEVEL" {on = ($2 == n); next} on' "$PLAN")
}

# The level-end banner, settled; a copy in $1.
level_end_into() {
  wait_for 20 "the level-end banner" level_end_shown
  wait_still 10
  level_end_shown "$NOW" || fail "the settled screen is not the level-end banner"
  cp "$NOW" "$1"
}

# The same while a run is watched, where the banner stands for three seconds only.
watched_end_into() {
  wait_for 60 "the level-end banner of the watched run" level_end_shown
  wait_still 3
  level_end_shown "$NOW" || fail "the settled screen of the watched run is not the level-end banner"
  cp "$NOW" "$1"
}

# Which parts of the screen differ between screenshots $1 and $2.
parts_that_differ() {
  local part
  for part in "board 480x480+0+0" "level line 136x16+504+32" "clock 40x16+504+64" "keys 96x16+504+96" \
    "moves 80x16+504+144" "fewest moves 152x16+488+168"; do
    same_region "$1" "$2" "${part##* }" || echo -n "${part% *}; "
  done
}

start_at_banner
dismiss_banner
# A pause on the way, then one move and a restart: only the attempt that finishes is kept.
# Enter resumes: Esc, on a busy machine, can still be held down when the pause screen
# has gone, and play opens it again.
press Escape
wait_for 5 "the pause screen" is_pause
press Return   # "Resume game"
wait_for 5 "play after the pause" is_playing
slide Right
press Escape
wait_for 5 "the pause screen" is_pause
press Down Return   # "Restart level"
wait_for 10 "the title banner of the restarted level" is_banner
dismiss_banner
play_level 1
level_end_into "$WORK/played1.ppm"
echo "ok: level 1 finished after a pause and a restart"

press space
wait_for 20 "the title banner of level 2" is_banner
dismiss_banner
play_level_pausing 2 2
level_end_into "$WORK/played2.ppm"
echo "ok: level 2 finished with a pause while its clock ran"

press space
wait_for 20 "the title banner of level 3" is_banner
dismiss_banner
quit_and_check_farewell
echo "ok: quit from level 3"

for level in 01 02; do
  [ -s "$WORK/level-$level.run" ] || fail "no run file level-$level.run"
done
grep -q "^tokens: @" "$WORK/level-02.run" || fail "the run of level 2 holds no recording: $(cat "$WORK/level-02.run")"
grep -q " p[0-9]" "$WORK/level-02.run" || fail "the run of level 2 holds no pause: $(cat "$WORK/level-02.run")"
ls "$WORK"/level-0[3-9].run "$WORK"/score-*.run 2>/dev/null && fail "runs of levels not finished"

OUT=$(cd "$WORK" && "$LEVEL_TOOL" verify level-01.run level-02.run)
STATUS=$?
[ "$STATUS" -eq 0 ] || fail "verify ended with $STATUS: $OUT"
echo "$OUT" | grep -q "^level-01.run: level 1 \"Welcome to the world of Brumo\", [0-9]* moves, [0-9:]*: holds$" \
  || fail "verify said: $OUT"
echo "$OUT" | tail -1 | grep -qx "2 runs, 2 hold, 0 fail" || fail "verify's summary: $OUT"
# The level's hash changed, and the moves: both fail, and the status counts them.
awk '/^hash: / { c = substr($2, 1, 1); $2 = (c == "0" ? "1" : "0") substr($2, 2) } 1' "$WORK/level-01.run" \
  >"$WORK/changed.run"
sed 's/^moves: \([0-9]*\)/moves: 1\1/' "$WORK/level-02.run" >"$WORK/moves.run"
OUT=$(cd "$WORK" && "$LEVEL_TOOL" verify changed.run moves.run level-01.run)
STATUS=$?
[ "$STATUS" -eq 2 ] || fail "verify of two changed runs ended with $STATUS: $OUT"
echo "$OUT" | grep -q "^changed.run: .*: level changed$" || fail "verify said: $OUT"
echo "$OUT" | grep -q "^moves.run: .*: moves differ$" || fail "verify said: $OUT"
echo "ok: brumo2-level verify finds both runs holding, and fails changed ones"

# Watching each run: the title banner goes on by itself, the level plays, and its
# level-end banner is the one seen in play; only under the panel's lines, where play
# shows nothing, the watch says so ("Watching", the run's time, the speed).
WATCH_LINES=152x64+488+216
for level in 1 2; do
  GAME_WINDOW=""
  start_game --watch "level-0$level.run"
  wait_window
  watched_end_into "$WORK/watched$level.ppm"
  for part in 640x216+0+0 480x264+0+216 640x200+0+280; do
    same_region "$WORK/played$level.ppm" "$WORK/watched$level.ppm" "$part" \
      || fail "the watched level $level ends otherwise than it was played: $(parts_that_differ \
        "$WORK/played$level.ppm" "$WORK/watched$level.ppm")"
  done
  [ -n "$(fill_colour "$WORK/played$level.ppm" "$WATCH_LINES")" ] || fail "play shows something under the panel's lines"
  [ -z "$(fill_colour "$WORK/watched$level.ppm" "$WATCH_LINES")" ] || fail "the watch says nothing on the panel"
  wait_game 20
  check_farewell
  echo "ok: level $level watched to the same end, and the game ended by itself"
done

# A run that cannot be watched is said on standard error before any window opens.
cp "$WORK/changed.run" "$WORK/bad.run"
(cd "$WORK" && DISPLAY= "$GAME" --watch bad.run >"$WORK/stdout" 2>"$WORK/stderr")
STATUS=$?
[ "$STATUS" -eq 1 ] || fail "--watch of a changed run ended with $STATUS"
grep -qx "brumo2: bad.run: level 1: level changed" "$WORK/stderr" || fail "--watch said: $(cat "$WORK/stderr")"
echo "ok: a run of a changed level is refused"
