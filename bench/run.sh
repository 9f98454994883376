#!/usr/bin/env bash
# make bench: every figure of the game in one run, under an Xvfb of its own.
#  1. brumo2_bench: the timings, each against its reference (showing a frame at scales
#     1 to 4, engine pass, redraws, solver, start-up and intro, slide pace, credits
#     scroll).
#  2. The CPU and the wake-ups a second of the real game while each screen waits for
#     a key, driven there with xdotool: over 10 s each, from /proc/PID/stat and
#     /proc/PID/task/*/{stat,schedstat,status}, split into the game's own thread (the
#     main thread), the library's background thread, the library's timer thread and
#     the whole process. Twice: before, with the library's timer running as the game
#     once installed it (brumo2_library_timer), and after, as the game runs now
#     (brumo2), on its own steady clock alone.
# Usage: bench/run.sh BUILD_DIR [SECONDS]
. "$(dirname "$0")/../tests/e2e/lib.sh" "$1"
. "$(dirname "$0")/../tests/e2e/play_lib.sh"
. "$(dirname "$0")/../tests/e2e/course_lib.sh"
SECONDS_EACH=${2:-10}
HZ=$(getconf CLK_TCK)
TARGET=0.3  # % of a core: what the whole process may take while a screen waits
WAKE_TARGET=5  # wake-ups a second the whole process may have while a screen waits

echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
  "$(uname -sr); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Showing the picture at scales 1 to 4 needs a screen of 2560 x 1920; everything else
# runs on one of the picture's own size.
start_x 2560x1920x24
echo "Showing a frame at each scale (a window on a 2560 x 1920 x 24 display)"
echo
"$BUILD/brumo2_bench" "$BUILD" --scales || fail "brumo2_bench --scales failed"
echo
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null

start_x
echo "Timings"
echo
"$BUILD/brumo2_bench" "$BUILD" || fail "brumo2_bench failed"
echo

# utime + stime in clock ticks of a /proc stat line (fields 14 and 15; the command
# name in parentheses may hold blanks, so count from its end).
cpu_of() { sed 's/.*) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }
# The time a thread has run, in nanoseconds, as the scheduler counts it exactly.
run_ns_of() { cut -d' ' -f1 "$1" 2>/dev/null; }

# Times a thread has been switched to since it began: each is one wake-up.
wakeups_of() { awk '/ctxt_switches/ {n += $2} END {print n}' "$1" 2>/dev/null; }

# The game's threads in the order they were made: its own main thread, then the
# library's background thread (made by allegro_init, it looks at the display every
# millisecond) unless the game has stopped it, and its timer thread (made by
# install_timer) where the timer is installed.
threads() { ls "/proc/$GAME_PID/task" | sort -n; }

# "T % (S %), W/s": T from clock ticks $1, S from nanoseconds $2, W wake-ups $3, over
# SECONDS_EACH.
share() {
  awk -v d="$1" -v ns="$2" -v w="$3" -v hz="$HZ" -v s="$SECONDS_EACH" \
    'BEGIN {printf "%.2f %% (%.3f %%), %.0f/s", 100 * d / hz / s, 100 * ns / 1e9 / s, w / s}'
}

# One row: the CPU and wake-ups of each thread and of the whole process over
# SECONDS_EACH while the screen named $1 waits for a key.
cpu_row() {
  local tids t total0 total1 d ns w all_ns=0 all_w=0 main_ns cells=()
  declare -A t0 n0 w0
  tids=($(threads))
  total0=$(cpu_of "/proc/$GAME_PID/stat")
  for t in "${tids[@]}"; do
    t0[$t]=$(cpu_of "/proc/$GAME_PID/task/$t/stat")
    n0[$t]=$(run_ns_of "/proc/$GAME_PID/task/$t/schedstat")
    w0[$t]=$(wakeups_of "/proc/$GAME_PID/task/$t/status")
  done
  sleep "$SECONDS_EACH"
  total1=$(cpu_of "/proc/$GAME_PID/stat")
  for t in "${tids[@]}"; do
    d=$(( $(cpu_of "/proc/$GAME_PID/task/$t/stat") - ${t0[$t]} ))
    ns=$(( $(run_ns_of "/proc/$GAME_PID/task/$t/schedstat") - ${n0[$t]} ))
    w=$(( $(wakeups_of "/proc/$GAME_PID/task/$t/status") - ${w0[$t]} ))
    all_ns=$((all_ns + ns))
    all_w=$((all_w + w))
    [ "$t" = "$GAME_PID" ] && main_ns=$ns
    cells+=("$(share "$d" "$ns" "$w")")
  done
  # Without the library's background thread the second thread is the timer's.
  case ${#tids[@]} in
    3) ;;
    2) cells=("${cells[0]}" "stopped" "${cells[1]}") ;;
    1) cells=("${cells[0]}" "stopped" "not installed") ;;
    *) echo "note: the game runs ${#tids[@]} threads: ${tids[*]}" >&2 ;;
  esac
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$1" "${cells[0]}" "${cells[1]:-}" "${cells[2]:-}" \
    "$(share $((total1 - total0)) "$all_ns" "$all_w")" \
    "$(awk -v ns="$all_ns" -v s="$SECONDS_EACH" -v t="$TARGET" 'BEGIN {printf "%.2f", 100 * ns / 1e9 / s / t}')" \
    "$(awk -v w="$all_w" -v s="$SECONDS_EACH" -v t="$WAKE_TARGET" 'BEGIN {printf "%.2f", w / s / t}')"
}

# Screens told apart on screenshots (see play_lib.sh).
not_menu() { ! is_menu "$1"; }
is_prompt() { [ "$(background "$1")" != "$MENU_BG" ] && [ "$(fill_colour "$1" 1x137+244+312)" = "$(background "$1")" ]; }
# The editor's board is drawn once the outline of its cursor at (0, 0) is.
is_editor() { [ "$(fill_colour "$1" 24x1+0+0)" = "$INK" ] && [ "$(fill_colour "$1" 1x24+0+0)" = "$INK" ]; }
not_editor() { ! is_editor "$1"; }
# Each screen empties the keyboard buffer before it waits: a key goes only once the
# screen has held still for a moment.
settle() { wait_still 5; sleep 0.3; }

echo "CPU and wake-ups while a screen waits for a key, each over $SECONDS_EACH s: the CPU as a share of one core" \
  "from the clock ticks (1/$HZ s) of /proc/PID/stat and /proc/PID/task/*/stat, a step of" \
  "$(awk -v hz="$HZ" -v s="$SECONDS_EACH" 'BEGIN {print 100 / hz / s}') %; in brackets the exact run time of" \
  "/proc/PID/task/*/schedstat; then the wake-ups a second (the voluntary and forced switches to the thread of" \
  "/proc/PID/task/*/status). The last two columns divide the exact figure of the whole process by the $TARGET % allowed," \
  "and its wake-ups a second by the $WAKE_TARGET allowed."

# Esc in play opens the pause screen. The play loop looks at the key's state, so the
# key is held until the pause screen shows: on a busy machine the display may tell
# of the key going down and up together, between two looks.
pause_play() {
  xdotool keydown Escape
  wait_for 5 "the pause screen" is_pause
  xdotool keyup Escape
}

# Drives the game $1 through every screen that waits for a key, one row each.
tour() {
  GAME=$1
  GAME_WINDOW=""
  echo
  echo "| Screen waiting | Game's own thread | Library's background thread | Library's timer thread | Whole process | Whole process / $TARGET % | Wake-ups / $WAKE_TARGET a second |"
  echo "|---|---|---|---|---|---|---|"
  start_game
  skip_intro
  MENU_BG=$(background "$NOW")
  settle
  cpu_row "Title menu"

  press Up Up Return
  wait_for 5 "the open-file prompt" is_prompt
  settle
  cpu_row "\`kinput\` (the open-file prompt)"
  press Escape
  wait_for 5 "the title menu" menu_marked

  press Up Up Return
  wait_for 5 "the results screen" not_menu
  settle
  cpu_row "Results screen"
  press space
  wait_for 5 "the title menu" menu_marked

  press Down Return
  wait_for 10 "the level editor" is_editor
  settle
  cpu_row "Level editor"
  press Return
  wait_for 5 "the tile picker" not_editor
  settle
  cpu_row "Tile picker"
  press Escape
  wait_for 5 "the level editor" is_editor
  settle
  press Escape
  wait_for 5 "the title menu" menu_marked

  # Play: level 1 after one move, so the level clock runs and is drawn every second.
  press Up Up Return
  settle_at_banner "the first title banner"
  settle
  cpu_row "Title banner (level 1)"
  dismiss_banner
  slide Right
  sleep 0.3
  cpu_row "Play (level 1, the clock running, the hero at rest)"
  pause_play
  settle
  cpu_row "Pause screen"
  press Up Return
  wait_for 10 "the title menu" menu_marked

  # Level 1 played to its end, as the course tests play it.
  press Return
  settle_at_banner "the first title banner"
  dismiss_banner
  play_level 1
  wait_for 10 "the level-end banner" level_end_shown
  settle
  cpu_row "Level-end banner (\" You made it! \")"
  press space
  settle_at_banner "the title banner of level 2"
  dismiss_banner
  pause_play
  press Up Return
  wait_for 10 "the title menu" menu_marked
  leave_menu_and_check_farewell
}

echo
echo "Before: the library's timer installed, its thread waking the game (brumo2_library_timer)"
tour "$BUILD/brumo2_library_timer"
echo
echo "After: the game's own steady clock alone, no timer of the library's (brumo2)"
tour "$BUILD/brumo2"
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
