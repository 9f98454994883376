// The built-in course as constant data: eleven maps of 400 tile codes, their titles,
// their fewest-move counts and a recorded solution of each.
#pragma once
#include "play/rules/course.h"

// The maps are written in the source as 20 lines of 20 letters in the legend of
// level_text.h, and turned into tile codes when the program is compiled.
extern const unsigned char COURSE_MAPS[NUM_LEVELS][BOARD_CELLS];
extern const char *const COURSE_TITLES[NUM_LEVELS];
extern const short COURSE_BEST_MOVES[NUM_LEVELS];

// A recorded solution of each level, replayed from tick reading 0 with one pass of
// the play loop every 1/60 s. Tokens are separated by blanks:
//   N W E S   hold that direction key for one pass, then wait until the hero is idle
//   wK        let K passes go by with no key held
extern const char *const COURSE_SOLUTIONS[NUM_LEVELS];
