# Helpers of the play tests: screen states recognised in screenshots. Source after
# lib.sh. The palette of the screen is not known here, so states are told apart by
# comparing pixels of one screenshot with each other: the empty corner of the status
# panel at (630, 470) always shows the background colour 11.
NOW="$WORK/now.ppm"

# Regions are given as WxH+X+Y.
# True when region $3 is the same in screenshots $1 and $2.
same_region() { "$REGION" "$1" same "$2" "$3"; }

# True when regions $2 and $3 of screenshot $1 look the same (same size).
same_within() { "$REGION" "$1" within "$2" "$3"; }

# The colours in region $2 of screenshot $1, one "r g b" a line.
colours_in() { "$REGION" "$1" colours "$2"; }

# The colour of a pixel as "r g b".
px() { colours_in "$1" "1x1+$2+$3"; }

# The one colour that fills region $2 of screenshot $1, or nothing if it has several.
fill_colour() {
  local colours
  colours=$(colours_in "$1" "$2") && [ -n "$colours" ] && [[ $colours != *$'\n'* ]] && echo "$colours"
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
  shot "$WORK/still1.ppm" && nap 0.08 && shot "$WORK/still2.ppm" || return 1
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
    nap 0.05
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

# Waits until the game's window is up and its keyboard is listening.
wait_window() {
  local i
  for i in $(seq 200); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window came up: $(cat "$WORK/stdout" "$WORK/stderr" 2>/dev/null)"
    shot "$NOW" && { sleep 0.2; return 0; }
    sleep 0.05
  done
  fail "no game window after 10 s"
}

# Skips the intro: the 2 of the main row, held until the title menu is up.
skip_intro() {
  wait_window
  hold_to_menu
}
# The marks are drawn last, just before the menu waits for a key.
menu_marked() { is_menu "$1" && [ "$(marked_entry "$1")" != -1 ]; }

# Holds 2 through the intro (a key held skips it) until the title menu comes up with
# its entries marked; to_menu also waits until it holds still.
hold_to_menu() {
  xdotool keydown 2
  wait_for 10 "the title menu" is_menu
  xdotool keyup 2
  wait_for 5 "the title menu, its entries marked" menu_marked
}
to_menu() {
  hold_to_menu
  wait_still 5
}

# The screenshot $1 of a screen of $2 x $3 is black outside the picture at $4 (WxH+X+Y).
black_around() {
  local width=$2 height=$3 w=${4%%x*} rest=${4#*x}
  local h=${rest%%+*} x=${rest#*+}
  local y=${x#*+}
  x=${x%%+*}
  local area
  for area in "${width}x${y}+0+0" "${width}x$((height - y - h))+0+$((y + h))" "${x}x${height}+0+0" \
              "$((width - x - w))x${height}+$((x + w))+0"; do
    case $area in 0x*|*x0+*) continue ;; esac
    [ "$(fill_colour "$1" "$area")" = "0 0 0" ] || fail "the screen around the picture is not black at $area"
  done
}

# Starts the game, skips the intro and chooses "Start the game" (marked when the menu
# first comes up); waits for the first level's title banner and learns the
# washed-out colour 11 from it (LIGHT). BASE is learnt by dismiss_banner.
start_at_banner() {
  start_x
  start_game
  skip_intro
  [ "$(marked_entry "$NOW")" = 0 ] || fail "the menu comes up with entry $(marked_entry "$NOW") marked"
  press Return
  settle_at_banner "the first title banner"
}

# Waits for a title banner ($1 names it) to settle and learns the washed-out colour 11
# from it (LIGHT); BASE is learnt by dismiss_banner.
settle_at_banner() {
  wait_for 20 "$1" plate_up
  wait_still 5
  plate_up "$NOW" || fail "the settled screen is not $1"
  LIGHT=$(background "$NOW")
  BASE=""
  learn_key_wait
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

# " You made it! " centred on x 240 at y 224: its blanks at both ends show the
# background, the letters between them do not.
level_end_shown() {
  is_washed_out "$1" && [ "$(fill_colour "$1" 8x16+184+224)" = "$LIGHT" ] \
    && [ "$(fill_colour "$1" 8x16+288+224)" = "$LIGHT" ] && [ -z "$(fill_colour "$1" 96x16+192+224)" ]
}

# Presses key $1 once play waits for a key (before, the play loop may not be reading
# keys yet), and waits until the command in the other arguments holds: the press seen
# taken. Play reads its keys' state, and on a busy machine a press and its release can
# reach the game together, after the pass that would have read the key: when the
# command still fails and the game sleeps in its wait again, the press was lost and is
# pressed again, three times at most. PRESS names another way to press (the gamepad's).
press_in_play() {
  local key=$1 n end
  shift
  watch_for 10 "play waiting for a key" in_key_wait
  for n in 1 2 3; do
    "${PRESS:-press}" "$key"
    end=$(( $(date +%s) + 15 ))
    until "$@"; do
      kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after $key"
      [ "$(date +%s)" -lt "$end" ] || fail "nothing came of $key in play within 15 s ($*)"
      if [ "$SHOWS_WAIT" = 1 ] && in_key_wait && nap 0.2 && ! "$@" && in_key_wait; then
        echo "note: $key was not taken in play; pressed again"
        continue 2
      fi
      nap 0.02
    done
    return
  done
  fail "$key was not taken in play in three presses ($*)"
}

# Presses direction key $1 in play, which moves the hero, and waits until the board
# has changed: BEFORE_MOVE holds the board before.
BEFORE_MOVE="$WORK/before_move.ppm"
board_changed() { shot "$NOW" && ! same_region "$BEFORE_MOVE" "$NOW" 480x480+0+0; }
move_hero() {
  watch_for 10 "play waiting for a key" in_key_wait
  shot "$BEFORE_MOVE" || fail "no screenshot before $1"
  press_in_play "$1" board_changed
}

# Presses one direction key in play and waits until the board holds still again.
slide() {
  move_hero "$1"
  wait_still 15 480x480+0+0
}

# Slides with each key given, one after the other; the level is still played after each.
slides() {
  local n=0
  for key in "$@"; do
    n=$((n + 1))
    slide "$key"
    is_playing "$NOW" || fail "the level ended or paused after move $n"
  done
}

# Esc in play, and the pause screen that it opens over the washed-out board.
washed_out_corner() { [ "$(corner_colour)" != "$BASE" ]; }
pause_play() {
  press_in_play Escape washed_out_corner
  wait_for 5 "the pause screen" is_pause
}

# The panel's level line: "Level N / 11" with the number's glyph at x 552 and the
# two glyphs of "11" at 584 and 592.
LEVEL_DIGIT=8x16+552+32
COURSE_TENS=8x16+584+32
COURSE_ONES=8x16+592+32

# Quits from the pause screen back to the title menu, which still marks "Start the
# game"; Esc there ends the game: checks the farewell and the exit status.
quit_and_check_farewell() {
  pause_play
  press Up Return   # "Quit playing", reached by wrapping upward
  wait_for 10 "the title menu after the game" is_menu
  [ "$(marked_entry "$NOW")" = 0 ] || fail "after the game the menu marks entry $(marked_entry "$NOW")"
  leave_menu_and_check_farewell
}

# Esc in the title menu ends the game with the farewell line and exit status 0.
leave_menu_and_check_farewell() {
  press Escape
  wait_game 10
  check_farewell
}
check_farewell() {
  [ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
  [ "$(cat "$WORK/stdout")" = "Thanks for playing Brumo 2 by du Vorin." ] || fail "printed '$(cat "$WORK/stdout")'"
}

# The title menu. Its stem, the vertical line at x 244 from y 312 to 448, is all in
# the text colour (learnt here as INK), which is not the background.
is_menu() {
  local stem bg
  stem=$(fill_colour "$1" 1x137+244+312) || return 1
  bg=$(background "$1")
  [ -n "$stem" ] && [ "$stem" != "$bg" ] && INK=$stem
}
not_menu() { ! is_menu "$1"; }

# The open-file prompt is washed out and has no menu: the stem's place is background.
# MENU_BG is the menu's background, taken from a screenshot of the menu beforehand.
is_open_prompt() {
  local bg
  bg=$(background "$1")
  [ "$bg" != "$MENU_BG" ] && [ "$(fill_colour "$1" 1x137+244+312)" = "$bg" ]
}

# The entries: text and y of each; the text starts at x 260, 8 pixels a character.
MENU_TEXT=("Start the game" "Show past results" "Edit your own levels" "Play your own levels" "Quit")
entry_y() { echo $((325 + 24 * $1)); }

# The entry marked in screenshot $1: the rows just above and below it are drawn in INK
# from x 252 to 420, the other mark rows are background there. -1 for anything else.
marked_entry() {
  local bg row colour lit=() e
  bg=$(background "$1")
  for row in 0 1 2 3 4 5; do
    colour=$(fill_colour "$1" 169x1+252+$((320 + 24 * row)))
    if [ "$colour" = "$INK" ]; then lit+=(1); elif [ "$colour" = "$bg" ]; then lit+=(0); else echo -1; return; fi
  done
  for e in 0 1 2 3 4; do
    local only=1
    for row in 0 1 2 3 4 5; do
      if [ "$row" -eq "$e" ] || [ "$row" -eq $((e + 1)) ]; then [ "${lit[$row]}" = 1 ] || only=0
      else [ "${lit[$row]}" = 0 ] || only=0; fi
    done
    [ "$only" = 1 ] && { echo "$e"; return; }
  done
  echo -1
}
# Whether entry $1 is the one marked in screenshot $2.
entry_is() { [ "$(marked_entry "$2")" = "$1" ]; }

# Checks the menu's texts and marks in screenshot $1 with entry $2 marked: each
# entry's text is as long as it should be (its last character cell holds ink, the
# rest of the row to x 440 is background), drawn in one colour on the background:
# INK for the entries, another colour (the accent) for the marked one.
check_menu() {
  local shot=$1 marked=$2 bg e n y colours
  bg=$(background "$shot")
  [ "$(marked_entry "$shot")" = "$marked" ] || fail "the marks show entry $(marked_entry "$shot"), not $marked"
  for e in 0 1 2 3 4; do
    n=${#MENU_TEXT[$e]}
    y=$(entry_y "$e")
    [ "$(fill_colour "$shot" $((440 - 260 - 8 * n))x16+$((260 + 8 * n))+$y)" = "$bg" ] \
      || fail "something stands right of '${MENU_TEXT[$e]}'"
    [ "$(fill_colour "$shot" 8x16+$((260 + 8 * (n - 1)))+$y)" != "$bg" ] || fail "'${MENU_TEXT[$e]}' is cut short"
    colours=$(colours_in "$shot" $((8 * n))x16+260+$y | grep -vx "$bg")
    [ "$(echo "$colours" | wc -l)" -eq 1 ] || fail "'${MENU_TEXT[$e]}' is not drawn in one colour"
    if [ "$e" -eq "$marked" ]; then
      [ "$colours" != "$INK" ] || fail "the marked entry '${MENU_TEXT[$e]}' is not highlighted"
    else
      [ "$colours" = "$INK" ] || fail "'${MENU_TEXT[$e]}' is highlighted but not marked"
    fi
  done
}

# The game asleep in its wait for a key: a key that came before that wait began would
# be dropped by it (the menus and the editor empty the keyboard buffer first).
key_wait() { watch_for 10 "the game's wait for a key" in_key_wait; }
# Moves the title menu's mark with key $1 to entry $2, once the menu waits for the key.
mark_entry() {
  key_wait
  press "$1"
  wait_for 10 "entry $2 of the title menu marked" entry_is "$2"
}

# From the title menu as it first comes up: "Play your own levels", the name $1 typed
# in its prompt and Enter.
play_own() {
  MENU_BG=$(background "$NOW")
  learn_key_wait
  mark_entry Up 4
  mark_entry Up 3
  key_wait
  press Return
  wait_for 5 "the open-file prompt" is_open_prompt
  xdotool type --delay 120 "$1"
  press Return
}

# A best-times file ("score.hi" or a course's) decoded, one row a line: the name, a
# tab, the time in seconds.
decoded_hiscore() {
  od -An -v -tu1 "$1" | tr -s ' ' '\n' | grep -v '^$' | awk '
    BEGIN { off[0] = 92; off[1] = 168; off[2] = 52; off[3] = 224; part = 0; name = "" }
    { v = ($1 - off[$1 % 4] + 256) % 256
      if (part == 0) { if (v == 0) part = 1; else name = name sprintf("%c", v) }
      else if (part == 1) { high = v; part = 2 }
      else { printf "%s\t%d\n", name, high * 256 + v; name = ""; part = 0 } }'
}

# Writes the level $WORK/$1.bru titled $2: its title, a zero byte and 400 map bytes;
# the hero starts in column 5 on row $4 (default 5) facing south, with a gate on row
# $3 (default 4) of his column that stands open at once (no keys), so Up finishes it.
write_level() {
  local gate=${3:-4} hero=${4:-5}
  {
    printf '%s\0' "$2"
    for row in $(seq 0 19); do
      for col in $(seq 0 19); do
        case "$row,$col" in
          "$gate,5") printf 'c' ;; "$hero,4") printf '`' ;; "$hero,5") printf '\177' ;; *) printf '_' ;;
        esac
      done
    done
  } >"$WORK/$1.bru"
}
