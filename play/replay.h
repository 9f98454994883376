// Playing a level with a recorded solution, the way the course's recorded solutions
// and the solver's answers are written:
//   N W E S   hold that direction key for one pass, then no key until the hero is idle
//   wK        K passes with no key held
// Play starts at tick reading 0 with one pass every 1/60 s; before the first token the
// loop runs until the hero is idle, which takes the one pass that applies the start
// cell's arrival effects.
#pragma once
#include <string>

#include "play/course.h"
#include "play/rules.h"

const int PASSES_PER_SECOND = 60;

// The tick reading of pass `pass`: the whole ticks that have gone by at pass / 60 s.
long tickOfPass(long pass);

struct ReplayResult {
  bool finished;
  int moves;        // moves counted when play stopped
  long passes;      // passes run
  int tokensLeft;   // tokens after the one that finished the level
  std::string badToken;  // the first token not understood, when there is one
};

// Replays `solution` on a copy of `level`. Returns 1 when the level was finished, 0
// when the tokens ran out first, -1 for a token that is not understood (result.badToken).
int replaySolution(const CourseClass &level, const char *solution, ReplayResult &result);
