#!/usr/bin/env bash
# Practice, opened with P from the title menu: the list shows level 1 with its kept best
# run and level 2 after it; level 1 chosen from the list plays with "Practice" on the
# panel; after a move, U brings back the whole screen pixel for pixel; H shows an arrow
# next to Brumo, and following the arrows finishes the level in its 8 fewest moves; an
# own level's dead end is told on the panel and taken away by undo. Nothing of it
# writes a file: every file of the folder is the same byte for byte throughout.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

HERE=$(cd "$(dirname "$0")" && pwd)
# A level kept as finished, so that level 2 is open too; and an own level with a dead
# end: south, Brumo slides through a red pipe onto a red switch, which turns the pipe
# across the way back (the key and the gate lie east). Level file bytes: the title, a
# zero byte, 400 cells as tile code + 95 ('_' empty ground, '`' tree, 'b' key, 'c' gate,
# 'e' red switch, 'h' red pipe north-south), the start facing south as 127.
cp "$HERE/../runs/level-01-played.run" "$WORK/level-01.run"
{
  printf 'Pocket\0'
  for y in $(seq 0 19); do
    for x in $(seq 0 19); do
      case "$x,$y" in
        0,0) printf '\177' ;; 3,0) printf b ;; 4,0 | 1,2 | 0,3) printf '`' ;; 0,1) printf h ;; 3,1) printf c ;;
        0,2) printf e ;; *) printf _ ;;
      esac
    done
  done
} >"$WORK/pocket.bru"
mkdir -p "$XDG_CONFIG_HOME"

# Every file of the game's folder and its settings folder with its checksum; the
# test's own files (screenshots, these lists, the nap pipe, the display's name, the
# game's output) left out.
folder_files() {
  (cd "$WORK" && find . -type f ! -name '*.ppm' ! -name 'files.*' ! -name '.display' ! -name stdout ! -name stderr \
    -print0 | sort -z | xargs -0 md5sum)
}
files_unchanged() {
  folder_files >"$WORK/files.now"
  diff "$WORK/files.before" "$WORK/files.now" >/dev/null || fail "practice changed the folder: $(diff "$WORK/files.before" "$WORK/files.now")"
}

# The list: the menu's background, its heading "Practice" centred at the top, and no
# board at the top left.
list_up() {
  [ "$(background "$1")" = "$MENU_BG" ] && [ -z "$(fill_colour "$1" 64x16+288+24)" ] \
    && [ "$(fill_colour "$1" 32x32+8+8)" = "$MENU_BG" ]
}
# Row $2 of the list (from 0) in screenshot $1: its best moves' column holds ink.
has_best() { [ -z "$(fill_colour "$1" 32x16+472+$((80 + 16 * $2)))" ]; }
row_drawn() { [ -z "$(fill_colour "$1" 88x16+80+$((80 + 16 * $2)))" ]; }
# The colour of row $2's first column: the accent on the marked row.
row_colour() { colours_in "$1" 88x16+80+$((80 + 16 * $2)) | grep -vx "$MENU_BG"; }
row_marked() { [ "$(row_colour "$2" "$1")" = "$ACCENT" ]; }

start_x
run_at_noon
start_game
skip_intro
folder_files >"$WORK/files.before"
MENU_BG=$(background "$NOW")
learn_key_wait
key_wait
press p
wait_for 10 "the practice list" list_up
wait_still 5
# Level 1, level 2 and the own level; level 3 is not open yet.
row_drawn "$NOW" 0 && row_drawn "$NOW" 1 && row_drawn "$NOW" 2 || fail "the list lacks level 1, level 2 or the own level"
row_drawn "$NOW" 3 && fail "the list has a fourth row"
has_best "$NOW" 0 || fail "level 1's kept best run is not shown"
has_best "$NOW" 1 && fail "level 2 shows a best run that is not kept"
ACCENT=$(row_colour "$NOW" 0)
[ "$ACCENT" != "$(row_colour "$NOW" 1)" ] || fail "the first row is not marked"
echo "ok: P opens the list: level 1 with its kept best run, level 2 open after it, the own level"

key_wait
press Return
settle_at_banner "level 1's title banner from the list"
dismiss_banner
[ -z "$(fill_colour "$NOW" 64x16+504+216)" ] || fail "the panel does not say Practice"
wait_still 5
cp "$NOW" "$WORK/start.ppm"
echo "ok: level 1 practised, the panel says so"

slide Right
same_region "$WORK/start.ppm" "$NOW" 480x480+0+0 && fail "the move changed nothing"
at_start() { same_region "$WORK/start.ppm" "$1" 640x480+0+0; }
press_in_play u eval 'shot "$NOW" && at_start "$NOW"'
wait_still 5
at_start "$NOW" || fail "after U the screen differs from the start"
echo "ok: U brings back the board and the panel pixel for pixel"

# The arrow: where the screen differs from the rest before H, on the board. Its base is
# one line of ink across the side it points away from.
ARROW=""
arrow_shown() { ARROW=$("$REGION" "$WORK/rest.ppm" differ "$1" 480x480+0+0); }
arrow_key() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$ARROW"
  if [ -n "$(fill_colour "$NOW" 1x${h}+${x}+${y})" ]; then echo Right
  elif [ -n "$(fill_colour "$NOW" 1x${h}+$((x + w - 1))+${y})" ]; then echo Left
  elif [ -n "$(fill_colour "$NOW" ${w}x1+${x}+$((y + h - 1)))" ]; then echo Up
  elif [ -n "$(fill_colour "$NOW" ${w}x1+${x}+${y})" ]; then echo Down
  else fail "the arrow $ARROW points nowhere"; fi
}
moves=0
while :; do
  cp "$NOW" "$WORK/rest.ppm"
  press_in_play h eval 'shot "$NOW" && arrow_shown "$NOW"'
  wait_still 5
  arrow_shown "$NOW" || fail "the arrow went before a move"
  [ -z "$(fill_colour "$NOW" 96x16+504+248)" ] || fail "no moves left on the panel with the arrow"
  key=$(arrow_key)
  moves=$((moves + 1))
  [ "$moves" -le 8 ] || fail "the hints took more than the 8 fewest moves"
  move_hero "$key"
  wait_for 15 "the move to end" eval 'still 480x480+0+0 || level_end_shown "$NOW"'
  level_end_shown "$NOW" && break
  is_playing "$NOW" || fail "the level ended or paused after hint $moves"
done
[ "$moves" = 8 ] || fail "the hints finished the level in $moves moves"
files_unchanged
echo "ok: H shows the next move, and the hints finish level 1 in its 8 fewest moves"

press space
wait_for 10 "the list after the level" list_up
files_unchanged
echo "ok: the list again, and every file of the folder as it was"

# The own level, the last row.
key_wait
press End
wait_for 5 "the last row marked" row_marked 2
key_wait
press Return
settle_at_banner "the own level's title banner"
dismiss_banner
wait_still 5
dead_end_shown() { [ -z "$(fill_colour "$1" 128x16+504+280)" ]; }
dead_end_shown "$NOW" && fail "a dead end is told at the start"
cp "$NOW" "$WORK/pocket.ppm"
move_hero Down
wait_for 5 "the dead end told on the panel" dead_end_shown
echo "ok: the move into the pocket is told as a dead end"
press_in_play u eval 'shot "$NOW" && ! dead_end_shown "$NOW"'
wait_still 5
same_region "$WORK/pocket.ppm" "$NOW" 640x480+0+0 || fail "after U the screen differs from the own level's start"
echo "ok: undo takes the word away"

pause_play
press Up Return   # "Quit playing"
wait_for 10 "the list after quitting" list_up
files_unchanged
key_wait
press Escape
wait_for 10 "the title menu after the list" is_menu
files_unchanged
leave_menu_and_check_farewell
echo "ok: Esc leaves the list for the menu, nothing written"
