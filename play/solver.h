// Fewest moves of a level, found by playing it through the rules: a breadth-first
// search over the places where the hero comes to rest. Time runs as in a replay
// (replay.h), so every answer is a solution that replays as it is written.
#pragma once
#include <string>

#include "play/course.h"

enum {
  SOLVE_SOLVED = 0,
  SOLVE_NO_SOLUTION = 1,
  SOLVE_BOUND = 3,     // stopped after maxStates rest states, nothing proven
  SOLVE_BAD_LEVEL = 4  // the level changed in a way the search cannot follow
};

const long SOLVE_DEFAULT_MAX_STATES = 1000000;

struct SolveResult {
  int status;
  int moves;             // fewest moves, when solved
  std::string solution;  // one shortest solution in replay tokens, when solved
  long states;           // rest states found
};

// Searches `level` (its map, keys and start; the title is not used) for a shortest
// solution. A rest state is the board, the hero's cell and the keys taken; the
// spinpipes follow the clock. Where a spinpipe can matter to a move, the move is tried
// after waits of whole passes through five whole seconds, so it starts at every moment
// of both courses of the pipes. Waits that cannot change any
// decision of the move are skipped, unless `everyWait` is set (for checking that
// shortcut). Returns result.status.
int solveLevel(const CourseClass &level, long maxStates, SolveResult &result, bool everyWait = false);
