#!/usr/bin/env bash
# The gamepad alone: the title menu moved and taken, level 1 played to its end with
# the pad unplugged and plugged in again in the middle of it, the pause screen opened
# and left, and the game quit, with the events of the Linux joystick interface written
# to a stand-in device (tests/e2e/fake_joystick.cpp).
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/pad_lib.sh"

make_pad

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

start_with_pad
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
