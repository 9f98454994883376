# Shared helpers of the end-to-end tests. Source it with the build directory as $1.
# Each test runs the real game in its own scratch directory under its own Xvfb.
set -u
BUILD=$(cd "$1" && pwd)
GAME="$BUILD/brumo2"
DATA="$BUILD/brumo2.dat"
WORK=$(mktemp -d /tmp/brumo2-e2e.XXXXXX)
# The game's settings file lives in the test's own folder, never the player's.
export XDG_CONFIG_HOME="$WORK/config"
XVFB_PID=""
GAME_PID=""

# Sleeps $1 seconds inside the shell: a read that times out on a pipe nobody writes.
# The polling loops nap between looks, and on a busy machine starting a sleep program
# each time costs more than the nap itself.
mkfifo "$WORK/.nap" && exec {NAP_FD}<>"$WORK/.nap"
nap() { read -r -t "$1" -u "$NAP_FD" _ || :; }

# A failure shows what the game said, so that a rare one can be told apart; with
# BRUMO_E2E_KEEP naming a folder, the game's screen at that moment is kept there.
fail() {
  echo "FAIL: $*"
  [ -s "$WORK/stdout" ] && echo "the game's standard output: $(cat "$WORK/stdout")"
  [ -s "$WORK/stderr" ] && echo "the game's standard error: $(head -c 2000 "$WORK/stderr")"
  local kept
  kept="${BRUMO_E2E_KEEP:-}/$(basename "$0" .sh).$$.ppm"
  [ -n "${BRUMO_E2E_KEEP:-}" ] && shot "$kept" && echo "the screen: $kept"
  exit 1
}

# The library's exit path can hang on SIGTERM: a game that does not end in two
# seconds is killed outright, so a test never hangs in its cleanup.
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts an Xvfb on a free display: by default of exactly 640 x 480 x 8, so the root
# window is the game's screen; $1 asks for another (WIDTHxHEIGHTxDEPTH), and what
# follows goes to the server as it stands (-extension NAME leaves one out). The server takes the first free display itself and names it once
# it listens (-displayfd), so tests started at the same moment never share one. Without
# -noreset the server starts afresh whenever its last client leaves (a screenshot or
# xdotool between two games), and a game connecting in that moment finds no display.
start_x() {
  # A test may start one server after another: the name is always the new one's.
  rm -f "$WORK/.display"
  Xvfb -displayfd 3 -screen 0 "${1:-640x480x8}" "${@:2}" -nolisten tcp -noreset 3>"$WORK/.display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do
    if [ -s "$WORK/.display" ]; then
      export DISPLAY=":$(cat "$WORK/.display")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  fail "no Xvfb could be started"
}

# The title menu shows the day's picture or the night's by the local time, which
# changes at 6:00 and 20:00. A test that compares the menu with a picture of it taken
# minutes before runs the game at noon: in a time zone chosen when it starts, so that
# no run meets the change.
run_at_noon() { export TZ="NOON$(( $(date -u +%-H) - 12 ))"; }

# Starts the game in $WORK, with the arguments given, and its standard output in
# $WORK/stdout.
start_game() {
  cp "$DATA" "$WORK/brumo2.dat"
  (cd "$WORK" && exec "$GAME" "$@" >"$WORK/stdout" 2>"$WORK/stderr") &
  GAME_PID=$!
}

# Ends the game: SIGTERM, and SIGKILL when it has not ended within two seconds.
end_game() {
  [ -n "$GAME_PID" ] || return 0
  kill "$GAME_PID" 2>/dev/null
  for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}

# Ends the Xvfb that start_x started.
stop_x() {
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

# Waits up to $1 seconds for the game to end; sets GAME_STATUS.
wait_game() {
  local i
  for i in $(seq $(( $1 * 20 ))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"; GAME_STATUS=$?; GAME_PID=""; return 0
    fi
    sleep 0.05
  done
  fail "the game did not end within $1 s"
}

# Holds a key for 60 ms so that a game polling the key state sees it. One xdotool does
# it all: on a busy machine a second one, started for the release, can come so late
# that the keyboard has begun to repeat the key.
press() {
  local k keys=()
  for k in "$@"; do keys+=(keydown "$k" sleep 0.06 keyup "$k" sleep 0.06); done
  xdotool "${keys[@]}"
}

# Finds the game's own 640 x 480 window once: the root window shows the default
# colour map, the game's window the game's palette.
GAME_WINDOW=""
find_window() {
  if [ -z "$GAME_WINDOW" ]; then
    GAME_WINDOW=$(xwininfo -root -children 2>/dev/null | awk '/ 640x480\+0\+0 / {print $1; exit}')
  fi
  [ -n "$GAME_WINDOW" ]
}

# The project's own reader of the window and of its screenshots (tests/e2e/region.cpp):
# a few milliseconds a look, where the image tools take a tenth of a second.
REGION="$BUILD/tests/brumo2_e2e_region"

# Saves the game's window as a PPM file.
shot() { find_window && "$REGION" "$GAME_WINDOW" shot "$1" 2>/dev/null; }

# A hash of the pixels of rectangle X Y W H, read straight from the window: pixel
# values, which a change of palette leaves as they are.
hash_of() { find_window && "$REGION" "$GAME_WINDOW" hash "$@"; }

# The colour of the background corner of the status panel.
corner_colour() { find_window && "$REGION" "$GAME_WINDOW" colour 630 470; }

# The game's own thread sleeps in its wait for a key (until the display has an event,
# or in play until the clock's next second or the spinpipes' next turn): asleep, and not
# woken once over 20 ms, which no paced wait does (a frame is 16.7 ms); a game held up
# by a busy machine is runnable, not asleep.
# Where the kernel does not show a thread's state and switches (learnt at a screen that
# waits for a key), the screen alone is waited for.
SHOWS_WAIT=""
# Sets THREAD to the state of the game's main thread and its count of switches, read
# by the shell itself.
read_thread() {
  local key value rest state="" switches=0
  { while read -r key value rest; do
      case $key in
        State:) state=$value ;;
        voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) switches=$((switches + value)) ;;
      esac
    done <"/proc/$GAME_PID/task/$GAME_PID/status"; } 2>/dev/null
  THREAD="$state $switches"
}
in_key_wait() {
  [ "$SHOWS_WAIT" != 0 ] || return 0
  local before
  read_thread
  before=$THREAD
  nap 0.02
  read_thread
  [ "${before%% *}" = S ] && [ "$THREAD" = "$before" ]
}
learn_key_wait() {
  local i
  [ -z "$SHOWS_WAIT" ] || return 0
  for i in $(seq 50); do in_key_wait && { SHOWS_WAIT=1; return 0; }; nap 0.02; done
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
    nap 0.02
  done
}
