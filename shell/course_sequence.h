// The course sequence: plays the built-in course level after level, or one level
// from a file, attempt after attempt, and keeps the course's progress meanwhile.
#pragma once
#include <cstdint>

#include "play/attempt.h"

// What is to be played.
enum {
  MODE_NONE = 0,      // nothing: back to the title menu
  MODE_COURSE = 1,    // the built-in course
  MODE_OWN_LEVEL = 2,  // one level from the file levelFile
  MODE_OWN_COURSE = 3  // the levels of the course file levelFile, as a course of their own
};

// What the title menu hands over, and the progress through the course.
struct CourseState {
  unsigned char courseMode;
  char *levelFile;       // the own level's or course's file name with its extension; freed when
                         // the sequence ends
  short levelIndex;      // the course's level to play, from 0; the number of its levels when done
  int32_t totalSeconds;  // whole seconds of the finished levels
};

extern CourseState courseState;

// A level was finished in `levelSeconds` shown seconds: on to the next level, its
// seconds added to the total; an own level is played only once.
void finishLevel(int32_t levelSeconds);

// The attempt at `level` as the course state plays it: the level's title on the
// banner, "Level k / n" of the built-in or an own course, or the own level's file
// name (without a folder) on the panel; the level's bestMoves as its fewest moves
// where it holds them (the built-in course, an own course's stored ones), otherwise
// those the check works out while its title banner waits.
Attempt courseAttempt(const CourseClass &level);

// Acts on how an attempt ended: a finished level is counted (finishLevel); a quit ends
// the sequence.
void afterAttempt(const AttemptEnd &end);

// Keeps a finished attempt at `level` as recorded: as the level's best run when it is
// that (kept_runs), and for the built-in course in courseRun.
void keepFinishedRun(const AttemptEnd &end, const CourseClass &level);

// The course total as the ending takes it, a 16-bit number of seconds: a total too
// large for it stays at the largest, 32767 (546:07), instead of wrapping round.
short endingTotal(int32_t totalSeconds);

// Runs what courseState.courseMode asks for until nothing more is to be played, or
// the game is asked to quit. Starts the course at its first level with a total of 0;
// after the last level the ending gets the total (an own course's ending, without
// the credits, with the course's own best times). An own level or course that cannot
// be read is reported in one line over the file prompt, and nothing is played.
// Frees levelFile.
void courseSequence();
