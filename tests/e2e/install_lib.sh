# Helpers of the tests of an installed game (make install, the Debian package).
# Source it after lib.sh and play_lib.sh; SOURCE is the source folder.

# Starts the installed launcher $1 as a player with the home folder $2 and, when
# given, XDG_DATA_HOME $3; waits until the game's window shows its pictures, which
# it can only once it has found its data file.
start_installed() {
  local launcher=$1 home=$2 xdg=${3:-}
  mkdir -p "$home"
  if [ -n "$xdg" ]; then
    env HOME="$home" XDG_DATA_HOME="$xdg" "$launcher" >"$WORK/stdout" 2>"$WORK/stderr" &
  else
    env -u XDG_DATA_HOME HOME="$home" "$launcher" >"$WORK/stdout" 2>"$WORK/stderr" &
  fi
  GAME_PID=$!
  GAME_WINDOW=""
  for _ in $(seq 200); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start: $(cat "$WORK/stdout" "$WORK/stderr")"
    shot "$WORK/window.ppm" && [ "$(identify -format %k "$WORK/window.ppm")" -gt 16 ] && return 0
    sleep 0.05
  done
  fail "no game window with its pictures within 10 s"
}

# Ends the game as a player does: skips the intro, waits for the title menu with its
# marks, presses Esc; expects exit status 0, the farewell line, and the first list
# of best times written as "score.hi" in the player's folder $1.
quit_installed() {
  local folder=$1
  skip_intro
  leave_menu_and_check_farewell
  [ "$(stat -c %s "$folder/score.hi" 2>/dev/null)" = 23 ] || fail "no score.hi of 23 bytes in $folder"
  cmp -s "$folder/score.hi" "$SOURCE/tests/fuzz/corpus/hiscore/default.hi" \
    || fail "$folder/score.hi is not the first list"
}

# The player's folder $1 holds a link to the installed data file $2, made on the
# first start.
expect_link() {
  local folder=$1 data=$2
  [ -L "$folder/brumo2.dat" ] || fail "no link to the data file in $folder"
  [ "$(readlink -f "$folder/brumo2.dat")" = "$(readlink -f "$data")" ] \
    || fail "$folder/brumo2.dat points to $(readlink "$folder/brumo2.dat")"
}

# What the desktop and a software centre read of the game installed under the prefix
# $1: the icon at 64, 128 and 256 pixels; the desktop entry valid; the metainfo valid
# with appstreamcli's pedantic checks and not a single remark (read alone, nothing is
# looked up on the net), its summary short enough to be shown whole (35 characters),
# the gamepad recommended beside the keyboard, notes for its release, and no web
# address, as the project has none of its own.
check_desktop_files() {
  local share=$1/share size summary flat
  local metainfo="$share/metainfo/org.brumogame.brumo2.metainfo.xml"
  for size in 64 128 256; do
    [ "$(identify -format '%m %w %h' "$share/icons/hicolor/${size}x${size}/apps/brumo2.png")" = "PNG $size $size" ] \
      || fail "no $size x $size icon"
  done
  desktop-file-validate "$share/applications/brumo2.desktop" >"$WORK/desktop.log" 2>&1 \
    || fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
  appstreamcli validate --pedantic --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 \
    || fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
  grep -qE '^[EWIP]: ' "$WORK/appstream.log" && fail "appstreamcli validate remarks: $(cat "$WORK/appstream.log")"
  summary=$(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' "$metainfo")
  [ -n "$summary" ] && [ "${#summary}" -le 35 ] || fail "the summary \"$summary\" is not 1 to 35 characters"
  flat=$(tr -s ' \n' ' ' <"$metainfo")
  [[ "$flat" =~ \<recommends\>[^/]*\<control\>keyboard\</control\>\ *\<control\>gamepad\</control\> ]] \
    || fail "the metainfo does not recommend the keyboard and the gamepad"
  [[ "$flat" =~ \<release\ [^\>]*\>\ *\<description\>\ *\<p\> ]] || fail "the release has no notes"
  grep -qiE '://|www\.|<url' "$metainfo" && fail "the metainfo names a web address: $(grep -iE '://|www\.|<url' "$metainfo")"
  grep -qi 'keyboard alone' "$metainfo" && fail "the metainfo still says the game is played with the keyboard alone"
  return 0
}
