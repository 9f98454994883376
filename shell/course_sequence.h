// The course sequence: plays the built-in course level after level, or one level
// from a file, attempt after attempt, and keeps the course's progress meanwhile.
#pragma once
#include <cstdint>

#include "play/attempt.h"

// What is to be played.
enum {
  MODE_NONE = 0,      // nothing: back to the title menu
  MODE_COURSE = 1,    // the built-in course
  MODE_OWN_LEVEL = 2  // one level from the file levelFile
};

// What the title menu hands over, and the progress through the course.
struct CourseState {
  unsigned char courseMode;
  char *levelFile;       // the own level's file name with ".bru"; freed when the sequence ends
  short levelIndex;      // the built-in level to play, 0 to 10; 11 when the course is done
  int32_t totalSeconds;  // whole seconds of the finished levels
};

extern CourseState courseState;

// A level was finished in `levelSeconds` shown seconds: on to the next level, its
// seconds added to the total; an own level is played only once.
void finishLevel(int32_t levelSeconds);

// The attempt at `level` as the course state plays it: the level's title on the
// banner, "Level k / 11" or the own level's file name on the panel; a built-in
// level's bestMoves as its fewest moves, an own level's worked out by the check while
// its title banner waits.
Attempt courseAttempt(const CourseClass &level);

// Acts on how an attempt ended: a finished level is counted (finishLevel); a quit ends
// the sequence.
void afterAttempt(const AttemptEnd &end);

// The course total as the ending takes it, a 16-bit number of seconds: a total too
// large for it stays at the largest, 32767 (546:07), instead of wrapping round.
short endingTotal(int32_t totalSeconds);

// Runs what courseState.courseMode asks for until nothing more is to be played, or
// the game is asked to quit. Starts the course at its first level with a total of 0;
// after the last level the ending gets the total. Frees levelFile.
void courseSequence();
