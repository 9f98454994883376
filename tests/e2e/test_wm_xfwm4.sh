#!/usr/bin/env bash
# The game under xfwm4 on a 1280 x 1024 screen: the steps of wm_lib.sh. Its frame has a
# title bar and borders on every side, which the window that F11 gives must leave on
# the screen.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/wm_lib.sh"
command -v xfwm4 >/dev/null || fail "xfwm4 is not installed (scripts/setup.sh installs it)"
wm_steps dbus-run-session -- xfwm4 --replace --compositor=off --sm-client-disable
