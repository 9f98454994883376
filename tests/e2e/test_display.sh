#!/usr/bin/env bash
# The display on screens larger than the game's 640 x 480: fullscreen fills the
# screen with the picture at the largest whole scale, centred, black around it, each
# game pixel an exact square; F11 and Alt+Enter switch to a window of the picture's
# size and back, in the menu and in play, and the switch is kept in the settings file;
# --window, --scale and the settings file are honoured, a damaged settings file gives
# the defaults, and a bad command line ends with the usage before any window opens.
# The picture is the same, byte for byte, whichever way it reaches the window: scaled
# by the X server (the default at scale 2 and more), written straight into the
# window's image, or scaled into a bitmap and blitted; the server's way at scales 2 to
# 4, and the game's own where the server lacks the render extension.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

SETTINGS="$XDG_CONFIG_HOME/brumo2/settings.cfg"
# Every check compares with the menu taken first.
run_at_noon

# Screenshots of the game's picture, whatever its scale: the root window, cut to where
# the picture stands (PX, PY, SCALE) and sampled back to 640 x 480.
PX=0 PY=0 SCALE=1 ROOT="$WORK/root.ppm"
shot() {
  "$REGION" root shot "$ROOT" 2>/dev/null \
    && "$REGION" "$ROOT" scaled "$((640 * SCALE))x$((480 * SCALE))+$PX+$PY" "$SCALE" "$1"
}

stop_game_and_x() {
  stop_game
  stop_x
}
stop_game() {
  end_game
  for _ in $(seq 100); do [ -z "$(window_size)" ] && return 0; sleep 0.05; done
}

# The size of the game's window as WIDTHxHEIGHT. The library makes the window small and
# unmapped when it starts, and gives it its size when it opens the display.
window_size() { xwininfo -root -children 2>/dev/null | awk '/"brumo2"/ {print $0}' | grep -o '[0-9]*x[0-9]*+' | tr -d '+'; }

wait_window_size() {
  local want=$1 i
  for i in $(seq 100); do
    [ "$(window_size)" = "$want" ] && return 0
    sleep 0.05
  done
  fail "the game's window is $(window_size), not $want"
}

# The settings file's value of $1.
setting() { sed -n "s/^$1 *= *//p" "$SETTINGS" 2>/dev/null; }

# Checks that the root screenshot shows the picture at SCALE at (PX, PY): every game
# pixel an exact square, the picture the same as $1 (a 640 x 480 picture), and black
# all around it on a screen of $2 x $3.
check_picture() {
  local reference=$1 width=$2 height=$3 w=$((640 * SCALE)) h=$((480 * SCALE))
  "$REGION" "$ROOT" squares "${w}x${h}+$PX+$PY" "$SCALE" || fail "at scale $SCALE the game's pixels are not exact squares"
  same_region "$reference" "$NOW" 640x480+0+0 || fail "the picture at scale $SCALE is not the game's picture"
  black_around "$ROOT" "$width" "$height" "${w}x${h}+$PX+$PY"
}

# A run on a screen of $1 x $2 with the options given after; waits for the window.
# XVFB_ARGS go to the server.
XVFB_ARGS=()
start_on() {
  local width=$1 height=$2
  shift 2
  start_x "${width}x${height}x24" "${XVFB_ARGS[@]}"
  start_game "$@"
  GAME_WINDOW=""
  wait_window_size_any
}
wait_window_size_any() {
  local i
  for i in $(seq 200); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      fail "the game ended with $? before its window came up: $(cat "$WORK/stdout" "$WORK/stderr")"
    fi
    [ -n "$(window_size)" ] && return 0
    sleep 0.05
  done
  fail "no game window after 10 s"
}
# Places the picture for a window of the picture's own size at scale $1, or for a
# fullscreen window of $2 x $3.
in_window() { SCALE=$1 PX=0 PY=0; }
in_fullscreen() { SCALE=$1 PX=$((($2 - 640 * $1) / 2)) PY=$((($3 - 480 * $1) / 2)); }

# The reference: the menu as the game draws it, on a 640 x 480 screen of 24 bits.
start_on 640 480
in_fullscreen 1 640 480
wait_window_size 640x480
to_menu
cp "$NOW" "$WORK/menu.ppm"
check_picture "$WORK/menu.ppm" 640 480
stop_game_and_x
echo "ok: a 640 x 480 screen shows the picture at scale 1"

# Default fullscreen on larger screens; F11 and Alt+Enter in the menu.
for screen in 1920x1080 1280x1024; do
  width=${screen%x*} height=${screen#*x}
  rm -rf "$XDG_CONFIG_HOME"
  start_on "$width" "$height"
  wait_window_size "$screen"
  in_fullscreen 2 "$width" "$height"
  to_menu
  check_picture "$WORK/menu.ppm" "$width" "$height"
  echo "ok: fullscreen on $screen: scale 2, centred, black around"

  press F11
  wait_window_size 1280x960
  in_window 2
  wait_for 5 "the menu in the window" is_menu
  wait_still 5
  check_picture "$WORK/menu.ppm" 1280 960
  [ "$(setting fullscreen)" = no ] || fail "the switch to a window is not kept: $(cat "$SETTINGS")"
  xdotool keydown alt keydown Return sleep 0.06 keyup Return keyup alt
  wait_window_size "$screen"
  in_fullscreen 2 "$width" "$height"
  wait_for 5 "the menu in fullscreen again" is_menu
  wait_still 5
  check_picture "$WORK/menu.ppm" "$width" "$height"
  [ "$(setting fullscreen)" = yes ] || fail "the switch back to fullscreen is not kept: $(cat "$SETTINGS")"
  # Neither key reached the menu: its mark has not moved and nothing was chosen.
  [ "$(marked_entry "$NOW")" = 0 ] || fail "the switch keys moved the menu's mark"
  echo "ok: F11 and Alt+Enter switch to a window and back on $screen, and the file keeps it"
  stop_game_and_x
done

# Each way the picture can take gives the same pixels: the X server's scaling (asked
# for by name, so that a display that does not offer it would say so), the rows written
# straight into the window's image, and the rows scaled into a bitmap, then blitted;
# the server's at scales 3 and 4 too, whose transform is no power of two at 3, and
# handed over without shared memory; and the game's own way when the server lacks the
# render extension. Each case: the way asked for, the screen, the scale, what the
# server leaves out, and the way the picture takes.
cases=(
  "by-server|1920x1080|2||by-server"
  "by-server|1920x1440|3||by-server"
  "by-server|2560x1920|4||by-server"
  "by-server|1920x1080|2|-extension MIT-SHM|by-server"
  "direct|1920x1080|2||direct"
  "plain|1920x1080|2||plain"
  "by-server|1920x1080|2|-extension RENDER|direct"
)
for c in "${cases[@]}"; do
  IFS='|' read -r way screen scale without taken <<<"$c"
  width=${screen%x*} height=${screen#*x}
  rm -rf "$XDG_CONFIG_HOME"
  # shellcheck disable=SC2206
  XVFB_ARGS=($without)
  BRUMO2_PICTURE_WAY=$way start_on "$width" "$height"
  XVFB_ARGS=()
  in_fullscreen "$scale" "$width" "$height"
  to_menu
  check_picture "$WORK/menu.ppm" "$width" "$height"
  if [ "$taken" = "$way" ]; then
    ! grep -q "does not offer" "$WORK/stderr" || fail "the picture $way at scale $scale: $(cat "$WORK/stderr")"
  else
    grep -q "does not offer it; the picture goes $taken" "$WORK/stderr" \
      || fail "asked for $way ${without:+with $without }the game said: $(cat "$WORK/stderr")"
  fi
  echo "ok: the picture asked $way at scale $scale${without:+ with $without} goes $taken, the same byte for byte"
  stop_game_and_x
done

# In play: the level goes on as it was.
rm -rf "$XDG_CONFIG_HOME"
start_on 1920 1080
in_fullscreen 2 1920 1080
to_menu
press Return
settle_at_banner "the first title banner"
dismiss_banner
wait_still 5
cp "$NOW" "$WORK/playing.ppm"
press F11
wait_window_size 1280x960
in_window 2
wait_for 5 "play in the window" is_playing
wait_still 5
# The board as it was (the panel's clock goes on).
same_region "$WORK/playing.ppm" "$NOW" 480x480+0+0 || fail "the level changed when the display switched to a window"
slide Right
cp "$NOW" "$WORK/moved.ppm"
! same_region "$WORK/playing.ppm" "$NOW" 480x480+0+0 || fail "the hero did not move in the window"
xdotool keydown alt keydown Return sleep 0.06 keyup Return keyup alt
wait_window_size 1920x1080
in_fullscreen 2 1920 1080
wait_for 5 "play in fullscreen again" is_playing
# The panel's clock runs since the move: the board is what holds still.
wait_still 5 480x480+0+0
same_region "$WORK/moved.ppm" "$NOW" 480x480+0+0 || fail "the level changed when the display switched back"
echo "ok: F11 and Alt+Enter in play keep the level as it was"
stop_game_and_x

# The command line and the settings file on a 1280 x 1024 screen, one game after the
# other; each case is the settings file's text (- for none), the options, and the
# window's size.
start_x 1280x1024x24
cases=(
  "-|--window|1280x960"
  "-|--scale 1|640x480"
  "-|--window --scale 2|1280x960"
  "-|--scale=1 --fullscreen|1280x1024"
  "[display]\nfullscreen = no\nscale = 1\n||640x480"
  "[display]\nfullscreen = no\nscale = 1\n|--fullscreen|1280x1024"
  "[display]\nfullscreen = no\nscale = 0\n||1280x960"
  "[display]\nfullscreen = maybe\nscale = 1\n||1280x1024"
  "[display]\nfullscreen = no\nscale = 9\n||1280x960"
  "\x00\xff[display\n\n=\x01 fullscreen\n||1280x1024"
  "||1280x1024"
)
for c in "${cases[@]}"; do
  IFS='|' read -r text options want <<<"$c"
  rm -rf "$XDG_CONFIG_HOME"
  if [ "$text" != - ]; then
    mkdir -p "$(dirname "$SETTINGS")"
    printf "$text" >"$SETTINGS"
  fi
  # shellcheck disable=SC2086
  start_game $options
  wait_window_size_any
  wait_window_size "$want"
  stop_game
  if [ "$text" != - ]; then
    printf "$text" | cmp -s - "$SETTINGS" || fail "starting with '$options' changed the settings file"
  fi
  echo "ok: settings '$(printf "$text" | tr -d '\0' | tr '\n\001\377' '   ')' with '$options': a window of $want"
done

# A scale larger than the desktop allows gives the largest window that fits, and says
# so in one line on standard error; a scale that fits says nothing.
rm -rf "$XDG_CONFIG_HOME"
for c in "--scale 4|1280x960|Scale 4 does not fit the desktop (a window of 2560 x 1920 in 1280 x 1024 free): the window is at scale 2" \
         "--scale 2|1280x960|"; do
  IFS='|' read -r options want said <<<"$c"
  # shellcheck disable=SC2086
  start_game $options
  wait_window_size_any
  wait_window_size "$want"
  stop_game
  [ "$(cat "$WORK/stderr")" = "$said" ] || fail "'$options' on 1280 x 1024 said: $(cat "$WORK/stderr")"
done
echo "ok: --scale 4 on 1280 x 1024 gives a window at scale 2 and says so in one line"

# A bad command line: the usage on standard error, status 2, no window.
for options in "--bogus" "--scale" "--scale 0" "--scale 9" "--scale x" "--scale=" "--window extra"; do
  # shellcheck disable=SC2086
  (cd "$WORK" && timeout 20 "$GAME" $options >"$WORK/stdout" 2>"$WORK/stderr")
  status=$?
  [ "$status" -eq 2 ] || fail "'$options' ended with status $status"
  grep -q -- "--scale N" "$WORK/stderr" || fail "'$options' did not print the usage on standard error"
  [ ! -s "$WORK/stdout" ] || fail "'$options' printed on standard output"
  [ -z "$(window_size)" ] || fail "'$options' opened a window"
done
(cd "$WORK" && timeout 20 "$GAME" --help >"$WORK/stdout" 2>"$WORK/stderr") || fail "--help ended with $?"
grep -q -- "--fullscreen" "$WORK/stdout" || fail "--help does not tell of --fullscreen"
(cd "$WORK" && timeout 20 "$GAME" --version >"$WORK/stdout" 2>"$WORK/stderr") || fail "--version ended with $?"
grep -q "^brumo2 [0-9]" "$WORK/stdout" || fail "--version printed '$(cat "$WORK/stdout")'"
echo "ok: a bad command line prints the usage and ends with 2; --help and --version"
