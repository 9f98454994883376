#!/usr/bin/env bash
# The two start-up failures: each prints its one message without a line break, exits
# with 0 and leaves no best-times file behind.
. "$(dirname "$0")/lib.sh" "$1"

DATA_MSG="The file brumo2.dat is either broken or missing. Sad but true."
GFX_MSG="Unable to set graphics mode. Sorry."

# Runs the game in $WORK with whatever data file is there; checks message and status.
expect_message() {
  local what=$1 want=$2
  (cd "$WORK" && timeout 20 "$GAME" >"$WORK/stdout" 2>"$WORK/stderr")
  local status=$?
  [ "$status" -eq 0 ] || fail "$what: exit status $status"
  local got
  got=$(cat "$WORK/stdout")
  [ "$got" = "$want" ] || fail "$what: printed '$got'"
  [ "$(tail -c 1 "$WORK/stdout" | od -An -c | tr -d ' ')" != '\n' ] || fail "$what: line break after the message"
  [ ! -e "$WORK/score.hi" ] || fail "$what: score.hi was written"
  echo "ok: $what"
}

# No display at all: the video mode cannot be set.
(unset DISPLAY; expect_message "no display" "$GFX_MSG") || exit 1

start_x

# No data file.
rm -f "$WORK/brumo2.dat"
expect_message "no data file" "$DATA_MSG"

# A data file cut short at several places, and one whose start is damaged.
size=$(stat -c %s "$DATA")
for cut in 4 100 $((size / 3)) $((size / 2)) $((size - 50)) $((size - 1)); do
  head -c "$cut" "$DATA" >"$WORK/brumo2.dat"
  expect_message "data file cut at $cut of $size bytes" "$DATA_MSG"
done
cp "$DATA" "$WORK/brumo2.dat"
printf '\xff\xff\xff\xff' | dd of="$WORK/brumo2.dat" bs=1 seek=6 conv=notrunc status=none
expect_message "data file with damaged bytes" "$DATA_MSG"

# A file that is not a data file at all.
head -c 5000 /dev/urandom >"$WORK/brumo2.dat"
expect_message "random bytes" "$DATA_MSG"
echo "all start-up failures handled"
