#!/usr/bin/env bash
# The colour assist switched with F10 in play: level 1's green pipes take their marks
# at once and lose them again, the rest of the board stays as it was, and the
# settings file keeps each switch.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

SETTINGS="$XDG_CONFIG_HOME/brumo2/settings.cfg"
mkdir -p "$XDG_CONFIG_HOME/brumo2"
printf '[display]\nfullscreen = no\n' >"$SETTINGS"

start_at_banner
dismiss_banner
wait_still 5
cp "$NOW" "$WORK/plain.ppm"
# Cell (3, 5) is a green pipe of level 1, cell (0, 0) plain ground.
PIPE=24x24+72+120
GROUND=24x24+0+0
pipe_changed() { ! same_region "$WORK/plain.ppm" "$1" "$PIPE"; }
pipe_as_before() { same_region "$WORK/plain.ppm" "$1" 480x480+0+0; }
assist_kept() { grep -qx "colour_assist = $1" "$SETTINGS"; }

press F10
wait_for 5 "the pipes marked" pipe_changed
same_region "$WORK/plain.ppm" "$NOW" "$GROUND" || fail "the ground changed with the colour assist"
is_playing "$NOW" || fail "the switch left play"
for _ in $(seq 50); do assist_kept yes && break; sleep 0.1; done
assist_kept yes || fail "the settings file does not keep the colour assist: $(cat "$SETTINGS")"
grep -qx "fullscreen = no" "$SETTINGS" || fail "the settings file lost its other values: $(cat "$SETTINGS")"
echo "ok: F10 marks the pipes at once and the settings file keeps it"

press F10
wait_for 5 "the board as it was" pipe_as_before
for _ in $(seq 50); do assist_kept no && break; sleep 0.1; done
assist_kept no || fail "the settings file does not keep the colour assist off: $(cat "$SETTINGS")"
echo "ok: F10 again shows the board exactly as before"

quit_and_check_farewell
[ -s "$WORK/stderr" ] && fail "the game wrote to standard error: $(cat "$WORK/stderr")"
echo "ok: quit with the farewell line"
