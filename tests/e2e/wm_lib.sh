# The game under a real window manager on a 1280 x 1024 screen, the same steps for
# each manager: F11 gives a window whose frame lies wholly on the screen; four switches
# each show the picture, every pixel as the game drew it; the manager's own fullscreen
# change is followed as F11 would be and kept in the settings file; minimising the
# window in play pauses the level and its clock; the manager's close button ends the
# game as "Quit" does. Source after lib.sh and play_lib.sh, then call wm_steps with
# the command that starts the manager.
SCREEN_W=1280 SCREEN_H=1024
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
SETTINGS="$XDG_CONFIG_HOME/brumo2/settings.cfg"
# Every switch is compared with the menu taken first.
run_at_noon
# A manager run in a session bus of its own (mutter, xfwm4) wants a folder of its own for
# its runtime files.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
WM_PID=""
# The manager's own children first (under dbus-run-session, the manager itself), so that
# the session's bus ends with it.
stop_wm() {
  [ -n "$WM_PID" ] || return 0
  pkill -P "$WM_PID" 2>/dev/null
  kill "$WM_PID" 2>/dev/null
  wait "$WM_PID" 2>/dev/null
  WM_PID=""
}
trap 'stop_wm; cleanup' EXIT

setting() { sed -n "s/^$1 *= *//p" "$SETTINGS" 2>/dev/null; }

# The manager's window for the game, once it has one.
WID=""
find_game_window() {
  local i
  for i in $(seq 200); do
    WID=$(xdotool search --name '^Brumo 2$' 2>/dev/null | head -1)
    [ -n "$WID" ] && return 0
    sleep 0.05
  done
  fail "no window named Brumo 2"
}

# The window says whose it is: the game's class (the desktop entry's StartupWMClass),
# its title, and its icon, at every size from 16 to 256 pixels in the manager's icon
# property, the 64-pixel one the same as the menu entry's icon, and in the older hint.
check_window_is_the_games() {
  local class
  class=$(sed -n 's/^StartupWMClass=//p' "$SOURCE/dist/brumo2.desktop")
  [ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
  [ "$(xprop -id "$WID" WM_CLASS)" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] \
    || fail "the window's class: $(xprop -id "$WID" WM_CLASS)"
  [ "$(xprop -id "$WID" WM_NAME)" = 'WM_NAME(STRING) = "Brumo 2"' ] || fail "the window's title: $(xprop -id "$WID" WM_NAME)"
  local hint
  hint=$(xprop -id "$WID" WM_HINTS | sed -n 's/.*bitmap id # to use for icon: *//p')
  [ -n "$hint" ] || fail "the window has no icon hint"
  # The hint's picture: the icon over black where it is clear (its mask says where).
  "$REGION" "$hint" shot "$WORK/hint.ppm" \
    && convert "$BUILD/data/art/icon_64.png" -background black -flatten -depth 8 "ppm:$WORK/icon_64.ppm" \
    && "$REGION" "$WORK/hint.ppm" same "$WORK/icon_64.ppm" 64x64+0+0 || fail "the icon hint is not the game's icon"
  xprop -id "$WID" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' \
    >"$WORK/icon.txt"
  convert "$BUILD/data/art/icon_64.png" -depth 8 rgba:- | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' \
    >"$WORK/icon_64.txt"
  local sizes
  sizes=$(awk 'NR == FNR { png[NR - 1] = $1; next }
    { v[n++] = $1 }
    END {
      for (at = 0; at + 1 < n; at += 2 + w * h) {
        w = v[at]; h = v[at + 1]; sizes = sizes " " w "x" h
        if (w != 64 || h != 64) continue
        for (i = 0; i < 64 * 64; i++) {
          r = png[4 * i]; g = png[4 * i + 1]; b = png[4 * i + 2]; a = png[4 * i + 3]
          want = a == 0 ? 0 : ((a * 256 + r) * 256 + g) * 256 + b
          if (v[at + 2 + i] != want) { print "differs"; exit }
        }
        same = 1
      }
      print (same ? "" : "no-64") sizes
    }' "$WORK/icon_64.txt" "$WORK/icon.txt")
  [ "$sizes" = " 16x16 24x24 32x32 48x48 64x64 128x128 256x256" ] \
    || fail "the window's icon property: '$sizes' (wanted 16 to 256 pixels, the 64-pixel one the menu entry's)"
}

# Where the window stands: its inside (X Y W H, from the screen's corner) and the
# frame's widths (LEFT RIGHT TOP BOTTOM, none in fullscreen).
geometry() {
  local info
  info=$(xwininfo -id "$WID" 2>/dev/null) || return 1
  X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  W=$(echo "$info" | sed -n 's/.*Width: *//p')
  H=$(echo "$info" | sed -n 's/.*Height: *//p')
  read -r LEFT RIGHT TOP BOTTOM < <(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  LEFT=${LEFT:-0} RIGHT=${RIGHT:-0} TOP=${TOP:-0} BOTTOM=${BOTTOM:-0}
  [ -n "$X" ] && [ -n "$W" ]
}

# The picture as the screen shows it, cut from a screenshot of the whole screen where
# the window stands and sampled back to 640 x 480 ($1), once the window is $2 (WxH).
ROOT="$WORK/root.ppm"
shot_of() {
  local want=$1
  geometry || return 1
  [ "${W}x${H}" = "$want" ] || return 1
  import -window root -depth 8 "ppm:$ROOT" 2>/dev/null || return 1
  local scale=$((W / 640)) px=$X py=$Y
  [ "$scale" -ge 1 ] || return 1
  # Fullscreen: the picture stands in the middle of the window.
  if [ "$W" -eq "$SCREEN_W" ]; then
    scale=$((SCREEN_H / 480 < SCREEN_W / 640 ? SCREEN_H / 480 : SCREEN_W / 640))
    px=$((X + (W - 640 * scale) / 2)) py=$((Y + (H - 480 * scale) / 2))
  fi
  convert "$ROOT" -crop "$((640 * scale))x$((480 * scale))+$px+$py" +repage -sample 640x480 -depth 8 "ppm:$NOW"
}

# Waits until the screen shows the window at $2 (WxH) with exactly the picture $3;
# $1 names the moment.
wait_picture() {
  local what=$1 want=$2 reference=$3 end
  end=$(( $(date +%s%N) + 30 * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $what"
    shot_of "$want" && same_region "$reference" "$NOW" 640x480+0+0 && return 0
    sleep 0.1
  done
  geometry
  fail "after 30 s the screen does not show the picture as drawn ($what; the window is ${W}x${H})$(screen_and_window)"
}

# The picture as the game's window holds it (not as the screen shows it), sampled back
# to 640 x 480 into $1.
window_picture() {
  geometry || return 1
  local scale=$((W / 640)) px=0 py=0
  if [ "$W" -eq "$SCREEN_W" ]; then
    scale=$(fullscreen_scale)
    px=$(( (W - 640 * scale) / 2 )) py=$(( (H - 480 * scale) / 2 ))
  fi
  import -window "$WID" -depth 8 "ppm:$WORK/window.ppm" 2>/dev/null &&
    convert "$WORK/window.ppm" -crop "$((640 * scale))x$((480 * scale))+$px+$py" +repage -sample 640x480 -depth 8 \
      "ppm:$1"
}
same_as_menu() { same_region "$WORK/menu.ppm" "$1" 640x480+0+0; }

# The window's frame lies wholly on the screen.
check_frame_on_screen() {
  geometry || fail "the window has no geometry"
  [ $((X - LEFT)) -ge 0 ] && [ $((Y - TOP)) -ge 0 ] && [ $((X + W + RIGHT)) -le $SCREEN_W ] \
    && [ $((Y + H + BOTTOM)) -le $SCREEN_H ] \
    || fail "the window ${W}x${H} at $X,$Y with a frame of $LEFT,$RIGHT,$TOP,$BOTTOM runs off the screen"
}

# The game's picture in the window as F11 gives it: the largest scale whose framed
# window fits the screen.
window_size_with_frame() {
  local s=$(( (SCREEN_W - LEFT - RIGHT) / 640 )) t=$(( (SCREEN_H - TOP - BOTTOM) / 480 ))
  [ "$t" -lt "$s" ] && s=$t
  echo "$((640 * s))x$((480 * s))"
}

wm_steps() {
  start_x "${SCREEN_W}x${SCREEN_H}x24"
  "$@" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  local i
  for i in $(seq 200); do
    wmctrl -m >/dev/null 2>&1 && break
    kill -0 "$WM_PID" 2>/dev/null || fail "the window manager ended: $(tail -5 "$WORK/wm.log")"
    sleep 0.05
  done
  wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

  start_game
  find_game_window
  # The menu in fullscreen is the reference picture.
  local full="${SCREEN_W}x${SCREEN_H}"
  wait_until 20 "the fullscreen window" shot_of "$full"
  check_window_is_the_games
  echo "ok: the window carries the game's class, title and icon"
  wait_until 20 "the keyboard on the game's window" has_focus
  xdotool keydown 2
  wait_until 20 "the title menu" shot_is is_menu "$full"
  xdotool keyup 2
  wait_until 15 "the title menu, its entries marked" shot_is menu_marked "$full"
  wait_still_at "$full" "the title menu"
  # The reference is the picture that the window itself holds, as the game drew it; the
  # screen has to show the same.
  window_picture "$WORK/menu.ppm" || fail "the game's window cannot be read"
  wait_until 20 "the screen to show the title menu as drawn" shot_is same_as_menu "$full"

  # F11: a window whose frame lies on the screen; then three more switches.
  game_press F11
  wait_until 20 "a decorated window" has_frame
  local win
  win=$(window_size_with_frame)
  wait_picture "the first switch to a window" "$win" "$WORK/menu.ppm"
  check_frame_on_screen
  echo "ok: F11 gives a window of $win whose frame ($LEFT,$RIGHT,$TOP,$BOTTOM) lies wholly on the screen"
  local n
  for n in 2 3 4; do
    game_press F11
    if [ $((n % 2)) = 0 ]; then
      wait_picture "switch $n, to fullscreen" "$full" "$WORK/menu.ppm"
    else
      wait_picture "switch $n, to a window" "$win" "$WORK/menu.ppm"
      check_frame_on_screen
    fi
  done
  [ "$(setting fullscreen)" = yes ] || fail "after four switches the settings say fullscreen = $(setting fullscreen)"
  echo "ok: four switches, each showing the picture as drawn"

  # The manager's own fullscreen change, as its menu or another program makes it.
  wmctrl -i -r "$WID" -b remove,fullscreen
  wait_picture "the manager taking fullscreen away" "$win" "$WORK/menu.ppm"
  check_frame_on_screen
  wait_setting fullscreen no
  echo "ok: the manager taking fullscreen away is followed and kept"
  # A manager may offer no fullscreen to a window of a fixed size (mutter does not);
  # the window stays fullscreen then, so the game takes it back with F11.
  if xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_FULLSCREEN; then
    wmctrl -i -r "$WID" -b add,fullscreen
    wait_picture "the manager making the window fullscreen" "$full" "$WORK/menu.ppm"
    wait_setting fullscreen yes
    echo "ok: the manager making the window fullscreen is followed and kept"
  else
    echo "the manager offers no fullscreen to the window of fixed size: F11 instead"
    game_press F11
    wait_picture "F11 back to fullscreen" "$full" "$WORK/menu.ppm"
    wait_setting fullscreen yes
  fi

  # Minimised in play: the pause screen, the clock stands still.
  game_press Return
  wait_until 20 "the first title banner" shot_is plate_up "$full"
  wait_still_at "$full" "the title banner"
  LIGHT=$(background "$NOW")
  game_press space
  wait_until 15 "the fade to full colour" shot_is not_washed_out "$full"
  wait_still_at "$full" "the level in full colour"
  BASE=$(background "$NOW")
  is_playing "$NOW" || fail "the level is not shown in full colour after the title banner"
  ROOT_WINDOW=$(root_window)
  local seen now end ticks=0
  game_press Right   # the clock starts with the first move, at 00:00
  seen=$(corner_clock_tens) && [ -n "$seen" ] || fail "the screen's pixels cannot be read"
  read -r BASE_CORNER CLOCK_HASH TENS_HASH <<<"$seen"
  # Five seconds of play, counted on the clock, which started at 00:00 with the move and
  # then shows 00:05 (00:06 if the first look came late): the tens of its seconds stay 0
  # for 3 s more at least, which the test may spend on its own delays and the manager's.
  # Away for 5 s, a clock that ran would show 00:10 or more.
  end=$(( $(date +%s%N) + 15 * 1000000000 ))
  while [ "$ticks" -lt 5 ]; do
    [ "$(date +%s%N)" -lt "$end" ] || fail "the clock did not run"
    now=$(corner_clock_tens) || continue
    read -r _ now _ <<<"$now"
    [ "$now" != "$CLOCK_HASH" ] && ticks=$((ticks + 1)) && CLOCK_HASH=$now
  done
  xdotool windowminimize "$WID"
  wait_until 15 "the window hidden" window_hidden
  sleep 5   # a clock that ran would pass 00:10
  wmctrl -i -a "$WID"
  wait_until 20 "the pause screen after the window came back" shot_is is_pause "$full"
  wait_until 20 "the keyboard on the game's window" has_focus
  xdotool key Escape   # the pause screen takes the keystroke; nothing stays held
  end=$(( $(date +%s%N) + 15 * 1000000000 ))
  until now=$(corner_clock_tens) && [ "${now%% *}" = "$BASE_CORNER" ]; do
    [ "$(date +%s%N)" -lt "$end" ] || fail "no play after Esc in the pause screen"
  done
  [ "${now##* }" = "$TENS_HASH" ] || fail "the clock ran while the window was minimised"
  echo "ok: minimising the window in play pauses the level and its clock"

  # The manager's close button: the game ends as "Quit" does.
  wmctrl -i -c "$WID"
  wait_game 10
  check_farewell
  echo "ok: the manager's close button ends the game as Quit does"
}

# Polls until the command succeeds; fails after $1 s.
wait_until() {
  local limit=$1 what=$2 end
  shift 2
  end=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out after $limit s waiting for: $what$(screen_and_window)"
}

# For a failure: whether the screen shows what the game's window holds (a compositing
# manager may keep an old picture on the screen).
screen_and_window() {
  geometry 2>/dev/null || return 0
  import -window root -depth 8 -crop "${W}x${H}+$X+$Y" +repage "ppm:$WORK/seen.ppm" 2>/dev/null
  import -window "$WID" -depth 8 "ppm:$WORK/held.ppm" 2>/dev/null
  [ -n "${KEEP_FAILURE:-}" ] && cp "$WORK/seen.ppm" "$WORK/held.ppm" "$WORK/now.ppm" "$WORK/menu.ppm" "$KEEP_FAILURE/" 2>/dev/null
  if cmp -s "$WORK/seen.ppm" "$WORK/held.ppm"; then
    echo " (the screen shows the window's own picture)"
  else
    echo " (the screen does not show the window's own picture)"
  fi
}

# The checks of play_lib.sh on the picture cut from the screen: shot_is CHECK SIZE.
shot_is() { shot_of "$2" && "$1" "$NOW"; }
not_washed_out() { [ "$(background "$1")" != "$LIGHT" ] && ! plate_up "$1"; }
# The keyboard goes to the game's window, as it does for a player who looks at it: the
# game takes the focus after each switch, a moment after the window shows again.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]; }
game_press() {
  wait_until 20 "the keyboard on the game's window" has_focus
  press "$@"
}
has_frame() { geometry && [ $((TOP + BOTTOM)) -gt 0 ]; }

# Unmapped (openbox), or iconified in the state (mutter keeps the window mapped).
window_hidden() {
  ! xwininfo -id "$WID" 2>/dev/null | grep -q "IsViewable" || xprop -id "$WID" _NET_WM_STATE | grep -q HIDDEN
}

# Waits until the fullscreen picture (or its region $3) holds still, read straight from
# the screen, then takes it ($1 the window's size, $2 names the moment).
wait_still_at() {
  local area=${3:-640x480+0+0} s end a b
  s=$(fullscreen_scale)
  local w=${area%%x*} rest=${area#*x}
  local h=${rest%%+*} x=${rest#*+}
  local y=${x#*+}
  x=${x%%+*}
  local left=$(( (SCREEN_W - 640 * s) / 2 + x * s )) top=$(( (SCREEN_H - 480 * s) / 2 + y * s ))
  end=$(( $(date +%s%N) + 20 * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    a=$("$REGION" "$(root_window)" hash "$left" "$top" $((w * s)) $((h * s))) && sleep 0.08 \
      && b=$("$REGION" "$(root_window)" hash "$left" "$top" $((w * s)) $((h * s))) && [ -n "$a" ] && [ "$a" = "$b" ] \
      && shot_of "$1" && return 0
  done
  fail "the screen did not settle within 20 s (${2:-})$(screen_and_window)"
}

wait_setting() {
  local i
  for i in $(seq 100); do
    [ "$(setting "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "the settings file says $1 = $(setting "$1"), not $2"
}

# The picture's pixels straight from the screen (fullscreen: the picture at its largest
# scale, centred), quickly enough to catch the clock's second as it changes.
REGION="$BUILD/tests/brumo2_e2e_region"
fullscreen_scale() { local s=$((SCREEN_W / 640)) t=$((SCREEN_H / 480)); echo $((t < s ? t : s)); }
# The hashes of the panel's empty corner (its colour tells play from the washed-out
# screens), of the clock and of the tens of its seconds, read in one look:
# "CORNER CLOCK TENS".
corner_clock_tens() {
  local s x0 y0
  s=$(fullscreen_scale) x0=$(( (SCREEN_W - 640 * s) / 2 )) y0=$(( (SCREEN_H - 480 * s) / 2 ))
  "$REGION" "$ROOT_WINDOW" hash $((x0 + 624 * s)) $((y0 + 464 * s)) $((8 * s)) $((8 * s)) \
    $((x0 + 504 * s)) $((y0 + 64 * s)) $((40 * s)) $((16 * s)) \
    $((x0 + 528 * s)) $((y0 + 64 * s)) $((8 * s)) $((16 * s)) | tr '\n' ' ' | sed 's/ $//'
}
root_window() { xwininfo -root | awk '/Window id/ {print $4; exit}'; }
