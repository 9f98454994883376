#!/usr/bin/env bash
# make install into a scratch prefix: every file in its place, the icon, desktop entry
# and metainfo as a desktop and a software centre read them, the launcher starting
# the installed game in the player's own folder with the data file linked beside it,
# the title menu shown and Esc there ending the game with the farewell line and the
# best times written to the player's folder, the second course's first level opened
# by its name from the prompt, and an uninstall that leaves the player's files alone.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/install_lib.sh"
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
for f in share/man/man6/brumo2.6 share/man/man6/brumo2-level.6 share/applications/brumo2.desktop \
         share/metainfo/org.brumogame.brumo2.metainfo.xml; do
  [ -s "$PREFIX/$f" ] || fail "$f is missing"
done
check_desktop_files "$PREFIX"
grep -qx "Exec=brumo2" "$PREFIX/share/applications/brumo2.desktop" || fail "the menu entry does not run brumo2"
grep -qx "Icon=brumo2" "$PREFIX/share/applications/brumo2.desktop" || fail "the menu entry has no icon"
COURSES="$PREFIX/share/games/brumo2/courses"
[ -s "$COURSES/wildwood.brc" ] || fail "the second course is not installed"
for n in $(seq -w 1 12); do
  cmp -s "$COURSES/wild$n.bru" "$BUILD/courses/wild$n.bru" || fail "wild$n.bru is not installed as built"
done
[ "$(grep -c "" "$WORK/manifest")" -eq 24 ] || fail "the manifest lists $(grep -c "" "$WORK/manifest") files, not 24"
"$PREFIX/bin/brumo2-level" info 1 | grep -qx "keys: 1" || fail "the installed level tool does not work"
"$PREFIX/bin/brumo2-level" course "$COURSES/wildwood.brc" >"$WORK/course.txt" \
  || fail "the installed second course does not hold: $(cat "$WORK/course.txt")"
echo "ok: every file installed in its place; the icon, the desktop entry and the metainfo as the desktop reads them"

start_x
HOME1="$WORK/home1"
start_installed "$PREFIX/bin/brumo2" "$HOME1"
expect_link "$HOME1/.local/share/brumo2" "$PREFIX/share/games/brumo2/brumo2.dat"
quit_installed "$HOME1/.local/share/brumo2"
echo "ok: the launcher runs the game in ~/.local/share/brumo2 with the data file linked, up to the title menu"
echo "ok: Esc in the menu ends the installed game with the farewell line, score.hi in the player's folder"

# The second course's first level, typed by name in the player's folder, where no
# copy of it lies: its title banner comes up, "wild01.bru" on the panel.
start_installed "$PREFIX/bin/brumo2" "$HOME1"
skip_intro
play_own wild01
settle_at_banner "the title banner of wild01"
dismiss_banner
# "wild01.bru", ten characters from x 504: its last glyph ends at 583.
[ "$(fill_colour "$NOW" 8x16+576+32)" != "$BASE" ] || fail "no file name on the panel"
[ "$(fill_colour "$NOW" 48x16+584+32)" = "$BASE" ] || fail "the panel's first line is longer than \"wild01.bru\""
[ -z "$(ls "$HOME1/.local/share/brumo2" | grep -v -e '^brumo2.dat$' -e '^score.hi$')" ] \
  || fail "files were put in the player's folder: $(ls "$HOME1/.local/share/brumo2")"
press Escape
wait_for 5 "the pause screen" is_pause
press Up Return   # "Quit playing"
wait_for 10 "the title menu after the level" is_menu
leave_menu_and_check_farewell
echo "ok: the second course's first level opens by its name in the installed game"

# XDG_DATA_HOME chooses the folder; a link that points nowhere is made again, and
# the player's own files stay as they are.
XDG="$WORK/xdg"
mkdir -p "$XDG/brumo2"
ln -s "$WORK/gone/brumo2.dat" "$XDG/brumo2/brumo2.dat"
echo "my level" >"$XDG/brumo2/mine.bru"
start_installed "$PREFIX/bin/brumo2" "$WORK/home2" "$XDG"
expect_link "$XDG/brumo2" "$PREFIX/share/games/brumo2/brumo2.dat"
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
