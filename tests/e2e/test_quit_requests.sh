#!/usr/bin/env bash
# Closing the window and the signals SIGTERM and SIGINT end the game as "Quit" does,
# wherever it is waiting: the best times are written (here the list a first run
# starts with), the farewell line is printed, the exit status is 0, within a few
# seconds. A window taken away by another program does not hang the shutdown either.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
CLOSE="$BUILD/brumo2_close_window"

# "score.hi" of the default list: "du Vorin" in 04:09 and four empty rows, encoded.
DEFAULT_LIST=c01d7c8a4fa611a25c5ca15cdf325cdf325cdf325cdf32

# Leaves the game where the case wants it: in the title menu, the results screen, at
# the title banner, in play or in the pause screen.
go_to() {
  skip_intro
  case $1 in
    menu) return ;;
    results) press Down Return; wait_for 5 "the results screen" not_menu; wait_still 5; return ;;
  esac
  press Return
  settle_at_banner "the first title banner"
  case $1 in
    banner) ;;
    play) dismiss_banner ;;
    pause) dismiss_banner; press Escape; wait_for 5 "the pause screen" is_pause ;;
  esac
}

# How the game is asked to end.
ask() {
  case $1 in
    close) "$CLOSE" || fail "no window asks to be closed" ;;
    term) kill -TERM "$GAME_PID" ;;
    int) kill -INT "$GAME_PID" ;;
    destroy+term)
      xdotool windowclose "$GAME_WINDOW"
      sleep 0.5
      kill -TERM "$GAME_PID" ;;
  esac
}

start_x
for c in "close menu" "term menu" "close results" "close play" "term play" "int pause" "close banner" \
         "close pause" "destroy+term play"; do
  read -r how where <<<"$c"
  rm -f "$WORK/score.hi"
  GAME_WINDOW=""
  start_game
  go_to "$where"
  shot "$NOW"  # learns the game's window
  ask "$how"
  wait_game 5
  [ "$GAME_STATUS" -eq 0 ] || fail "$how in $where: exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Thanks for playing Brumo 2 by du Vorin." ] \
    || fail "$how in $where: printed '$(cat "$WORK/stdout")'"
  [ -f "$WORK/score.hi" ] || fail "$how in $where: no score.hi"
  [ "$(od -An -v -tx1 "$WORK/score.hi" | tr -d ' \n')" = "$DEFAULT_LIST" ] \
    || fail "$how in $where: score.hi holds $(od -An -v -tx1 "$WORK/score.hi" | tr -d '\n')"
  ls "$WORK"/score.hi.* >/dev/null 2>&1 && fail "$how in $where: a temporary file was left behind"
  echo "ok: $how in $where ends with the farewell, status 0 and score.hi"
done
