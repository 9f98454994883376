#!/usr/bin/env bash
# The end of the built-in course in the real game. With no "score.hi", "Show past
# results" shows the list a first run starts with: "du Vorin" alone. Then the whole
# course is played; the credits scroll, the total is shown, the new time enters the
# list with the name typed, and the list shows it beside "du Vorin". The game is then
# left with "Quit" from the title menu (or, with the argument "close", by closing the
# window at the list), and "score.hi" holds the new row, as it did already while the
# list showed.
#   test_course_end.sh BUILD_DIR [quit|close]
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
LEAVE=${2:-quit}
NAME="brumo fan"
NAME_KEYS=(b r u m o space f a n)

# "score.hi" decoded, one row a line: the name, a tab, the time in seconds.
decoded_list() { decoded_hiscore "$WORK/score.hi"; }

# Whether the name column of row $2 (0 to 4) of the results screen in screenshot $1
# holds text in the highlight colour 18.
row_has_name() { colours_in "$1" 192x16+288+$((144 + 32 * $2)) | grep -qx "$HIGHLIGHT"; }
second_row_named() { row_has_name "$1" 1; }
in_full_colour() { [ "$(background "$1")" != "$LIGHT" ]; }

start_x
start_game
skip_intro
press Down Return
wait_for 5 "the results screen" not_menu
wait_still 5
cp "$NOW" "$WORK/first_list.ppm"
press space
wait_for 5 "the title menu after the results" is_menu
[ "$(marked_entry "$NOW")" = 1 ] || fail "the menu does not mark \"Show past results\" after it"

press Up Return
settle_at_banner "the first title banner"
start=$(date +%s)
play_course
echo "ok: the course played in $(( $(date +%s) - start )) s"

# The list a first run starts with: one row, the others blank.
row_has_name "$WORK/first_list.ppm" 0 || fail "the first list shows no name in its first row"
for row in 1 2 3 4; do
  row_has_name "$WORK/first_list.ppm" "$row" && fail "the first list shows a name in row $((row + 1))"
done
echo "ok: with no score.hi the results show the one row of the first list"

# The credits scroll under the picture in full colour, then the total is shown on the
# washed-out screen with the news of the Top 5.
press space
credits="60 320 519 144"
wait_for 10 "the credits" in_full_colour
a=$(hash_of $credits); sleep 0.5; b=$(hash_of $credits)
[ "$a" != "$b" ] || fail "the credits do not move"
end=$(( $(date +%s) + 40 ))
until [ "$(corner_colour)" = "$LIGHT" ]; do
  [ "$(date +%s)" -lt "$end" ] || fail "the credits did not end"
  sleep 0.2
done
wait_still 5
colours_in "$NOW" 440x16+100+200 | grep -qx "$HIGHLIGHT" || fail "no total shown"
colours_in "$NOW" 440x16+100+224 | grep -qx "$HIGHLIGHT" || fail "no news of the Top 5"
echo "ok: the credits scrolled, the total and the Top 5 are shown"

# The name, typed a key at a time.
press space
wait_still 5
colours_in "$NOW" 128x16+160+256 | grep -qx "$HIGHLIGHT" || fail "no name prompt"
press "${NAME_KEYS[@]}" Return
wait_for 5 "the new list" second_row_named
wait_still 5
row_has_name "$NOW" 0 || fail "the new list lost its first row"
for row in 2 3 4; do row_has_name "$NOW" "$row" && fail "the new list shows a name in row $((row + 1))"; done
echo "ok: the new list shows two names in its first two rows"

# "score.hi" holds the new row in its place: $1 tells when.
check_rows() {
  local rows line expected
  rows=$(decoded_list)
  line=$(echo "$rows" | grep "^$NAME	") || fail "$1: score.hi has no row of \"$NAME\": $rows"
  time=${line##*	}
  [ "$time" -lt 65534 ] || fail "$1: score.hi holds \"$NAME\" with the time $time"
  # The course as played here takes about as long as the first list's 249 s: a better
  # total stands above du Vorin, an equal one (the earlier stays higher) or a worse
  # one below.
  if [ "$time" -lt 249 ]; then expected="$NAME	$time|du Vorin	249|"; else expected="du Vorin	249|$NAME	$time|"; fi
  [ "$(echo "$rows" | sed -n '1,2p' | tr '\n' '|')" = "$expected" ] || fail "$1: score.hi rows 1 and 2: $rows"
  [ "$(echo "$rows" | sed -n '3,5p' | tr '\n' '|')" = "	65534|	65534|	65534|" ] || fail "$1: score.hi rows 3 to 5: $rows"
}
# Written as soon as the name was entered: a game killed now would keep it.
check_rows "while the new list shows"
echo "ok: score.hi holds \"$NAME\" in $time s while the new list shows"

if [ "$LEAVE" = close ]; then
  "$BUILD/brumo2_close_window" || fail "no window asks to be closed"
  wait_game 10
else
  press space
  wait_for 5 "the title menu after the ending" is_menu
  press Up Return   # "Quit", reached by wrapping upward from "Start the game"
  wait_game 10
fi
check_farewell
check_rows "after $LEAVE"
echo "ok: after $LEAVE, score.hi holds \"$NAME\" in $time s in its place beside du Vorin's 249 s"

# The course run behind the new row is kept beside "score.hi" and holds.
row=2
[ "$time" -lt 249 ] && row=1
OUT=$("$BUILD/brumo2-level" verify "$WORK/score-$row.run") || fail "the course run behind the new row: $OUT"
echo "$OUT" | grep -q "^$WORK/score-$row.run: course run (built-in) of $NAME, 11 levels, .*: holds$" \
  || fail "verify said: $OUT"
echo "ok: the course run behind the new row is kept beside score.hi and holds"
