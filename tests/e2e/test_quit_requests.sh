#!/usr/bin/env bash
# Closing the window and the signals SIGTERM, SIGINT and SIGHUP end the game as "Quit" does,
# wherever it is waiting: the best times are written (here the list a first run
# starts with), the farewell line is printed, the exit status is 0, within a few
# seconds. A window taken away by another program does not hang the shutdown either.
# In the editor, the close button asks about unsaved changes first, and a signal keeps
# them in a rescue file. A signal at any moment of start-up ends the game the same way.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/quit_lib.sh"
CLOSE="$BUILD/brumo2_close_window"

# How the game is asked to end.
ask() {
  case $1 in
    close) "$CLOSE" || fail "no window asks to be closed" ;;
    term) kill -TERM "$GAME_PID" ;;
    int) kill -INT "$GAME_PID" ;;
    hup) kill -HUP "$GAME_PID" ;;
    destroy+term)
      xdotool windowclose "$GAME_WINDOW"
      sleep 0.5
      kill -TERM "$GAME_PID" ;;
  esac
}

# The editor's exit question is up: the washed-out palette, the screen still.
answer_exit_question() {
  wait_for 5 "the exit question" not background_is "$EDIT_BG"
  wait_still 5
  press "$1"
}
background_is() { [ "$(background "$2")" = "$1" ]; }

# Every case ends as "Quit" does: status 0, the farewell, the best times written and
# nothing left beside them.
ended_as_quit() {
  [ "$GAME_STATUS" -eq 0 ] || fail "$1: exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Thanks for playing Brumo 2 by du Vorin." ] \
    || fail "$1: printed '$(cat "$WORK/stdout")', standard error '$(cat "$WORK/stderr")'"
  best_times_kept "$1"
}

start_x
for c in "close menu" "term menu" "close results" "close play" "term play" "int pause" "close banner" \
         "close pause" "destroy+term play" "close editor" "close editor-changed" "term editor" \
         "term editor-changed" "hup play" "hup editor-changed"; do
  read -r how where <<<"$c"
  rm -f "$WORK/score.hi" "$WORK"/*.bru
  # What a save killed before its rename leaves beside score.hi goes at the next
  # start; a file of that shape that is not the game's stays, and so does a player's
  # own copy of score.hi.
  echo half >"$WORK/.score.hi.brumo2-new-Left42"
  echo mine >"$WORK/.notes.txt.brumo2-new-Left42"
  echo mine >"$WORK/score.hi.backup"
  GAME_WINDOW=""
  start_game
  go_to "$where"
  shot "$NOW"  # learns the game's window
  ask "$how"
  # No to the question: the level is not saved, and the game ends.
  [ "$c" = "close editor-changed" ] && answer_exit_question n
  wait_game 5
  ended_as_quit "$how in $where"
  for mine in .notes.txt.brumo2-new-Left42 score.hi.backup; do
    [ "$(cat "$WORK/$mine" 2>/dev/null)" = mine ] || fail "$how in $where: $mine, not the game's, was removed"
  done
  if [ "$c" = "term editor-changed" ] || [ "$c" = "hup editor-changed" ]; then
    level_rescued "$c"
  else
    ls "$WORK"/*.bru >/dev/null 2>&1 && fail "$how in $where: a level file was written: $(ls "$WORK")"
  fi
  echo "ok: $how in $where ends with the farewell, status 0 and score.hi"
done

# A signal at moments across start-up, from the moment the game holds signals back
# (first thing in main; before that the system ends it) through the library's start,
# the video mode and the intro: never an abort, always the end of "Quit". SIGTERM is
# held back, or caught once the game's handler is in place.
GAME_FILE=$(readlink -f "$GAME")
term_held() {
  local masks
  # The shell that starts the game catches SIGTERM itself until it runs the game.
  [ "$(readlink -f "/proc/$GAME_PID/exe" 2>/dev/null)" = "$GAME_FILE" ] || return 1
  masks=$(awk '/^Sig(Blk|Cgt)/ {printf "0x%s ", $2}' "/proc/$GAME_PID/status" 2>/dev/null) || return 1
  read -r blocked caught <<<"$masks"
  [ -n "$caught" ] && [ $(( (blocked | caught) & 0x4000 )) -ne 0 ]
}
for c in "TERM 0" "TERM 0.002" "TERM 0.005" "TERM 0.01" "TERM 0.02" "TERM 0.04" "TERM 0.08" "TERM 0.15" \
         "TERM 0.3" "TERM 0.6" "INT 0" "INT 0.02" "INT 0.08" "HUP 0" "HUP 0.02"; do
  read -r signal after <<<"$c"
  rm -f "$WORK/score.hi"
  start_game
  end=$(( $(date +%s%N) + 10000000000 ))
  until term_held; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before it held SIGTERM back"
    [ "$(date +%s%N)" -lt "$end" ] || fail "the game did not hold SIGTERM back within 10 s"
  done
  [ "$after" = 0 ] || sleep "$after"
  kill "-$signal" "$GAME_PID"
  wait_game 5
  ended_as_quit "SIG$signal $after s into start-up"
  echo "ok: SIG$signal $after s into start-up ends as Quit does"
done
