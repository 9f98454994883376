// The rules of practice: a try whose rests are kept for undo and redo, play taken up
// again at one of them, and what the solver knows of where Brumo stands (the moves
// left and the next move, or that no way to finish is left), searched from each rest
// a slice at a time and kept along the tries at the level.
#pragma once

#include "play/rules/hint_table.h"
#include "play/rules/level_check.h"
#include "play/rules/position.h"
#include "play/rules/recording.h"
#include "play/rules/rests.h"
#include "play/rules/rules.h"

// Puts play back to the rest `t` stands at (after undoRest() or redoRest()): the board,
// the play state and the recording as they were there. Then plays the pass that takes
// play up from there at the tick reading `now`: at the reading the rest's clock last
// read, the clock resuming from `now` as after a pause, so the time since the rest
// counts nothing and the recording states it. The spinpipes go on from the beat they
// stood at, and turn at the next pass when the beat of `now` is another.
void takeUpRest(const TryRests &t, Board &b, Recording &rec, long now);

// The search from where Brumo stands, and the answers of every search at the level.
struct PracticeSearch {
  HintTable table;
  LevelCheck check;     // the search under way, from `from`
  Position from;
  bool searching = false;
  bool undecided = false;  // the last search ended without an answer (out of time or places)
};

// Play has come to rest at `at`: a search from it starts unless the table knows it. A
// search under way from another rest is dropped.
void searchAt(PracticeSearch &s, const Position &at);

// After a stretch of work on s.check: once it has ended, its answer goes into the table.
// Returns true while the search goes on.
bool searchGoesOn(PracticeSearch &s);

// What is known of `at` (the position where play stands, at the clock now): SOLVE_SOLVED
// with the moves left and the next move (its wait at that clock), SOLVE_NO_SOLUTION for
// a dead end, SOLVE_WORKING while its search goes on, SOLVE_BOUND when the search ended
// without an answer.
int answerAt(const PracticeSearch &s, const Position &at, SolveResult &answer);
