# Plays the built-in course in the real game, level after level, with the moves that
# brumo2_course_plan prints (taps, keys held through spinpipes, and the last move
# held until the level ends). Source after lib.sh and play_lib.sh.
PLAN="$WORK/plan.txt"
"$BUILD/tests/brumo2_course_plan" >"$PLAN" || fail "the course plan does not hold"

# True when the board shows the same pixels twice, 50 ms apart: nothing slides.
board_still() {
  local a b
  a=$(hash_of 0 0 480 480) && nap 0.05 && b=$(hash_of 0 0 480 480) && [ "$a" = "$b" ]
}

xkey() { case $1 in N) echo Up ;; W) echo Left ;; E) echo Right ;; S) echo Down ;; esac; }

# Taps or holds (HOW) the key of DIR until the hero rests on cell (X, Y): the cell
# shows something new and the board is still (a held key goes up then), and the game
# sleeps in its wait, which a slide wakes every frame: a game held up by a busy machine
# is not taken for one at rest. (A held key's repeats wake the game too, hence up
# first.) A tap goes through press_in_play, which taps again when a busy machine lost it.
cell_differs() { [ "$(hash_of $1)" != "$2" ]; }
move_to_rest() {
  local how=$1 key cell base end held=""
  key=$(xkey "$2")
  cell="$(( $3 * 24 )) $(( $4 * 24 )) 24 24"
  watch_for 10 "play waiting for a key" in_key_wait
  base=$(hash_of $cell)
  if [ "$how" = TAP ]; then
    press_in_play "$key" cell_differs "$cell" "$base"
  else
    xdotool keydown "$key"
    held=$key
  fi
  end=$(( $(date +%s) + 30 ))
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || { [ -n "$held" ] && xdotool keyup "$held"; fail "the game ended during a move"; }
    if [ "$(date +%s)" -ge "$end" ]; then
      [ -n "$held" ] && xdotool keyup "$held"
      fail "the hero did not come to rest on ($3, $4) ($how $2): $(move_state "$cell" "$base")"
    fi
    if cell_differs "$cell" "$base" && board_still; then
      [ -n "$held" ] && { xdotool keyup "$held"; held=""; }
      in_key_wait && break
    fi
    nap 0.02
  done
}

# What a move that did not end left: for its failure.
move_state() {
  local changed=no still=no asleep=no
  cell_differs "$1" "$2" && changed=yes
  board_still && still=yes
  in_key_wait && asleep=yes
  echo "the cell changed: $changed, the board still: $still, the game asleep in its wait: $asleep"
}

# Holds DIR until the level ends and the screen starts to fade; the key goes up at
# once, before the keyboard's auto-repeat could dismiss the level-end banner. Then
# waits for the washed-out palette.
hold_until_finished() {
  local key end
  key=$(xkey "$1")
  end=$(( $(date +%s) + 30 ))
  xdotool keydown "$key"
  while [ "$(corner_colour)" = "$BASE" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || { xdotool keyup "$key"; fail "the game ended during the last move"; }
    [ "$(date +%s)" -lt "$end" ] || { xdotool keyup "$key"; fail "the level did not end"; }
    nap 0.01
  done
  xdotool keyup "$key"
  until [ "$(corner_colour)" = "$LIGHT" ]; do
    [ "$(date +%s)" -lt "$end" ] || fail "the screen did not fade after the level"
    nap 0.05
  done
}

# Plays level N from its banner (already dismissed, the level in full colour) to the
# level-end banner.
play_level() {
  local how dir x y
  while read -r how dir x y; do
    if [ "$how" = FINISH ]; then
      hold_until_finished "$dir"
    else
      move_to_rest "$how" "$dir" "$x" "$y"
    fi
  done < <(awk -v n="$1" '$1 == "LEVEL" {on = ($2 == n); next} on' "$PLAN")
}

# Plays the whole course from the first level's title banner; returns at the last
# level's " You made it! ", before the key that ends it. The first level-end banner
# shows the highlight colour 18 (HIGHLIGHT): the one colour of its text.
play_course() {
  local level
  for level in $(seq 1 11); do
    wait_for 20 "the title banner of level $level" is_banner
    dismiss_banner
    play_level "$level"
    echo "ok: level $level finished"
    wait_still 10
    if [ "$level" -eq 1 ]; then
      HIGHLIGHT=$(colours_in "$NOW" 112x16+184+224 | grep -vx "$LIGHT")
      [ "$(echo "$HIGHLIGHT" | wc -l)" -eq 1 ] || fail "the level-end banner is not one colour on the background"
    fi
    [ "$level" -eq 11 ] && break
    press space
  done
}
