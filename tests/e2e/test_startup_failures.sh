#!/usr/bin/env bash
# The two start-up failures: each prints its one message without a line break, exits
# with 0 and leaves no best-times file behind. What is no plain file where the data
# file or the best times should be is never waited on.
. "$(dirname "$0")/lib.sh" "$1"
. "$(dirname "$0")/play_lib.sh"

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
# A named pipe or a folder as the data file: refused before the library opens it, with
# the reason in one line on standard error.
rm -f "$WORK/brumo2.dat"
mkfifo "$WORK/brumo2.dat"
expect_message "a named pipe as the data file" "$DATA_MSG"
[ "$(cat "$WORK/stderr")" = "brumo2.dat cannot be read: Not a plain file" ] || fail "a piped data file: $(cat "$WORK/stderr")"
rm -f "$WORK/brumo2.dat"
mkdir "$WORK/brumo2.dat"
expect_message "a folder as the data file" "$DATA_MSG"
[ "$(cat "$WORK/stderr")" = "brumo2.dat cannot be read: Is a directory" ] || fail "a folder as the data file: $(cat "$WORK/stderr")"
rmdir "$WORK/brumo2.dat"

# A named pipe as score.hi: the game comes up to its title menu without waiting on it,
# says so in one line, and SIGTERM ends it with the farewell and status 0; the pipe is
# never written to and stays a pipe.
mkfifo "$WORK/score.hi"
start_game
skip_intro
echo "ok: the title menu beside a named pipe as score.hi"
kill -TERM "$GAME_PID"
wait_game 10
check_farewell
[ -p "$WORK/score.hi" ] || fail "score.hi is no longer a named pipe"
[ "$(cat "$WORK/stderr")" = "The best times in score.hi could not be read (Not a plain file): they are not saved there." ] ||
  fail "a piped score.hi: $(cat "$WORK/stderr")"
echo "ok: SIGTERM ends it with status 0, the pipe left alone"
echo "all start-up failures handled"
