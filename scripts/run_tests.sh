#!/usr/bin/env bash
# What make test does once the build is made: every test of the build through ctest,
# TEST_JOBS at a time (the end-to-end tests mostly wait on the game, so more of them
# run at once than there are cores), and beside them the sanitizer build with its unit
# tests, at a lower priority so that the tests keep their pace. The sanitizer side's
# output is kept and shown after the build's tests. Ends with status 1 when anything
# failed.
#   run_tests.sh BUILD ASAN_BUILD JOBS TEST_JOBS [CMAKE_ARGS...]
set -u
build=$1 asan=$2 jobs=$3 test_jobs=$4
shift 4

asan_log=$(mktemp /tmp/brumo2-asan.XXXXXX)
trap 'rm -f "$asan_log"' EXIT
(
  set -e
  MAKEFLAGS= nice -n 10 make --no-print-directory asan ASAN_BUILD="$asan" JOBS="$jobs" CMAKE_ARGS="$*"
  cd "$asan" && nice -n 10 ctest --output-on-failure -j "$jobs" -L unit
) >"$asan_log" 2>&1 &
asan_pid=$!

status=0
(cd "$build" && ctest --output-on-failure -j "$test_jobs") || status=1

echo
echo "The unit tests under the sanitizers, in $asan:"
wait "$asan_pid" || status=1
cat "$asan_log"
[ "$status" -eq 0 ] || echo "make test: some tests failed (see above)"
exit "$status"
