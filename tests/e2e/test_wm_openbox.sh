#!/usr/bin/env bash
# The game under openbox on a 1280 x 1024 screen: the steps of wm_lib.sh.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/wm_lib.sh"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"
wm_steps openbox --sm-disable
