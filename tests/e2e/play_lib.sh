# Helpers of the play tests: screen states recognised in screenshots. Source after
# lib.sh. The palette of the screen is not known here, so states are told apart by
# comparing pixels of one screenshot with each other: the empty corner of the status
# panel at (630, 470) always shows the background colour 11.
NOW="$WORK/now.ppm"

# Raw RGB bytes of a region (WxH+X+Y) of a screenshot, into a file.
region() { convert "$1" -crop "$2" +repage -depth 8 "rgb:$3"; }

# True when region $3 is the same in screenshots $1 and $2.
same_region() {
  region "$1" "$3" "$WORK/ra.rgb" && region "$2" "$3" "$WORK/rb.rgb" && cmp -s "$WORK/ra.rgb" "$WORK/rb.rgb"
}

# True when regions $2 and $3 of screenshot $1 look the same (same size).
same_within() {
  region "$1" "$2" "$WORK/ra.rgb" && region "$1" "$3" "$WORK/rb.rgb" && cmp -s "$WORK/ra.rgb" "$WORK/rb.rgb"
}

# The colour of a pixel as "r g b".
px() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | tr -s ' ' | sed 's/^ //;s/ $//'; }

# The one colour that fills region $2 of screenshot $1, or nothing if it has several.
fill_colour() {
  local colours
  colours=$(convert "$1" -crop "$2" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 | sort -u)
  [ "$(echo "$colours" | wc -l)" -eq 1 ] && echo "$colours" | tr -s ' ' | sed 's/^ //;s/ $//'
}

background() { px "$1" 630 470; }

# The title banner's plate: its rows above and below the title are all colour 11,
# whatever the title's length.
plate_up() {
  local bg
  bg=$(background "$1")
  [ "$(fill_colour "$1" 16x8+232+216)" = "$bg" ] && [ "$(fill_colour "$1" 16x8+232+240)" = "$bg" ]
}

# The pause box: its blank rows at y 144 and 208 are all colour 11.
pause_up() {
  local bg
  bg=$(background "$1")
  [ "$(fill_colour "$1" 168x16+156+144)" = "$bg" ] && [ "$(fill_colour "$1" 168x8+156+212)" = "$bg" ]
}

# Two screenshots a moment apart agree in region $1 (default: the whole screen).
still() {
  local area=${1:-640x480+0+0}
  shot "$WORK/still1.ppm" && sleep 0.08 && shot "$WORK/still2.ppm" || return 1
  same_region "$WORK/still1.ppm" "$WORK/still2.ppm" "$area" && cp "$WORK/still2.ppm" "$NOW"
}

# Polls until the command (run on a fresh screenshot $NOW) succeeds; fails after $1 s.
wait_for() {
  local limit=$1 what=$2 end
  shift 2
  end=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $what"
    shot "$NOW" && "$@" "$NOW" && return 0
    sleep 0.05
  done
  fail "timed out after $limit s waiting for: $what"
}

# Polls until the screen (or region $2) holds still; fails after $1 s.
wait_still() {
  local limit=$1 area=${2:-640x480+0+0} end
  end=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for the screen to settle"
    still "$area" && return 0
  done
  fail "the screen did not settle within $limit s"
}

# States, each checked on one screenshot.
is_banner() { plate_up "$1" && [ "$(background "$1")" = "$LIGHT" ]; }
is_playing() { [ "$(background "$1")" = "$BASE" ] && ! plate_up "$1" && ! pause_up "$1"; }
is_pause() { [ "$(background "$1")" = "$LIGHT" ] && pause_up "$1"; }
is_washed_out() { [ "$(background "$1")" = "$LIGHT" ]; }

# Starts the game and waits for the first level's title banner; learns the washed-out
# colour 11 from it (LIGHT). BASE is learnt by dismiss_banner.
start_at_banner() {
  start_x
  start_game
  wait_for 20 "the first title banner" plate_up
  wait_still 5
  plate_up "$NOW" || fail "the first settled screen is not the title banner"
  LIGHT=$(background "$NOW")
  BASE=""
}

# Dismisses a title banner and waits until the level is shown in full colour.
dismiss_banner() {
  press space
  if [ -z "$BASE" ]; then
    wait_for 5 "the fade to full colour" fades_to_base
  fi
  wait_for 5 "the level in full colour" is_playing
}
fades_to_base() {
  local bg
  bg=$(background "$1")
  [ "$bg" != "$LIGHT" ] && ! plate_up "$1" && BASE=$bg
}

# Presses one direction key and waits until the board holds still again.
slide() {
  press "$1"
  wait_still 15 480x480+0+0
}

# The panel's level line: "Level N / 11" with the number's glyph at x 552 and the
# two glyphs of "11" at 584 and 592.
LEVEL_DIGIT=8x16+552+32
COURSE_TENS=8x16+584+32
COURSE_ONES=8x16+592+32

# Quits from the pause screen and checks the farewell and the exit status.
quit_and_check_farewell() {
  press Escape
  wait_for 5 "the pause screen" is_pause
  press Up Return   # "Quit playing", reached by wrapping upward
  wait_game 10
  [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Thanks for playing Brumo 2 by du Vorin." ] || fail "printed '$(cat "$WORK/stdout")'"
}
