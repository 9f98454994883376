#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need;
# with the argument "fuzz", also those that the fuzz harnesses need (clang with its
# libFuzzer and sanitizer runtimes). Does nothing when all of them are present.
set -eu

packages=(
  g++ make cmake pkg-config
  liballegro4-dev
  libx11-dev  # the display's error handler, and the close-window tool of the tests
  libxrender-dev libxext-dev  # the picture scaled by the X server, handed over in shared memory
  libgtest-dev googletest
  xvfb x11-utils xdotool imagemagick
  openbox xfwm4 mutter dbus-daemon wmctrl  # the window tests run the game under real window managers
  librsvg2-common  # the SVG loader that xfwm4 asks for, as a desktop with it has
  libxtst-dev  # keys sent by make bench, as the keyboard sends them
  console-setup-linux  # its 8 x 16 console font becomes the game font
  dpkg-dev  # make deb: dpkg-shlibdeps finds the package's dependencies
  appstream desktop-file-utils  # the install and package tests validate the metainfo and menu entry
  lintian  # the package test lints the package
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
