#!/usr/bin/env bash
# make install into a scratch prefix: every file in its place, the launcher starting
# the installed game in the player's own folder with the data file linked beside it,
# the title menu shown and Esc there ending the game with the farewell line and the
# best times written to the player's folder, and an uninstall that leaves the
# player's files alone.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
PREFIX="$WORK/prefix"

# Installing writes the build's install_manifest.txt; a developer's own one comes back.
MANIFEST="$BUILD/install_manifest.txt"
[ -e "$MANIFEST" ] && cp "$MANIFEST" "$WORK/manifest.saved"
restore_manifest() {
  if [ -e "$WORK/manifest.saved" ]; then cp "$WORK/manifest.saved" "$MANIFEST"; else rm -f "$MANIFEST"; fi
}
trap 'restore_manifest; cleanup' EXIT

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "install failed: $(cat "$WORK/install.log")"
cp "$MANIFEST" "$WORK/manifest"

for f in bin/brumo2 bin/brumo2-level libexec/brumo2/brumo2; do
  [ -x "$PREFIX/$f" ] || fail "$f is not installed as a program"
done
cmp -s "$PREFIX/share/games/brumo2/brumo2.dat" "$DATA" || fail "the installed data file is not the built one"
for f in share/man/man6/brumo2.6 share/man/man6/brumo2-level.6 share/applications/brumo2.desktop; do
  [ -s "$PREFIX/$f" ] || fail "$f is missing"
done
for size in 64 128; do
  [ "$(identify -format '%m %w %h' "$PREFIX/share/icons/hicolor/${size}x${size}/apps/brumo2.png")" = "PNG $size $size" ] \
    || fail "no $size x $size icon"
done
grep -qx "Exec=brumo2" "$PREFIX/share/applications/brumo2.desktop" || fail "the menu entry does not run brumo2"
grep -qx "Icon=brumo2" "$PREFIX/share/applications/brumo2.desktop" || fail "the menu entry has no icon"
[ "$(grep -c "" "$WORK/manifest")" -eq 9 ] || fail "the manifest lists $(grep -c "" "$WORK/manifest") files, not 9"
"$PREFIX/bin/brumo2-level" info 1 | grep -qx "keys: 1" || fail "the installed level tool does not work"
echo "ok: every file installed in its place"

# Starts the installed launcher as a player with the home folder $1 and, when given,
# XDG_DATA_HOME $2; waits until the game's window shows its pictures, which it can
# only once it has found its data file.
start_installed() {
  local home=$1 xdg=${2:-}
  mkdir -p "$home"
  if [ -n "$xdg" ]; then
    env HOME="$home" XDG_DATA_HOME="$xdg" "$PREFIX/bin/brumo2" >"$WORK/stdout" 2>"$WORK/stderr" &
  else
    env -u XDG_DATA_HOME HOME="$home" "$PREFIX/bin/brumo2" >"$WORK/stdout" 2>"$WORK/stderr" &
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

# The player's folder and the link to the data file, made on the first start.
expect_link() {
  local folder=$1
  [ -L "$folder/brumo2.dat" ] || fail "no link to the data file in $folder"
  [ "$(readlink -f "$folder/brumo2.dat")" = "$(readlink -f "$PREFIX/share/games/brumo2/brumo2.dat")" ] \
    || fail "$folder/brumo2.dat points to $(readlink "$folder/brumo2.dat")"
}

start_x
HOME1="$WORK/home1"
start_installed "$HOME1"
expect_link "$HOME1/.local/share/brumo2"
quit_installed "$HOME1/.local/share/brumo2"
echo "ok: the launcher runs the game in ~/.local/share/brumo2 with the data file linked, up to the title menu"
echo "ok: Esc in the menu ends the installed game with the farewell line, score.hi in the player's folder"

# XDG_DATA_HOME chooses the folder; a link that points nowhere is made again, and
# the player's own files stay as they are.
XDG="$WORK/xdg"
mkdir -p "$XDG/brumo2"
ln -s "$WORK/gone/brumo2.dat" "$XDG/brumo2/brumo2.dat"
echo "my level" >"$XDG/brumo2/mine.bru"
start_installed "$WORK/home2" "$XDG"
expect_link "$XDG/brumo2"
quit_installed "$XDG/brumo2"
[ "$(cat "$XDG/brumo2/mine.bru")" = "my level" ] || fail "the player's level file changed"
[ ! -e "$WORK/home2/.local/share/brumo2" ] || fail "a folder was made in ~/.local/share despite XDG_DATA_HOME"
echo "ok: XDG_DATA_HOME is the player's folder, and a dangling link is made again"

# Uninstalling removes what was installed and nothing of the players'.
cp "$WORK/manifest" "$MANIFEST"
cmake -DMANIFEST="$MANIFEST" -P "$SOURCE/dist/uninstall.cmake" >"$WORK/uninstall.log" 2>&1 \
  || fail "uninstall failed: $(cat "$WORK/uninstall.log")"
left=$(find "$PREFIX" -type f -o -type l)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$PREFIX/libexec/brumo2" ] && [ ! -e "$PREFIX/share/games/brumo2" ] || fail "the game's folders are left"
[ -L "$HOME1/.local/share/brumo2/brumo2.dat" ] && [ -f "$XDG/brumo2/mine.bru" ] \
  && [ -f "$HOME1/.local/share/brumo2/score.hi" ] && [ -f "$XDG/brumo2/score.hi" ] \
  || fail "uninstall touched the players' folders"
echo "ok: uninstall leaves the players' folders alone"
echo "PASS"
