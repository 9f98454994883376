#!/usr/bin/env bash
# Fullscreen where no whole scale fills 85 % of the screen's height: on 1366 x 768 and
# 1280 x 800 the picture is scaled sharp to the largest size of its shape that fits
# (1024 x 768, 1066 x 800), centred, black around it. Read back from the screen in the
# menu, and in play after a slide (the rows the slide changed): every screen pixel
# inside a game pixel is that pixel's colour, every one on a block's edge lies between
# the colours of the game pixels it lies over, and every game pixel keeps screen pixels
# of its own colour. The game's own way into the window's image and the plain way give
# the same. F11's window keeps its whole scale, and so does fullscreen with
# whole_scale = yes in the settings file.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

SETTINGS="$XDG_CONFIG_HOME/brumo2/settings.cfg"
# Every check compares with the menu taken first.
run_at_noon

# Screenshots of the game's picture: the root window, cut to where the picture stands
# (AREA) and sampled back to 640 x 480 at the middle of each game pixel.
AREA=640x480+0+0 ROOT="$WORK/root.ppm"
shot() { "$REGION" root shot "$ROOT" 2>/dev/null && "$REGION" "$ROOT" sampled "$AREA" "$1"; }

stop_game_and_x() {
  end_game
  stop_x
}

# The reference: the menu as the game draws it, on a 640 x 480 screen of 24 bits.
start_x 640x480x24
start_game
to_menu
cp "$NOW" "$WORK/menu.ppm"
stop_game_and_x

# Each case: the screen, where the picture stands, and the way asked for (none: the
# game's own into the window's image).
for c in "1366x768|1024x768+171+0|" "1280x800|1066x800+107+0|plain"; do
  IFS='|' read -r screen AREA way <<<"$c"
  rm -rf "$XDG_CONFIG_HOME"
  start_x "${screen}x24"
  BRUMO2_PICTURE_WAY=$way start_game
  to_menu
  "$REGION" "$ROOT" sharp "$AREA" "$WORK/menu.ppm" || fail "the menu on $screen is not the picture scaled sharp at $AREA"
  black_around "$ROOT" "${screen%x*}" "${screen#*x}" "$AREA"
  echo "ok: fullscreen on $screen: the picture at $AREA, scaled sharp, black around${way:+ (the $way way)}"

  # In play: the rows a slide changed are as sharp.
  full=$AREA
  press Return
  settle_at_banner "the first title banner"
  dismiss_banner
  slide Right
  cp "$ROOT" "$WORK/slid.ppm"
  # F11's window is at scale 1 on this screen; the board in it is the reference.
  press F11
  AREA=640x480+0+0
  wait_for 10 "play in a window of 640 x 480" is_playing
  size=$(xwininfo -root -children | awk '/"Brumo 2"/' | grep -o '[0-9]*x[0-9]*+' | tr -d +)
  [ "$size" = 640x480 ] || fail "F11's window on $screen is $size, not 640x480"
  wait_still 5 480x480+0+0
  "$REGION" "$WORK/slid.ppm" sharp "$full" "$NOW" 480x480+0+0 \
    || fail "after a slide on $screen the board is not the picture scaled sharp"
  echo "ok: play on $screen: the board after a slide scaled sharp; F11's window at scale 1"
  stop_game_and_x
done

# whole_scale = yes: fullscreen at the largest whole scale, 1 on 1366 x 768; the file
# stays as it was.
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$(dirname "$SETTINGS")"
printf '[display]\nwhole_scale = yes\n' >"$SETTINGS"
start_x 1366x768x24
start_game
AREA=640x480+363+144
to_menu
same_region "$WORK/menu.ppm" "$NOW" 640x480+0+0 || fail "with whole_scale = yes the menu is not the picture at scale 1"
black_around "$ROOT" 1366 768 "$AREA"
printf '[display]\nwhole_scale = yes\n' | cmp -s - "$SETTINGS" || fail "the game changed the settings file: $(cat "$SETTINGS")"
echo "ok: whole_scale = yes keeps fullscreen on 1366x768 at scale 1"
stop_game_and_x
