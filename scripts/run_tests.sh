#!/usr/bin/env bash
# make test once the build is configured. The end-to-end tests start as soon as the
# game and the programs they run are built, TEST_JOBS at a time (they mostly wait on
# the game, so more run at once than there are cores), the two whole-course runs
# first. Beside them the rest of the build (the unit test programs, most of its work)
# is made and its other tests run (with those that install the whole build, label
# e2e_whole_build), then the sanitizer build and its unit tests; that
# side's output is kept and shown after the end-to-end tests. (At a lower priority it
# would wait for hours behind other builds on a busy machine, and the end-to-end tests
# keep their pace beside a build.) Ends with status 1 when anything failed.
#   run_tests.sh BUILD ASAN_BUILD JOBS TEST_JOBS [CMAKE_ARGS...]
set -u
build=$1 asan=$2 jobs=$3 test_jobs=$4
shift 4

cmake --build "$build" -j "$jobs" --target brumo2_e2e_programs || exit 1

side_log=$(mktemp /tmp/brumo2-tests.XXXXXX)
trap 'rm -f "$side_log"' EXIT
(
  status=0
  cmake --build "$build" -j "$jobs" || exit 1
  (cd "$build" && ctest --output-on-failure -j "$jobs" -LE '^e2e$') || status=1
  MAKEFLAGS= make --no-print-directory asan ASAN_BUILD="$asan" JOBS="$jobs" CMAKE_ARGS="$*" || exit 1
  (cd "$asan" && ctest --output-on-failure -j "$jobs" -L unit) || status=1
  exit "$status"
) >"$side_log" 2>&1 &
side=$!

# The end-to-end tests are run from the tests' own folder, so that this ctest and the
# one beside it each keep their own logs.
status=0
(cd "$build/tests" && ctest --output-on-failure -j "$test_jobs" -L '^e2e$') || status=1

echo
echo "The rest of the build, its other tests, and the unit tests under the sanitizers in $asan:"
wait "$side" || status=1
cat "$side_log"
[ "$status" -eq 0 ] || echo "make test: something failed (see above)"
exit "$status"
