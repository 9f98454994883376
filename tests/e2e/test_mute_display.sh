#!/usr/bin/env bash
# Ctrl+C, SIGTERM or SIGHUP while the game connects to a display that takes the
# connection and never answers ends the game at once (nothing is saved yet) as a
# display that cannot be opened does: "Unable to set graphics mode. Sorry.", one line
# on standard error naming the display, status 0, no best-times file.
. "$(dirname "$0")/lib.sh" "$1"
MUTE_PID=""
trap '[ -n "$MUTE_PID" ] && kill "$MUTE_PID" 2>/dev/null; cleanup' EXIT

"$BUILD/brumo2_mute_display" >"$WORK/mute" &
MUTE_PID=$!
for _ in $(seq 100); do [ -s "$WORK/mute" ] && break; sleep 0.05; done
MUTE_DISPLAY=$(head -1 "$WORK/mute")
[ -n "$MUTE_DISPLAY" ] || fail "the mute display did not start"
export DISPLAY="$MUTE_DISPLAY"

connections() { grep -c '^connected$' "$WORK/mute"; }
for signal in INT TERM HUP; do
  rm -f "$WORK/score.hi"
  seen=$(connections)
  start_game
  # The game waits in its connection to the display.
  for _ in $(seq 200); do [ "$(connections)" -gt "$seen" ] && break; sleep 0.05; done
  [ "$(connections)" -gt "$seen" ] || fail "SIG$signal: the game did not connect to the mute display"
  kill "-$signal" "$GAME_PID"
  wait_game 5
  [ "$GAME_STATUS" -eq 0 ] || fail "SIG$signal: exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Unable to set graphics mode. Sorry." ] || fail "SIG$signal: printed '$(cat "$WORK/stdout")'"
  [ "$(wc -l <"$WORK/stderr")" -eq 1 ] && grep -qF "$MUTE_DISPLAY" "$WORK/stderr" \
    || fail "SIG$signal: standard error does not name the display in one line: $(cat "$WORK/stderr")"
  [ ! -e "$WORK/score.hi" ] || fail "SIG$signal: score.hi was written"
  echo "ok: SIG$signal while the display does not answer ends the game"
done
