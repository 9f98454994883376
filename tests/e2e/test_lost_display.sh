#!/usr/bin/env bash
# A connection to the display that is lost (here the X server ends under the game)
# ends the game as a signal does, without waiting on the display: a level being
# edited with unsaved changes is kept in a rescue file, the best times are written,
# the farewell line is printed, one line on standard error says what happened, and
# the exit status is 1.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/quit_lib.sh"

LOST_LINE="The connection to the display was lost: the game ended."

for where in editor-changed play menu; do
  rm -f "$WORK/score.hi" "$WORK"/*.bru
  start_x
  GAME_WINDOW=""
  start_game
  go_to "$where"
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  wait_game 10
  [ "$GAME_STATUS" -eq 1 ] || fail "$where: exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Thanks for playing Brumo 2 by du Vorin." ] \
    || fail "$where: printed '$(cat "$WORK/stdout")', standard error '$(cat "$WORK/stderr")'"
  [ "$(grep -cxF "$LOST_LINE" "$WORK/stderr")" -eq 1 ] \
    || fail "$where: standard error does not say once that the display was lost: $(cat "$WORK/stderr")"
  best_times_kept "$where"
  if [ "$where" = editor-changed ]; then
    level_rescued "$where"
    lines=2
  else
    ls "$WORK"/*.bru >/dev/null 2>&1 && fail "$where: a level file was written: $(ls "$WORK")"
    lines=1
  fi
  [ "$(wc -l <"$WORK/stderr")" -eq "$lines" ] || fail "$where: standard error says more: $(cat "$WORK/stderr")"
  echo "ok: the display lost in $where: status 1, the farewell, one line on standard error, score.hi"
done
