#!/usr/bin/env bash
# A level tried from the editor: a small level built with the editor's keys and
# played with P to its end, then tried again and left from the pause screen; after
# each try the editor shows exactly what it showed before (board, cursor, panel with
# the current tile), in full colour. V answers and the next key goes back to editing.
# Nothing is saved: leaving asks about the unsaved level, and no file is written.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/course_lib.sh"
. "$(dirname "$0")/editor_lib.sh"

# The level: the hero at (0, 0) facing south, a key at (0, 1), a closed gate at (0, 3).
# One slide south takes the key, which opens the gate, and ends in front of it: the
# level is finished in one move.
TITLE="Tried"

# The whole editor as it looks: board and panel.
editor_screen() { hash_of 0 0 640 480; }

# The editor unchanged, and a predicate on a fresh screenshot.
unchanged='[ "$(editor_screen)" = "$BEFORE" ]'
on_shot() { shot "$NOW" && "$@" "$NOW"; }

open_editor

pick 26 Return   # "Brumo, facing south"
press_taken space "cell_shows_ground 0 0" "the hero's start on (0, 0)" cell_shows_preview 0 0
pick 3 Return    # the key
put_at 0 1
pick 4 Return    # the closed gate
put_at 0 3
press t
watch_for 10 "the title prompt" not full_colour
type_line 96 200 "$TITLE"
watch_for 10 "the editor after the title" cursor_at "$CX" "$CY"
BEFORE=$(editor_screen)
echo "ok: a level of one move built in the editor"

# P: the try opens with the title banner under the washed-out palette.
press_taken p "$unchanged" "the title banner of the try" on_shot plate_up
settle_at_banner "the title banner of the try"
dismiss_banner
hold_until_finished S
wait_for 10 "the level-end banner" level_end_shown
echo "ok: the try is played to its end"
press_taken space "on_shot level_end_shown" "the editor after the try" cursor_at "$CX" "$CY"
[ "$(editor_screen)" = "$BEFORE" ] || fail "the editor does not look as it did before the try"
echo "ok: after the try the editor is as it was"

press_taken p "$unchanged" "the title banner of the second try" on_shot is_banner
dismiss_banner
pause_play
press Up Return   # "Quit playing", reached by wrapping upward
watch_for 10 "the editor after quitting the try" cursor_at "$CX" "$CY"
[ "$(editor_screen)" = "$BEFORE" ] || fail "the editor does not look as it did before the second try"
echo "ok: a try left from the pause screen comes back to the editor as it was"

# V: the answer on the message line over the washed-out board, until a key.
MESSAGE="24 200 136 16"   # " Fewest moves: 1 "
BOARD_UNDER=$(hash_of $MESSAGE)
answer_shown() { not full_colour && [ "$(hash_of $MESSAGE)" != "$BOARD_UNDER" ] && in_key_wait; }
press_taken v "$unchanged" "the check's answer, waiting for a key" answer_shown
press_taken space "answer_shown" "the editor after the answer" cursor_at "$CX" "$CY"
[ "$(editor_screen)" = "$BEFORE" ] || fail "the editor does not look as it did before the check"
echo "ok: V answers and the next key goes back to the editor"

# The tries saved nothing: leaving asks, N leaves without a file.
press_taken Escape "$unchanged" "the exit question" not full_colour
press n
wait_for 5 "the title menu after the editor" is_menu
[ -z "$(ls "$WORK"/*.bru 2>/dev/null)" ] || fail "a try left a file: $(ls "$WORK")"
echo "ok: nothing of the tries was saved"
leave_menu_and_check_farewell
echo "ok: quit with the farewell line and exit status 0"
