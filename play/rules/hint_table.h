// The solver's answers along the tries at a level, kept so that a position met again is
// answered at once, without a search: after an undo or a restart, and on the way a hint
// showed. A search from a position tells the moves left from every rest on the way of
// the shortest solution it found, and the move that goes on from each; one that found
// no way tells that of its position. A rest state is known by what the rest of play
// depends on, as the solver knows it: the board (its spinpipes as they stand on beat 0),
// the hero's cell and the keys taken.
#pragma once
#include <string>
#include <unordered_map>

#include "play/rules/position.h"
#include "play/rules/solver.h"

struct HintTable {
  struct Answer {
    int movesLeft;          // -1: no way to finish is left
    int nextDir;            // the move that goes on from here
    std::string nextState;  // the rest state it comes to; empty where it finishes
  };
  std::unordered_map<std::string, Answer> known;
};

// The rest state of a position, as the table knows it.
std::string restStateOf(const Position &at);

// Keeps what a search from `at` found, given its ended result: the rests on the way of
// its solution, or `at` without a way.
void keepAnswer(HintTable &table, const Position &at, const SolveResult &result);

// The answer for `at` from the table, as solveFrom() would give it: the status and,
// where a way is left, the moves left and the next move (nextDir, nextWait: the first
// wait after which that move comes to the rest the solution went on to, at the
// position's clock), the solution holding that move alone. Returns false, changing
// nothing, when the table does not know the position.
bool answerFromTable(const HintTable &table, const Position &at, SolveResult &result);
