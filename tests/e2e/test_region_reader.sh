#!/usr/bin/env bash
# The region reader that the other scripts look through: on small pictures, each of its
# comparisons tells the same from the different, by the pixel, and refuses a region
# outside the picture; it finds the rectangle where two pictures differ; and its screenshot of the game's window is, byte for byte, the
# one the image tools take.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

# A picture of 4 x 2 pixels, given as the escapes of its RGB bytes.
picture() { { printf 'P6\n4 2\n255\n'; printf "$2"; } >"$WORK/$1.ppm"; }
R='\377\0\0' G='\0\377\0' B='\0\0\377' W='\377\377\377' K='\0\0\0'
picture a "$R$G$B$W$R$R$R$R"       # a mixed top row over a red one
picture b "$R$G$B$W$R$R$R$K"       # the same but its last pixel
picture c "$R$R$B$B$R$R$B$B"       # two squares of 2 x 2: red and blue
printf 'P3\n1 1\n255\n0 0 0\n' >"$WORK/text.ppm"

# Each case: the expected status, then the reader's arguments on pictures of $WORK.
expect() {
  local want=$1 got
  shift
  (cd "$WORK" && "$REGION" "$@" >"$WORK/out" 2>/dev/null)
  got=$?
  [ "$got" = "$want" ] || fail "'$*' ended with $got, not $want"
}
expect 0 a.ppm same a.ppm 4x2+0+0
expect 0 a.ppm same b.ppm 4x1+0+0
expect 0 a.ppm same b.ppm 3x2+0+0
expect 1 a.ppm same b.ppm 4x2+0+0
expect 1 a.ppm same b.ppm 1x1+3+1
expect 1 a.ppm same a.ppm 5x1+0+0       # wider than the picture
expect 1 a.ppm same a.ppm 1x1+0+2       # below it
expect 1 a.ppm same missing.ppm 1x1+0+0
expect 1 text.ppm same text.ppm 1x1+0+0 # not a binary PPM
expect 0 a.ppm within 1x1+0+0 1x1+0+1
expect 0 a.ppm within 2x1+0+1 2x1+2+1
expect 1 a.ppm within 1x1+1+0 1x1+1+1
expect 1 a.ppm within 2x1+0+0 1x1+0+1   # of two sizes
expect 0 c.ppm squares 4x2+0+0 2
expect 1 a.ppm squares 4x2+0+0 2
expect 1 c.ppm squares 3x2+0+0 2        # not whole squares
expect 2 a.ppm shine 4x2+0+0
expect 2 a.ppm same b.ppm 4x2
echo "ok: same, within and squares tell each pixel apart and refuse regions outside the picture"

[ "$(colours_in "$WORK/a.ppm" 4x2+0+0 | tr '\n' '|')" = "0 0 255|0 255 0|255 0 0|255 255 255|" ] \
  || fail "the colours of a.ppm: $(colours_in "$WORK/a.ppm" 4x2+0+0)"
[ "$(fill_colour "$WORK/a.ppm" 4x1+0+1)" = "255 0 0" ] || fail "the red row is not one colour"
[ -z "$(fill_colour "$WORK/a.ppm" 2x1+0+0)" ] || fail "red and green are one colour"
[ "$(px "$WORK/b.ppm" 3 1)" = "0 0 0" ] || fail "the last pixel of b.ppm is $(px "$WORK/b.ppm" 3 1)"
"$REGION" "$WORK/c.ppm" scaled 4x2+0+0 2 "$WORK/small.ppm" || fail "c.ppm cannot be scaled down"
[ "$(od -An -v -tu1 "$WORK/small.ppm" | tr -s ' \n' ' ')" = "$(printf 'P6\n2 1\n255\n\377\0\0\0\0\377' | od -An -v -tu1 | tr -s ' \n' ' ')" ] \
  || fail "c.ppm scaled down by 2 is not one red and one blue pixel"
echo "ok: the colours of a region, one pixel's and a picture scaled down"

# The rectangle of the pixels that differ: a's and c's differ in four pixels, from
# the second of the top row to the last of the bottom row.
[ "$("$REGION" "$WORK/a.ppm" differ "$WORK/c.ppm" 4x2+0+0)" = "3x2+1+0" ] || fail "a and c differ elsewhere"
[ "$("$REGION" "$WORK/a.ppm" differ "$WORK/b.ppm" 4x2+0+0)" = "1x1+3+1" ] || fail "a and b differ elsewhere"
expect 1 a.ppm differ a.ppm 4x2+0+0       # nothing differs
expect 1 a.ppm differ b.ppm 3x2+0+0       # nothing differs within the region
expect 1 a.ppm differ b.ppm 5x2+0+0       # wider than the picture
echo "ok: the rectangle of the pixels that differ"

# The game's title menu, taken by the reader and by the image tools: the same file.
start_x
start_game
skip_intro
wait_still 5
find_window
import -window "$GAME_WINDOW" -depth 8 "ppm:$WORK/import.ppm" 2>/dev/null || fail "no screenshot by import"
shot "$WORK/reader.ppm" || fail "no screenshot by the reader"
cmp -s "$WORK/import.ppm" "$WORK/reader.ppm" || fail "the reader's screenshot differs from import's"
echo "ok: the reader's screenshot of the title menu is the image tools' one"
leave_menu_and_check_farewell
