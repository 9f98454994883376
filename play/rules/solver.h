// Fewest moves of a level, found by playing it through the rules: a breadth-first
// search over the places where the hero comes to rest. Time runs as in a replay
// (replay.h), so every answer is a solution that replays as it is written.
#pragma once
#include <string>
#include <vector>

#include "play/rules/course.h"
#include "play/rules/position.h"

enum {
  SOLVE_SOLVED = 0,
  SOLVE_NO_SOLUTION = 1,
  SOLVE_WORKING = 2,   // a search run in slices has more to do
  SOLVE_BOUND = 3,     // stopped after maxStates rest states, nothing proven
  SOLVE_BAD_LEVEL = 4  // the level changed in a way the search cannot follow
};

const long SOLVE_DEFAULT_MAX_STATES = 1000000;

struct SolveResult {
  int status = SOLVE_WORKING;
  int moves = 0;         // fewest moves, when solved (from the position searched from)
  std::string solution;  // one shortest solution in replay tokens, when solved
  long states = 0;       // rest states found
  // What the search saw, for telling why a level cannot be finished:
  int keysNeverTaken = 0;  // key cells that no rest state has taken
  bool gatesOpened = false;  // some rest state has every key taken and the gates open
  // The first move of the solution, when solved with a move to make: `nextWait` passes
  // with no key (its wK), then the key of `nextDir` (-1: the level is finished already).
  int nextDir = -1;
  int nextWait = 0;
};

// Searches `level` (its map, keys and start; the title is not used) for a shortest
// solution. A rest state is the board, the hero's cell and the keys taken; the
// spinpipes follow the clock. Where a spinpipe can matter to a move, the move is tried
// after waits of whole passes through five whole seconds, so it starts at every moment
// of both courses of the pipes. Waits that cannot change any decision of the move are
// skipped; a move that makes the same decisions as one played before (from the same
// cell the same way, with the same keys taken, the same cells on its line and the same
// beat at each look at a spinpipe) is not played again, its end and the cells it
// changed being known; a try that comes to rest where the one before did is not looked
// up again. `everyWait` tries every wait and plays every move (for checking those
// shortcuts). Returns result.status.
int solveLevel(const CourseClass &level, long maxStates, SolveResult &result, bool everyWait = false);

// The same search run a slice at a time, for a caller that looks at the keyboard or
// the clock in between: startSolve() sets it up, each continueSolve() goes on for
// about `work` tries of a move and returns SOLVE_WORKING until the search has ended,
// then its status with job.result filled in as solveLevel() fills it.
struct SolveSearch;
struct SolveJob {
  SolveSearch *search = nullptr;
  SolveResult result{};
  SolveJob() = default;
  SolveJob(const SolveJob &) = delete;
  SolveJob &operator=(const SolveJob &) = delete;
  ~SolveJob();
};
void startSolve(SolveJob &job, const CourseClass &level, long maxStates, bool everyWait = false);
int continueSolve(SolveJob &job, long work);

// The same search from a position in the middle of play (position.h): its board, keys
// taken, switches turned and spinpipes, with the clock going on from where it stands.
// The moves and the solution are those left from there; a position with the level
// finished is solved with no move left.
void startSolveFrom(SolveJob &job, const Position &at, long maxStates, bool everyWait = false);
int solveFrom(const Position &at, long maxStates, SolveResult &result, bool everyWait = false);

// The moves of a solution in the solver's tokens, each an optional wait and one
// direction ("w38 E").
std::vector<std::string> solutionMoves(const std::string &solution);
