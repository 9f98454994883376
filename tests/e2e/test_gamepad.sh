#!/usr/bin/env bash
# The gamepad alone: the title menu moved and taken, level 1 played to its end with
# the pad unplugged and plugged in again in the middle of it, the pause screen opened
# and left, and the game quit, with the events of the Linux joystick interface written
# to a stand-in device (tests/e2e/fake_joystick.cpp).
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# The stand-in device, in a folder of its own as /dev/input is.
PAD="$WORK/input/js0"
mkdir "$WORK/input"
mkfifo "$PAD"
# Held open by the test, the pipe ends only when the test closes it: the pad unplugged.
exec 7<>"$PAD"
mkdir -p "$XDG_CONFIG_HOME/brumo2"
printf '[display]\nfullscreen = no\n\n[gamepad]\ndevice = %s\n' "$PAD" >"$XDG_CONFIG_HOME/brumo2/settings.cfg"

# One event: type (1 a button, 2 an axis, 0x80 added for the state a new reader is told
# first), number, value; little-endian, time 0.
pad_event() {
  local v=$(( $3 & 0xffff ))
  printf "$(printf '\\x00\\x00\\x00\\x00\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8)) "$1" "$2")" >&7
}
# A button pressed for 60 ms: 0 the first, 1 the second, 7 start.
pad_button() { pad_event 1 "$1" 1; sleep 0.06; pad_event 1 "$1" 0; sleep 0.06; }
# A direction held for 60 ms on the directional pad (axes 6 and 7) or, with "stick",
# on the left stick (axes 0 and 1).
pad_dir() {
  local x=6 y=7
  [ "${2:-}" = stick ] && x=0 y=1
  case $1 in
    Up) pad_event 2 $y -32767; sleep 0.06; pad_event 2 $y 0 ;;
    Down) pad_event 2 $y 32767; sleep 0.06; pad_event 2 $y 0 ;;
    Left) pad_event 2 $x -32767; sleep 0.06; pad_event 2 $x 0 ;;
    Right) pad_event 2 $x 32767; sleep 0.06; pad_event 2 $x 0 ;;
  esac
  sleep 0.06
}

# A move in play, through press_in_play, which presses again when a busy machine lost
# the press: Right on the directional pad, stick-Right on the left stick.
pad_press() {
  case $1 in
    stick-*) pad_dir "${1#stick-}" stick ;;
    *) pad_dir "$1" ;;
  esac
}

# Whether the game has the stand-in device open (also once it is removed).
pad_open() { [ -n "$(find "/proc/$GAME_PID/fd" -lname "$PAD*" 2>/dev/null)" ]; }
pad_closed() { ! pad_open; }

# The pad unplugged: the test's end of the pipe closed, the device removed, and its
# folder with it, as when it was the only device there.
unplug() {
  exec 7>&-
  rm "$PAD"
  rmdir "$WORK/input"
}
# The pad plugged in again, holding right on its directional pad: the device appears
# whole, that state already written, as the joystick interface tells a new reader.
plug_in_holding_right() {
  mkdir "$WORK/input"
  mkfifo "$WORK/input/new"
  exec 7<>"$WORK/input/new"
  pad_event $((0x80 | 2)) 6 32767
  mv "$WORK/input/new" "$PAD"
}

# Neither the display nor the game is handed the test's end of the pipe: unplugging
# the pad closes the last, and nothing holds the removed device (nor so its folder).
start_x 7>&-
export LD_PRELOAD="$BUILD/tests/brumo2_fake_joystick.so" BRUMO_FAKE_JOYSTICK="$PAD"
start_game 7>&-
unset LD_PRELOAD BRUMO_FAKE_JOYSTICK
# The intro runs to its end by itself.
wait_for 20 "the title menu" menu_marked
[ -s "$WORK/stderr" ] && fail "the game wrote to standard error with a gamepad"

pad_dir Down
wait_for 5 "the mark on the second entry" entry_is 1
pad_dir Up stick
wait_for 5 "the mark back on the first entry" entry_is 0
echo "ok: the menu's mark moved by the directional pad and the left stick"

pad_button 0
settle_at_banner "the first title banner"
pad_button 0
wait_for 5 "the fade to full colour" fades_to_base
wait_for 5 "level 1 in full colour" is_playing
echo "ok: the menu's entry taken and the title banner dismissed with the first button"

pad_button 7
wait_for 5 "the pause screen opened by start" is_pause
wait_still 5
pad_button 7
wait_for 5 "play again after start" is_playing
echo "ok: the pause screen opened and left with the start button"

# A shortest solution of level 1, on the pad and the stick by turns; half-way through,
# the pad is unplugged and plugged in again, holding right (the next move) as it comes.
moves=(Right Down Right Up Right Down Left Up)
for i in "${!moves[@]}"; do
  if [ "$i" -eq 4 ]; then
    cp "$NOW" "$WORK/before_unplug.ppm"
    unplug
    watch_for 5 "the game closing the pad unplugged" pad_closed
    plug_in_holding_right
    watch_for 5 "the game opening the pad plugged in again" pad_open
    watch_for 10 "play waiting for a key" in_key_wait
    shot "$NOW" && same_region "$WORK/before_unplug.ppm" "$NOW" 480x480+0+0 ||
      fail "right, held as the pad was plugged in, moved the hero"
    pad_event 2 6 0
    echo "ok: the pad unplugged in play and plugged in again; what it held as it came was no press"
  fi
  how=""
  [ $((i % 2)) -eq 1 ] && how=stick-
  PRESS=pad_press move_hero "$how${moves[$i]}"
  [ "$i" -lt 7 ] || break
  wait_still 15 480x480+0+0
  is_playing "$NOW" || fail "the level ended or paused after move $((i + 1))"
done
wait_for 10 "the level-end banner" level_end_shown
echo "ok: level 1 finished with the gamepad, plugged in again half-way"

pad_button 0
settle_at_banner "the second title banner"
pad_button 1
wait_for 5 "the fade to full colour" fades_to_base
wait_for 5 "level 2 in full colour" is_playing
# The second button is Esc: in play it opens the pause screen; Up and the first
# button there take "Quit playing".
pad_button 1
wait_for 5 "the pause screen opened by the second button" is_pause
wait_still 5
pad_dir Up
pad_button 0
wait_for 10 "the title menu after the game" is_menu
wait_for 5 "the menu marks its first entry" entry_is 0
pad_button 1
wait_game 10
check_farewell
[ -s "$WORK/stderr" ] && fail "the game wrote to standard error: $(cat "$WORK/stderr")"
echo "ok: quit from the pause screen and the menu with the second button"
