#!/usr/bin/env bash
# The Debian package (make deb): built from this build with the packager, its
# dependencies found from the programs, its desktop entry and metainfo valid as
# installed; dpkg -i puts everything in place, the installed launcher runs the game
# in a player's scratch home up to the title menu, Esc there writes "score.hi" in
# the player's folder, and dpkg -r removes the game and leaves the player's files.
# Installing needs root, as in CI; elsewhere the test is skipped (exit status 77).
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"
. "$(dirname "$0")/install_lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package with dpkg needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' brumo2 2>/dev/null | grep -q "ok installed"; then
  echo "SKIP: a brumo2 package is installed already; the test leaves it alone"
  exit 77
fi

# Removes the package if the test installed it and did not get as far as removing it.
INSTALLED=""
trap '[ -n "$INSTALLED" ] && dpkg -r brumo2 >/dev/null 2>&1; cleanup' EXIT

# dpkg waits for nobody: while another install holds its lock, try again.
dpkg_run() {
  local i
  for i in $(seq 120); do
    dpkg "$@" >"$WORK/dpkg.log" 2>&1 && return 0
    grep -q "frontend lock\|database is locked" "$WORK/dpkg.log" || return 1
    sleep 1
  done
  return 1
}

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 \
  || fail "the package was not built: $(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/deb/brumo2_*.deb 2>/dev/null)
[ -f "$DEB" ] || fail "no brumo2_*.deb built: $(cat "$WORK/cpack.log")"
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in liballegro4.4 libx11-6 libc6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "section $(dpkg-deb -f "$DEB" Section), not games"
[ -z "$(dpkg-deb -f "$DEB" Homepage)" ] || fail "the package names a homepage: $(dpkg-deb -f "$DEB" Homepage)"
dpkg-deb -f "$DEB" Description | grep -q gamepad || fail "the description does not name the gamepad"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$DEB" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"
  echo "ok: lintian finds no error"
else
  echo "note: lintian is not installed; the package is not linted"
fi
echo "ok: the package is built, depending on $depends"

dpkg_run -i "$DEB" || fail "dpkg -i failed: $(cat "$WORK/dpkg.log")"
INSTALLED=yes
for f in /usr/games/brumo2 /usr/games/brumo2-level /usr/libexec/brumo2/brumo2; do
  [ -x "$f" ] || fail "$f is not installed as a program"
done
cmp -s /usr/share/games/brumo2/brumo2.dat "$DATA" || fail "the installed data file is not the built one"
for f in /usr/share/man/man6/brumo2.6.gz /usr/share/man/man6/brumo2-level.6.gz \
         /usr/share/doc/brumo2/copyright /usr/share/doc/brumo2/changelog.gz; do
  [ -s "$f" ] || fail "$f is missing"
done
check_desktop_files /usr
/usr/games/brumo2-level info 1 | grep -qx "keys: 1" || fail "the installed level tool does not work"
/usr/games/brumo2-level course /usr/share/games/brumo2/courses/wildwood.brc >"$WORK/course.txt" \
  || fail "the second course is not installed whole: $(cat "$WORK/course.txt")"
echo "ok: dpkg -i puts every file in its place; the desktop entry and the metainfo are valid"

start_x
HOME1="$WORK/home"
start_installed /usr/games/brumo2 "$HOME1"
expect_link "$HOME1/.local/share/brumo2" /usr/share/games/brumo2/brumo2.dat
quit_installed "$HOME1/.local/share/brumo2"
echo "ok: the installed launcher runs the game up to the title menu, and Esc there leaves score.hi in the player's folder"

dpkg_run -r brumo2 || fail "dpkg -r failed: $(cat "$WORK/dpkg.log")"
INSTALLED=""
dpkg-query -W -f='${Status}' brumo2 2>/dev/null | grep -q "ok installed" && fail "the package is still installed"
for f in /usr/games/brumo2 /usr/games/brumo2-level /usr/libexec/brumo2 /usr/share/games/brumo2 \
         /usr/share/metainfo/org.brumogame.brumo2.metainfo.xml /usr/share/applications/brumo2.desktop; do
  [ ! -e "$f" ] || fail "$f is left after dpkg -r"
done
[ -L "$HOME1/.local/share/brumo2/brumo2.dat" ] && [ -f "$HOME1/.local/share/brumo2/score.hi" ] \
  || fail "dpkg -r touched the player's folder"
echo "ok: dpkg -r removes the game and leaves the player's folder"
echo "PASS"
