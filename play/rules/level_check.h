// Whether a level can be finished, and in how many moves: the solver run a slice at a
// time against a time limit, and its answer in words. The editor's check and the
// fewest moves of an own level ask it; the caller hands in the clock's readings.
#pragma once
#include <string>

#include "play/rules/course.h"
#include "play/rules/position.h"
#include "play/rules/solver.h"

// A check that has not ended after this long is not decided. The built-in levels are
// each decided in well under a tenth of it.
const long long CHECK_TIME_LIMIT_NS = 5000000000LL;
// Tries of a move in one slice: about a millisecond.
const long CHECK_SLICE_WORK = 2000;

// The fewest moves of a level that stores none and has the check work them out while
// it is played: its first title banner waits meanwhile (and the banners of restarts,
// until the check has decided).
const short FEWEST_MOVES_CHECKED = -1;

enum CheckVerdict {
  CHECK_WORKING,      // more slices to run
  CHECK_FINISHABLE,   // moves holds the fewest moves
  CHECK_UNFINISHABLE,
  CHECK_UNDECIDED     // out of time, or too many places to look at
};

struct LevelCheck {
  SolveJob job;
  long long startNs = 0;
  int verdict = CHECK_WORKING;
  int moves = 0;
  long states = 0;     // places looked at so far
  long long workedNs = 0;  // time spent on it so far, where it is worked on in stretches (check_run.h)
  std::string answer;  // "Fewest moves: N", "Cannot be finished: <why>" or "Not decided in time"
  bool fromPosition = false;  // checked from a position: the moves are those left, and
                              // job.result.nextDir and nextWait the next move
};

// Starts checking `level` at the steady clock reading `nowNs`. A level without a gate
// is answered at once.
void startCheck(LevelCheck &check, const CourseClass &level, long long nowNs);

// Starts checking whether the level can still be finished from `at`, and in how many
// moves, at the steady clock reading `nowNs`. Its answers: "Moves left: N", "No way to
// finish from here" or "Not decided in time". A finished level has no move left.
void startCheckFrom(LevelCheck &check, const Position &at, long long nowNs);

// Runs one slice of the check, unless its time ran out by `nowNs`. Returns the verdict,
// CHECK_WORKING while there is more to do; check.answer is set once it is another.
int checkSlice(LevelCheck &check, long long nowNs);
