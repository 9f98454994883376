# The stand-in gamepad (tests/e2e/fake_joystick.cpp): a named pipe in a folder of its
# own, as /dev/input is, named in the settings file as the gamepad's device, and the
# events of the Linux joystick interface written into it. Source after lib.sh.
PAD="$WORK/input/js0"

# Makes the device and the settings that name it; the test holds the pipe open on
# descriptor 7, so it ends only when the test closes it: the pad unplugged.
make_pad() {
  mkdir "$WORK/input"
  mkfifo "$PAD"
  exec 7<>"$PAD"
  mkdir -p "$XDG_CONFIG_HOME/brumo2"
  printf '[display]\nfullscreen = no\n\n[gamepad]\ndevice = %s\n' "$PAD" >"$XDG_CONFIG_HOME/brumo2/settings.cfg"
}

# Starts the X server and the game with the stand-in loaded. Neither is handed the
# test's end of the pipe: unplugging the pad closes the last, and nothing holds the
# removed device (nor so its folder).
start_with_pad() {
  start_x 7>&-
  export LD_PRELOAD="$BUILD/tests/brumo2_fake_joystick.so" BRUMO_FAKE_JOYSTICK="$PAD"
  start_game "$@" 7>&-
  unset LD_PRELOAD BRUMO_FAKE_JOYSTICK
}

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

# Presses $1 on the pad (a button's number, or a direction) once the game waits for a
# key, and waits until the window's rectangle X Y W H (the rest of the arguments)
# shows something new. A busy game can read a press together with its release and so
# never see it: when nothing changed and the game sleeps in its wait again, the press
# is made again, three times at most.
pad_acts() {
  local what=$1 before n end
  shift
  watch_for 10 "the game waiting for the pad's $what" in_key_wait
  before=$(hash_of "$@")
  for n in 1 2 3; do
    case $what in
      [0-9]*) pad_button "$what" ;;
      *) pad_dir "$what" ;;
    esac
    end=$(( $(date +%s) + 10 ))
    until [ "$(hash_of "$@")" != "$before" ]; do
      kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the pad's $what"
      [ "$(date +%s)" -lt "$end" ] || fail "nothing came of the pad's $what within 10 s"
      if [ "$SHOWS_WAIT" = 1 ] && in_key_wait && nap 0.2 && [ "$(hash_of "$@")" = "$before" ] && in_key_wait; then
        echo "note: the pad's $what was not taken; pressed again"
        continue 2
      fi
      nap 0.02
    done
    return 0
  done
  fail "the pad's $what was not taken in three presses"
}
