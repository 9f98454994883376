// A position in the middle of play: where a try stands when the hero has come to rest.
// It holds what the rest of play depends on (the board as play left it, the play state
// with its keys, moves, spinpipe beat and level clock) and where the clock stands, so
// that the solver can search on from it and undo can put play back to it.
#pragma once
#include <string>

#include "play/rules/course.h"
#include "play/rules/rules.h"

struct Position {
  CourseClass level;  // the board as play left it (shares the title of the level it came from)
  PlayState play;     // the hero idle, or the level finished
  long reading = 0;     // the tick reading the next pass takes
  long pacedPass = -1;  // where the clock is paced (replay.h), the index of the next pass; else -1
  bool finished = false;
};

// The tick reading of the k-th pass from the position on (k = 0: the next pass). On a
// paced clock, the passes it goes on with; else play going on from `reading` at one
// pass every 1/60 s, as the game plays while the hero slides.
long readingAfter(const Position &at, long k);

// The position of play as the game runs it: the board, the play state at a rest and the
// tick reading the next pass takes (the clock now); play goes on at one pass every 1/60 s.
Position positionInPlay(const CourseClass &board, const PlayState &play, long reading);

// The position of `level` after `tokens` (replay.h), played as replaySolution() plays
// them and then on with no key until the hero is at rest. Returns 1 with `at` filled
// (at.finished when the tokens finished the level), 0 when play never came to rest
// within REPLAY_MAX_PASSES, -1 for a token that is not understood (`badToken`).
int positionAfter(const CourseClass &level, const char *tokens, Position &at, std::string &badToken);

// Whether two positions are the same for the rest of play: the board, the hero, the
// keys, the moves, the spinpipe beat and the level clock's shown seconds.
bool samePosition(const Position &a, const Position &b);
