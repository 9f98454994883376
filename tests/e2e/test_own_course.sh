#!/usr/bin/env bash
# A course of the player's own: three small levels and a course file written here are
# played from "Play your own levels" to the course's end. The panel counts "Level k / 3",
# the ending shows the total without the credits, the name typed enters the course's
# own best times (trio.brc.hi), and "score.hi" keeps the built-in course's first list.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)

write_level one "The first"
write_level two "The second"
write_level three "The third"
printf 'Three small ones\n# a course written by the test\none\ntwo 1\n\nthree\n' >"$WORK/trio.brc"
"$BUILD/brumo2-level" course "$WORK/trio.brc" >"$WORK/check.txt" || true
grep -q "^3 levels" "$WORK/check.txt" || fail "the level tool cannot read the course: $(cat "$WORK/check.txt")"

start_x
start_game
skip_intro
play_own trio

# "Level k / 3": the glyphs of "Level " and " / 3" stay, the number changes.
for k in 1 2 3; do
  settle_at_banner "the title banner of level $k"
  dismiss_banner
  cp "$NOW" "$WORK/level$k.ppm"
  [ "$(fill_colour "$NOW" 40x16+592+32)" = "$BASE" ] || fail "level $k: the panel's first line is longer than \"Level $k / 3\""
  if [ "$k" -gt 1 ]; then
    same_region "$WORK/level1.ppm" "$NOW" 48x16+504+32 || fail "level $k: the panel does not say \"Level\""
    same_region "$WORK/level1.ppm" "$NOW" 32x16+560+32 || fail "level $k: the panel does not count \"/ 3\""
    same_region "$WORK/level$((k - 1)).ppm" "$NOW" 8x16+552+32 && fail "level $k: the panel shows the number of level $((k - 1))"
  fi
  move_hero Up
  wait_for 10 "the level-end banner of level $k" level_end_shown
  wait_still 5
  # The banner's text is in the highlight colour 18, the total's colour too.
  HIGHLIGHT=$(colours_in "$NOW" 112x16+184+224 | grep -vx "$LIGHT")
  [ "$(echo "$HIGHLIGHT" | wc -l)" -eq 1 ] || fail "the level-end banner is not one colour on the background"
  press space
done
echo "ok: three levels played, the panel counting Level 1 / 3 to Level 3 / 3"

# No credits: the washed-out total and the news of the Top 5 come at once.
top5_shown() { is_washed_out "$1" && colours_in "$1" 440x16+100+224 | grep -qx "$HIGHLIGHT"; }
wait_for 10 "the total and the news of the Top 5" top5_shown
wait_still 5
colours_in "$NOW" 440x16+100+200 | grep -qx "$HIGHLIGHT" || fail "no total shown"
# The credits' window under the picture was never drawn on: the background alone.
[ "$(fill_colour "$NOW" 500x100+70+340)" = "$LIGHT" ] || fail "the credits' window is not empty"
echo "ok: the total is shown without the credits"

# On a loaded machine a key pressed by hand here can stay down past the keyboard's
# repeat delay, and the name prompt takes every key it gets as typed: Right (which
# types nothing) dismisses the news, and the name goes in as xdotool types it, each
# key up at once.
press Right
wait_still 5
xdotool type --delay 120 Tester
press Return
named() { [ -s "$WORK/trio.brc.hi" ] && decoded_hiscore "$WORK/trio.brc.hi" | head -1 | grep -q "^Tester	"; }
end=$(( $(date +%s) + 10 ))
until named; do
  [ "$(date +%s)" -lt "$end" ] || fail "trio.brc.hi holds no row of Tester: $(decoded_hiscore "$WORK/trio.brc.hi" 2>&1)"
  nap 0.1
done
rows=$(decoded_hiscore "$WORK/trio.brc.hi")
[ "$(echo "$rows" | sed -n '2,5p' | tr '\n' '|')" = "	65534|	65534|	65534|	65534|" ] || fail "trio.brc.hi: $rows"
echo "ok: the course's own best times hold Tester in $(echo "$rows" | head -1 | cut -f2) s"

press space
wait_for 10 "the title menu after the course" is_menu
leave_menu_and_check_farewell
cmp -s "$WORK/score.hi" "$SOURCE/tests/fuzz/corpus/hiscore/default.hi" || fail "score.hi is not the first list"
echo "ok: score.hi still holds the built-in course's first list"
echo "PASS"
