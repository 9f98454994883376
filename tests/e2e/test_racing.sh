#!/usr/bin/env bash
# Racing the clock on an own course of three small levels, played twice. The first
# time no split shows at a level's end (no run is kept yet), and the run behind the
# new best time is kept (trio-1.run) and holds; the second time each level's end shows
# the course's time against that run under " You made it! ", and the second run is
# kept beside the first. Then the ghost: Brumo only turned at the first level's
# start, its best run's Brumo goes up the column ahead with the ghost on (F9, kept in
# the settings), and nothing moves there with it off.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# The hero slides from row 18 to the gate on row 1: some seconds a level.
write_level one "The first" 1 18
write_level two "The second" 1 18
write_level three "The third" 1 18
printf 'Three small ones\none\ntwo\nthree\n' >"$WORK/trio.brc"

SPLIT=160x16+160+248  # under the banner, where the split stands

# Plays the course once from the title menu; $1 says which time, $2 the name typed
# for its best time. Each level's end is kept as $WORK/end$1-$k.ppm.
# From the menu that came back with "Play your own levels" marked: trio opened.
open_trio() {
  entry_is 3 "$NOW" || fail "the menu came back with entry $(marked_entry "$NOW") marked"
  key_wait
  press Return
  wait_for 5 "the open-file prompt" is_open_prompt
  xdotool type --delay 120 trio
  press Return
}

play_trio() {
  if [ "$1" = 1 ]; then
    play_own trio
  else
    open_trio
  fi
  for k in 1 2 3; do
    settle_at_banner "the title banner of level $k ($1 time)"
    dismiss_banner
    move_hero Up
    wait_for 10 "the level-end banner of level $k ($1 time)" level_end_shown
    wait_still 5
    HIGHLIGHT=$(colours_in "$NOW" 112x16+184+224 | grep -vx "$LIGHT")
    cp "$NOW" "$WORK/end$1-$k.ppm"
    press space
  done
  top5_shown() { is_washed_out "$1" && colours_in "$1" 440x16+100+224 | grep -qx "$HIGHLIGHT"; }
  wait_for 10 "the news of the Top 5 ($1 time)" top5_shown
  wait_still 5
  press Right
  wait_still 5
  xdotool type --delay 120 "$2"
  press Return
  wait_for 10 "the course's best times ($1 time)" is_washed_out
  wait_still 5
  press space
  wait_for 10 "the title menu after the course ($1 time)" is_menu
  wait_still 5
}

start_x
start_game
skip_intro
play_trio 1 First
for k in 1 2 3; do
  colours_in "$WORK/end1-$k.ppm" "$SPLIT" | grep -qx "$HIGHLIGHT" && fail "level $k shows a split with no run kept"
done
echo "ok: no split shows before a run is kept"
[ -f "$WORK/trio-1.run" ] || fail "no run kept behind the first row (trio-1.run)"
grep -q "^course: trio.brc$" "$WORK/trio-1.run" || fail "trio-1.run names no course: $(head -5 "$WORK/trio-1.run")"
grep -q "^player: First$" "$WORK/trio-1.run" || fail "trio-1.run is not First's"
(cd "$WORK" && "$BUILD/brumo2-level" verify trio-1.run) >"$WORK/verify1.txt" || fail "trio-1.run does not hold: $(cat "$WORK/verify1.txt")"
echo "ok: the run behind the first row is kept and holds: $(head -1 "$WORK/verify1.txt")"

play_trio 2 Second
for k in 1 2 3; do
  colours_in "$WORK/end2-$k.ppm" "$SPLIT" | grep -qx "$HIGHLIGHT" || fail "level $k shows no split against the kept run"
  same_region "$WORK/end1-$k.ppm" "$WORK/end2-$k.ppm" 480x16+0+224 || fail "level $k: the banner's line differs"
done
echo "ok: the second time each level's end shows a split"
decoded_hiscore "$WORK/trio.brc.hi" >"$WORK/rows.txt"
[ "$(cut -f1 "$WORK/rows.txt" | head -2 | sort | tr '\n' ' ')" = "First Second " ] || fail "trio.brc.hi: $(cat "$WORK/rows.txt")"
for row in 1 2; do
  player=$(sed -n "${row}p" "$WORK/rows.txt" | cut -f1)
  grep -q "^player: $player$" "$WORK/trio-$row.run" || fail "trio-$row.run is not $player's, the row's"
done
(cd "$WORK" && "$BUILD/brumo2-level" verify trio-1.run trio-2.run) >"$WORK/verify2.txt" || fail "the runs do not hold: $(cat "$WORK/verify2.txt")"
grep -q "^trio-2.run: course run (trio.brc) of .*: holds$" "$WORK/verify2.txt" || fail "verify: $(cat "$WORK/verify2.txt")"
echo "ok: both rows keep their runs, and verify holds them: $(tail -1 "$WORK/verify2.txt")"

# The first level once more: Left only turns Brumo toward the wall, which starts his
# clock; with the ghost on, the best run's Brumo slides up the column above him
# (cells 1 to 17 of column 5) and is gone at the gate; off, nothing moves there.
COLUMN=24x408+120+24
column_moved() { shot "$NOW" && ! same_region "$WORK/turn.ppm" "$NOW" "$COLUMN"; }
turn_at_start() {
  open_trio
  settle_at_banner "the title banner ($1)"
  dismiss_banner
  shot "$WORK/turn.ppm"
  press_in_play Left board_changed_from_turn
}
board_changed_from_turn() { shot "$NOW" && ! same_region "$WORK/turn.ppm" "$NOW" 24x24+120+432; }
quit_to_menu() {
  pause_play
  press Up Return
  wait_for 10 "the title menu after quitting" is_menu
  wait_still 5
}

turn_at_start "the ghost off"
wait_still 5
same_region "$WORK/turn.ppm" "$NOW" "$COLUMN" || fail "with the ghost off something moved up the column"
quit_to_menu
echo "ok: with the ghost off nothing of it is drawn"

key_wait
press F9
turn_at_start "the ghost on"
wait_for 10 "the ghost going up the column" column_moved
quit_to_menu
grep -q "^ghost = yes$" "$WORK/config/brumo2/settings.cfg" || fail "the settings do not keep the ghost: $(cat "$WORK/config/brumo2/settings.cfg" 2>&1)"
echo "ok: with the ghost on (F9, kept in the settings) its Brumo goes up the column"

leave_menu_and_check_farewell
echo "PASS"
