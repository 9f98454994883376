#!/bin/bash
# Following brumo2-level hint from the start finishes every level of both courses that
# come with the game in exactly its fewest moves: the built-in eleven (their stored
# fewest moves, the solver's where none is stored) and The Wildwood (those its course
# file stores). Each hint names the next move and the moves left, which go down by one
# a move (a press into an open gate counts none); the tokens gathered replay to the
# finish in the fewest moves.
#   walk_hints.sh BUILD_DIR
set -u
TOOL=$1/brumo2-level
COURSE=$1/courses/wildwood.brc
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Walks LEVEL (as the tool takes it) by its hints; FEWEST its fewest moves.
walk() {
  local level=$1 fewest=$2 tokens="" left=-1 steps=0 out status next moves
  while :; do
    out=$("$TOOL" hint "$level" "$tokens" 2>&1)
    status=$?
    [ "$out" = finished ] && [ "$status" -eq 0 ] && break
    next=$(echo "$out" | sed -n 's/^next: //p')
    moves=$(echo "$out" | sed -n 's/^moves left: //p')
    if [ "$status" -ne 0 ] || [ -z "$next" ] || [ -z "$moves" ]; then
      fail "$level after \"$tokens\": status $status: $out"
      return
    fi
    if [ "$left" -lt 0 ] && [ "$moves" -ne "$fewest" ]; then
      fail "$level: $moves moves left at the start, not $fewest"
      return
    fi
    if [ "$left" -ge 0 ] && [ "$moves" -ne "$left" ] && [ "$moves" -ne $((left - 1)) ]; then
      fail "$level after \"$tokens\": $moves moves left after $left"
      return
    fi
    left=$moves
    tokens="${tokens:+$tokens }$next"
    steps=$((steps + 1))
    if [ "$steps" -gt $((fewest + 5)) ]; then
      fail "$level: no finish after $steps hints: $tokens"
      return
    fi
  done
  out=$("$TOOL" replay "$level" "$tokens")
  echo "$out" | grep -qx "moves: $fewest" && echo "$out" | grep -qx finished ||
    fail "$level: the hints \"$tokens\" replay to: $out"
  echo "$level: $fewest moves in $steps hints"
}

for number in $(seq 11); do
  fewest=$("$TOOL" info "$number" | sed -n 's/^best moves: \([0-9]*\)$/\1/p')
  [ -n "$fewest" ] || fewest=$("$TOOL" solve "$number" | sed -n 's/^fewest moves: //p')
  walk "$number" "$fewest"
done

[ -f "$COURSE" ] || fail "no $COURSE"
levels=0
# The course file: its title, then a level a line with its fewest moves.
while read -r name fewest; do
  levels=$((levels + 1))
  [ -n "$fewest" ] || { fail "$name has no fewest moves stored"; continue; }
  walk "$(dirname "$COURSE")/$name.bru" "$fewest"
done < <(grep -v '^#' "$COURSE" | tail -n +2)
[ "$levels" -eq 12 ] || fail "The Wildwood has $levels levels, not 12"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
