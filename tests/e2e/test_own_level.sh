#!/usr/bin/env bash
# "Play your own levels": a small level file written here is typed into the prompt,
# played to its end, and the menu comes back with the entry still marked; a name with
# no file behind it shows the name and "Couldn't open file." over the prompt, and the
# next key brings the menu back.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# tiny.bru: the title "Tiny", a zero byte and 400 map bytes of tile code + 95; the
# hero starts at (5, 5) facing south (127 = 124 + south) with a tree west of him and
# a gate north of him that stands open at once, as the board holds no keys.
{
  printf 'Tiny\0'
  for row in $(seq 0 19); do
    for col in $(seq 0 19); do
      case "$row,$col" in
        4,5) printf 'c' ;;     # closed gate, code 4
        5,4) printf '`' ;;     # tree, code 1
        5,5) printf '\177' ;;  # the start
        *) printf '_' ;;       # empty ground, code 0
      esac
    done
  done
} >"$WORK/tiny.bru"
[ "$(stat -c %s "$WORK/tiny.bru")" -eq 405 ] || fail "tiny.bru is not 405 bytes"
"$BUILD/brumo2-level" info "$WORK/tiny.bru" | grep -qx "start: 5 5 south" || fail "the level tool cannot read tiny.bru"

# Chooses "Play your own levels" (marked) and waits for the prompt; keeps a
# screenshot of it in prompt.ppm.
open_prompt() {
  press Return
  wait_for 5 "the open-file prompt" is_open_prompt
  wait_still 5
  cp "$NOW" "$WORK/prompt.ppm"
}

start_x
start_game
skip_intro
MENU_BG=$(background "$NOW")
press Up Up
wait_for 5 "Play your own levels marked" entry_is 3

open_prompt
xdotool type --delay 120 tiny
press Return
settle_at_banner "the title banner of tiny.bru"
dismiss_banner
# The file's name stands where the level number would: "tiny.bru", 8 characters.
[ "$(fill_colour "$NOW" 8x16+560+32)" != "$BASE" ] || fail "no file name on the panel"
[ "$(fill_colour "$NOW" 40x16+568+32)" = "$BASE" ] || fail "the panel's first line is longer than the file name"
move_hero Up
wait_for 10 "the level-end banner" is_washed_out
wait_still 5
is_washed_out "$NOW" || fail "the screen is not washed out after the level's one move"
echo "ok: tiny.bru played to its end"
press space
wait_for 10 "the title menu after the own level" is_menu
wait_still 5
check_menu "$NOW" 3
echo "ok: the menu comes back with \"Play your own levels\" marked"

open_prompt
xdotool type --delay 120 nofile
press Return
# "Couldn't open file." centred on x 320 at y 240 (19 characters), the name at (316, 224).
failure_shown() {
  ! same_region "$WORK/prompt.ppm" "$1" 152x16+244+240 && ! same_region "$WORK/prompt.ppm" "$1" 80x16+316+224
}
wait_for 10 "the report that the file could not be opened" failure_shown
wait_still 5
failure_shown "$NOW" || fail "the report did not stay"
same_region "$WORK/prompt.ppm" "$NOW" 640x224+0+0 || fail "the prompt above the report changed"
echo "ok: a missing file is reported over the prompt"
press space
wait_for 10 "the title menu after the report" is_menu
wait_still 5
check_menu "$NOW" 3
echo "ok: the menu comes back with \"Play your own levels\" marked"

# A named pipe in place of a level or a course file is reported the same way at once:
# the game never waits on it, and the next key brings the menu back.
mkfifo "$WORK/piped.bru" "$WORK/pipedc.brc"
for name in piped pipedc; do
  open_prompt
  xdotool type --delay 120 "$name"
  press Return
  wait_for 10 "the report that $name could not be opened" failure_shown
  wait_still 5
  failure_shown "$NOW" || fail "the report on $name did not stay"
  press space
  wait_for 10 "the title menu after the report on $name" is_menu
  wait_still 5
  check_menu "$NOW" 3
done
[ -p "$WORK/piped.bru" ] && [ -p "$WORK/pipedc.brc" ] || fail "a named pipe was replaced"
echo "ok: a named pipe as a level or a course file is reported at once"

leave_menu_and_check_farewell
echo "ok: quit with the farewell line and exit status 0"
