#!/usr/bin/env bash
# Measures the front door in the real game under Xvfb and prints the figures:
#  - CPU of the whole process, and of each of its threads, while the title menu, the
#    open-file prompt and the level editor wait for a key, as a share of one core over
#    10 s;
#  - the intro's length from its window to the menu, against 59 retraces at 60 Hz +
#    52 x 50 ms + 52 x 25 ms.
# Usage: scripts/measure_front_door.sh BUILD_DIR [RUNS]
. "$(dirname "$0")/../tests/e2e/lib.sh" "$1"
. "$(dirname "$0")/../tests/e2e/play_lib.sh"
RUNS=${2:-3}
HZ=$(getconf CLK_TCK)

# utime + stime in clock ticks of a /proc stat line (fields 14 and 15; the command
# name in parentheses may hold blanks, so count from its end).
cpu_of() { sed 's/.*) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }

# CPU shares over $1 seconds: the whole process, then each thread.
cpu_share() {
  local seconds=$1 t before=() after total0 total1
  declare -A t0
  total0=$(cpu_of /proc/$GAME_PID/stat)
  for t in /proc/$GAME_PID/task/*; do t0[${t##*/}]=$(cpu_of "$t/stat"); done
  sleep "$seconds"
  total1=$(cpu_of /proc/$GAME_PID/stat)
  awk -v d=$((total1 - total0)) -v hz="$HZ" -v s="$seconds" 'BEGIN {printf "  whole process: %.2f %% of a core\n", 100 * d / hz / s}'
  for t in /proc/$GAME_PID/task/*; do
    local tid=${t##*/} name
    name=$([ "$tid" = "$GAME_PID" ] && echo "game thread" || echo "library thread $tid")
    awk -v d=$(( $(cpu_of "$t/stat") - ${t0[$tid]:-0} )) -v hz="$HZ" -v s="$seconds" -v n="$name" \
      'BEGIN {printf "    %s: %.2f %%\n", n, 100 * d / hz / s}'
  done
}

stem_pixel() { import -window "$GAME_WINDOW" -crop 1x1+244+400 +repage -depth 8 rgb:- 2>/dev/null | od -An -tu1; }
stem_pixel_of() { convert "$1" -crop 1x1+244+300 +repage -depth 8 rgb:- | od -An -tu1; }
timed_out() { [ $(( $(date +%s%N) - $1 )) -gt $(( $2 * 1000000000 )) ]; }

start_x
MENU_BG=""
is_prompt() { [ "$(background "$1")" != "$MENU_BG" ] && [ "$(fill_colour "$1" 1x137+244+312)" = "$(background "$1")" ]; }

# The background colour, which the intro never changes and the menu shows too: learnt
# from the menu of a first run.
start_game
wait_for 20 "the title menu" is_menu
B=$(stem_pixel_of "$NOW")
press Escape
wait_game 10

echo "Intro: from its first picture to the title menu, not skipped"
INTENDED=$(awk 'BEGIN {print 59 / 60 + 52 * 0.050 + 52 * 0.025}')
for run in $(seq "$RUNS"); do
  GAME_WINDOW=""
  start=$(date +%s%N)
  start_game
  until shot "$NOW"; do sleep 0.01; done
  # One pixel where the menu's stem will be, read alone so that each look takes
  # little time: it turns to the background when the intro clears the screen and
  # stays so until the menu draws its stem.
  until [ "$(stem_pixel)" = "$B" ]; do timed_out "$start" 20 && fail "no intro"; done
  intro=$(date +%s%N)
  while [ "$(stem_pixel)" = "$B" ]; do timed_out "$start" 30 && fail "no menu"; done
  menu=$(date +%s%N)
  awk -v a="$start" -v w="$intro" -v m="$menu" -v intended="$INTENDED" 'BEGIN {
    printf "  run %d: start-up %.3f s, intro %.3f s, intended %.3f s, ratio %.3f\n", '"$run"', (w - a) / 1e9, (m - w) / 1e9, intended, (m - w) / 1e9 / intended }'
  wait_for 5 "the title menu" is_menu
  if [ "$run" -lt "$RUNS" ]; then
    press Escape
    wait_game 10
  fi
done

MENU_BG=$(background "$NOW")
wait_still 5
echo "CPU while the title menu waits for a key (10 s):"
cpu_share 10
press Up Up Return
wait_for 5 "the open-file prompt" is_prompt
echo "CPU while the open-file prompt (kinput) waits for a key (10 s):"
cpu_share 10
press Escape
wait_for 5 "the menu" is_menu
# The editor: its board is drawn once the outline of its cursor at (0, 0) is, and
# the screen then holds still.
is_editor() { [ "$(fill_colour "$1" 24x1+0+0)" = "$INK" ] && [ "$(fill_colour "$1" 1x24+0+0)" = "$INK" ]; }
press Up Return
wait_for 10 "the level editor" is_editor
wait_still 5
echo "CPU while the level editor waits for a key (10 s):"
cpu_share 10
press Escape
wait_for 5 "the menu" is_menu
press Escape
wait_game 10
