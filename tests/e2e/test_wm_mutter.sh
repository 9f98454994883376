#!/usr/bin/env bash
# The game under mutter, a compositing window manager, on a 1280 x 1024 screen: the
# steps of wm_lib.sh. A compositor can miss a put of the picture that follows another
# within a frame; here every switch must end with the picture as the game drew it.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/wm_lib.sh"
command -v mutter >/dev/null || fail "mutter is not installed (scripts/setup.sh installs it)"
wm_steps dbus-run-session -- mutter --x11 --replace
