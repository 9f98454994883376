#!/usr/bin/env bash
# Keys of the player's choosing: level 1 finished with W A S D named in the settings
# file, and a name that is no key told in one line on standard error.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

mkdir -p "$XDG_CONFIG_HOME/brumo2"
cat >"$XDG_CONFIG_HOME/brumo2/settings.cfg" <<'SETTINGS'
[display]
fullscreen = no

[keys]
up = W
left = A
down = S
right = D
pause = P, NOSUCHKEY
SETTINGS

start_at_banner
[ "$(cat "$WORK/stderr")" = 'brumo2: settings [keys] pause: "NOSUCHKEY" is not a key; left out' ] \
  || fail "standard error holds '$(cat "$WORK/stderr")'"
echo "ok: the name that is no key told in one line"
dismiss_banner

# P pauses in play; Esc, named nowhere, still resumes there.
press p
wait_for 5 "the pause screen opened by P" is_pause
wait_still 5
press Escape
wait_for 5 "play again" is_playing

moves=(d s d w d s a w)
slides "${moves[@]:0:7}"
press "${moves[7]}"
wait_for 10 "the level-end banner" level_end_shown
echo "ok: level 1 finished with W A S D"

press space
settle_at_banner "the second title banner"
dismiss_banner
quit_and_check_farewell
echo "ok: quit with the farewell line"
