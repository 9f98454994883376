#!/bin/bash
# Runs each fuzz harness for SECONDS from its seeds, one after the other, and prints
# what it did. Exits non-zero on the first finding; the input that shows it is kept
# in FUZZ_BUILD/findings/.
# Usage: run.sh FUZZ_BUILD SECONDS [GAME_BUILD] [HARNESS ...]
#   FUZZ_BUILD  the folder the harnesses were built in (make fuzz uses build-fuzz)
#   GAME_BUILD  a build of the game: its brumo2.dat joins the data file's seeds
#   HARNESS     names like level_file; all of them when none is given
# FUZZ_RUNS=N in the environment stops each harness after N executions instead.
set -u
FUZZ_BUILD=$(cd "$1" && pwd)
SECONDS_EACH=$2
GAME_BUILD=${3:-}
shift $(($# < 3 ? $# : 3))
SEEDS=$(cd "$(dirname "$0")/corpus" && pwd)

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  # The harnesses are the programs; their logs lie beside them.
  for harness in "$FUZZ_BUILD"/fuzz_*; do
    [ -f "$harness" ] && [ -x "$harness" ] && names+=("${harness##*/fuzz_}")
  done
fi

# A small quarantine keeps freed memory warm: the data file harness opens a few
# hundred chunks a run, and a fresh page for each was most of its time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}

printf '%-12s %14s %9s %10s\n' harness executions seconds exec/s
for name in "${names[@]}"; do
  harness="$FUZZ_BUILD/fuzz_$name"
  [ -x "$harness" ] || { echo "no harness $harness" >&2; exit 2; }
  # New inputs go to a working corpus in the build folder; the seeds stay as they are.
  work="$FUZZ_BUILD/corpus/$name"
  mkdir -p "$work" "$FUZZ_BUILD/findings"
  if [ "$name" = datafile ] && [ -n "$GAME_BUILD" ] && [ -f "$GAME_BUILD/brumo2.dat" ]; then
    cp "$GAME_BUILD/brumo2.dat" "$work/brumo2.dat"
  fi
  log="$FUZZ_BUILD/fuzz_$name.log"
  # Inputs of up to 4 KB hold every structure of every reader (the small data files
  # hold all 66 objects); longer ones only repeat it, and made the data file harness
  # five times slower. The built brumo2.dat takes part by its first 4 KB.
  nice -n 19 "$harness" -max_total_time="$SECONDS_EACH" -runs="${FUZZ_RUNS:--1}" -max_len=4096 -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$FUZZ_BUILD/findings/$name-" "$work" "$SEEDS/$name" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-12s %14s %9s %10s\n' "$name" "${runs:-?}" "${took:-?}" "${rate:-?}"
  if [ $status -ne 0 ]; then
    echo "fuzz_$name found a fault (status $status); its log: $log" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" >&2
    exit 1
  fi
done
