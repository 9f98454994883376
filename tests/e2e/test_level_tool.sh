#!/bin/bash
# brumo2-level from the command line: its outputs and exit statuses.
source "$(dirname "$0")/lib.sh"
TOOL="$BUILD/brumo2-level"
[ -x "$TOOL" ] || fail "no $TOOL"
cd "$WORK"

# Runs the tool; sets OUT, ERR and STATUS.
run() {
  "$TOOL" "$@" >out.txt 2>err.txt
  STATUS=$?
  OUT=$(cat out.txt)
  ERR=$(cat err.txt)
}
expect_status() { [ "$STATUS" -eq "$1" ] || fail "brumo2-level $2: status $STATUS, not $1 ($OUT / $ERR)"; }

run --help
expect_status 0 --help
for word in export info grid solve replay course; do
  echo "$OUT" | grep -q "^  $word" || fail "--help does not list $word"
done

run info 1
expect_status 0 "info 1"
[ "$OUT" = "title: Welcome to the world of Brumo
keys: 1
best moves: 8
start: 5 6 south" ] || fail "info 1 printed: $OUT"

run export 1 level1.bru
expect_status 0 "export 1"
[ "$(stat -c %s level1.bru)" -eq $((29 + 401)) ] || fail "level1.bru is $(stat -c %s level1.bru) bytes"
# Writing that fails is reported with a non-zero status, and a file that was there
# before stays whole.
run export 2 level1.bru
expect_status 0 "export 2 over level1.bru"
[ "$(head -c 9 level1.bru)" != "Welcome t" ] || fail "export 2 did not replace level1.bru"
run export 1 level1.bru
[ "$(ls | grep -c 'level1\.bru')" -eq 1 ] || fail "export left files beside level1.bru: $(ls)"
run export 1 /dev/full
expect_status 2 "export 1 /dev/full"
echo "$ERR" | grep -q "cannot write /dev/full" || fail "export to a full device said: $ERR"
[ -c /dev/full ] || fail "/dev/full is no longer a device"
run export 1 missing/level1.bru
expect_status 2 "export 1 missing/level1.bru"
[ -n "$ERR" ] || fail "export into a missing folder gives no reason"
mkdir locked
cp level1.bru locked/level1.bru
chmod 555 locked
if ! touch locked/probe 2>/dev/null; then
  # Only where a read-only folder stops this user (not the super-user).
  run export 2 locked/level1.bru
  expect_status 2 "export 2 into a read-only folder"
  cmp -s level1.bru locked/level1.bru || fail "a failed export harmed the file that was there"
fi
chmod 755 locked

run info level1.bru
echo "$OUT" | grep -qx "best moves: none" || fail "a level file has no best moves: $OUT"
echo "$OUT" | grep -qx "start: 5 6 south" || fail "info level1.bru: $OUT"

# Solving the exported file and replaying the answer.
run solve level1.bru
expect_status 0 "solve level1.bru"
echo "$OUT" | grep -qx "fewest moves: 8" || fail "solve level1.bru: $OUT"
SOLUTION=$(echo "$OUT" | sed -n 's/^solution: //p')
run replay 1 "$SOLUTION"
expect_status 0 "replay 1 $SOLUTION"
echo "$OUT" | grep -qx "moves: 8" || fail "replay: $OUT"
run replay 1 "E S"
expect_status 1 "replay 1 E S"
echo "$OUT" | grep -qx "not finished" || fail "replay 1 E S: $OUT"
run replay 1 "E Q"
expect_status 2 "replay with a bad token"
[ -n "$ERR" ] || fail "a bad token gives no reason"

# A grid: level 1 printed and solved again; a spinpipe that needs waiting for.
run grid 1
expect_status 0 "grid 1"
echo "$OUT" >level1.txt
[ "$(wc -l <level1.txt)" -eq 20 ] || fail "grid 1 is not 20 lines"
run solve --grid level1.txt
echo "$OUT" | grep -qx "fewest moves: 8" || fail "solve --grid level1.txt: $OUT"
{
  echo "# a spinpipe across the way"
  echo ">..X...G............"
  for i in $(seq 19); do echo "...................."; done
} >spin.txt
run solve --grid spin.txt
expect_status 0 "solve --grid spin.txt"
echo "$OUT" | grep -qx "fewest moves: 1" || fail "solve --grid spin.txt: $OUT"
SOLUTION=$(echo "$OUT" | sed -n 's/^solution: //p')
echo "$SOLUTION" | grep -q "^w[0-9]* E$" || fail "the spinpipe needs a wait first: $SOLUTION"
run replay --grid spin.txt "$SOLUTION"
expect_status 0 "replay --grid spin.txt"

# No solution, the bound, unreadable levels.
{ echo "vT.................."; echo "TK.................."; echo "...G................"; for i in $(seq 17); do echo "...................."; done; } >walled.txt
run solve --grid walled.txt
expect_status 1 "solve --grid walled.txt"
echo "$OUT" | grep -qx "no solution" || fail "walled.txt: $OUT"
run solve --max-states 3 1
expect_status 3 "solve --max-states 3 1"
echo "$OUT" | grep -q "^stopped at the bound" || fail "bound: $OUT"
run solve missing.bru
expect_status 2 "solve missing.bru"
[ -n "$ERR" ] || fail "a missing file gives no reason"
head -c 200 level1.bru >short.bru
run info short.bru
expect_status 2 "info short.bru"
run info 12
expect_status 2 "info 12"
head -5 spin.txt >short.txt
run solve --grid short.txt
expect_status 2 "solve --grid short.txt"
run frobnicate
expect_status 2 frobnicate

# Numbers are read whole: anything that is not a number in range is refused with a
# reason, never wrapped round or cut to a number that happens to work.
while IFS='|' read -r args said; do
  # shellcheck disable=SC2086
  run $args
  expect_status 2 "$args"
  echo "$ERR" | grep -qF -- "$said" || fail "brumo2-level $args gave no reason with '$said': $ERR"
done <<'CASES'
info 4294967297|no built-in level 4294967297 (1 to 11)
info 99999999999999999999|no built-in level 99999999999999999999
info 0|no built-in level 0
grid 012|no built-in level 012
export 4294967297 wrapped.bru|no built-in level 4294967297
export abc wrapped.bru|no built-in level abc
export -1 wrapped.bru|no built-in level -1
solve --max-states 0 1|--max-states needs a whole number from 1 to
solve --max-states -5 1|not -5
solve --max-states 1e3 1|not 1e3
solve --max-states 99999999999999999999 1|not 99999999999999999999
solve --max-states 18446744073709551619 1|not 18446744073709551619
solve --max-states|--max-states needs a whole number
CASES
[ ! -e wrapped.bru ] || fail "a refused export wrote a file"
run solve --max-states 00000000000000000000003 1
expect_status 3 "solve --max-states 0...03 1"

# A course: one line a level and a summary; the status tells a missing level (2) from
# one that cannot be finished or has other fewest moves stored (1).
mkdir course
run export 1 course/first.bru
run export 5 course/fifth.bru
printf 'Title\n\000' >course/broken.bru
# No gate: it cannot be finished.
{ printf 'Gateless\000\177'; printf '_%.0s' $(seq 399); } >course/gateless.bru
echo "Two good ones
# level 1 in 8 moves, level 5 in 5
first 8
fifth" >course/good.brc
run course course/good.brc
expect_status 0 "course good.brc"
echo "$OUT" | grep -qx "course: Two good ones, 2 levels" || fail "course good.brc: $OUT"
echo "$OUT" | grep -qE '^ +1  first +8 +8 +[0-9]+  ok$' || fail "course good.brc, line 1: $OUT"
echo "$OUT" | grep -qE '^ +2  fifth +5 +- +[0-9]+  finishable, no fewest moves stored$' || fail "course good.brc, line 2: $OUT"
echo "$OUT" | tail -1 | grep -q "^2 levels: 2 sound" || fail "course good.brc, summary: $OUT"
while IFS='|' read -r text status line; do
  printf '%b' "$text" >course/case.brc
  run course course/case.brc
  expect_status "$status" "course '$text'"
  echo "$OUT$ERR" | grep -qF -- "$line" || fail "course '$text' did not say '$line': $OUT $ERR"
done <<'CASES'
T\nfirst 9\n|1|the stored fewest moves differ
T\nfirst\nmissing\n|2|cannot be read: course/missing.bru: No such file or directory
T\nbroken\n|2|cannot be read: course/broken.bru: not a level file
T\nfirst\ngateless 3\n|1|cannot be finished
T\n|2|is not a course: no level
T\nfirst.bru\n|2|is not a course: line 2: "first.bru" is no level name
CASES
# Nothing but a plain file of its kind's size is read, and nothing is waited on: a
# named pipe (also where a course or a run names a level), a folder and a file too
# large for its kind are refused at once with the reason. The time limit turns a
# reader that would wait for ever into a failure.
mkfifo pipe.bru pipe.brc pipe.txt
mkdir folder.bru folder.brc
{ cat level1.bru; head -c 20000 /dev/zero; } >large.bru
{ printf 'Large\nfirst\n'; head -c 70000 /dev/zero | tr '\0' '#'; } >large.brc
printf 'Names a pipe\npipe\n' >names_pipe.brc
HASH=$(sed -n 's/^hash: //p' "$(dirname "$0")/../../bench/course.run" | head -1)
printf 'brumo2 run\n\nlevel: pipe.bru\ntitle: A pipe\nhash: %s\nmoves: 8\ntime: 00:06\ntokens: E\nend\n' "$HASH" >pipe.run
while IFS='|' read -r args status said; do
  # shellcheck disable=SC2086
  timeout 20 "$TOOL" $args >out.txt 2>err.txt
  STATUS=$?
  OUT=$(cat out.txt)
  ERR=$(cat err.txt)
  expect_status "$status" "$args"
  echo "$OUT$ERR" | grep -qF -- "$said" || fail "brumo2-level $args did not say '$said': $OUT $ERR"
done <<'CASES'
info pipe.bru|2|cannot open pipe.bru: Not a plain file
solve pipe.bru|2|cannot open pipe.bru: Not a plain file
grid folder.bru|2|cannot open folder.bru: Is a directory
info large.bru|2|cannot open large.bru: File too large
solve --grid pipe.txt|2|cannot open pipe.txt: Not a plain file
course pipe.brc|2|cannot open pipe.brc: Not a plain file
course folder.brc|2|cannot open folder.brc: Is a directory
course large.brc|2|large.brc is not a course: larger than 64 KiB
course names_pipe.brc|2|cannot be read: pipe.bru: Not a plain file
verify pipe.run|1|pipe.run: level pipe.bru "A pipe", 8 moves, 00:06: pipe.bru cannot be read: Not a plain file
CASES
# The game checks a run to watch before any window opens.
(unset DISPLAY; timeout 20 "$GAME" --watch pipe.run >out.txt 2>err.txt)
STATUS=$?
[ "$STATUS" -eq 1 ] || fail "brumo2 --watch pipe.run: status $STATUS ($(cat err.txt))"
grep -qxF "brumo2: pipe.run: level 1: pipe.bru cannot be read: Not a plain file" err.txt ||
  fail "brumo2 --watch pipe.run said: $(cat err.txt)"
echo "ok: pipes, folders and files too large are refused at once"
echo "PASS"
