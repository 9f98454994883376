// The course sequence: plays the built-in course level after level, or one level
// from a file, attempt after attempt, and keeps the course's progress meanwhile.
#pragma once
#include <cstdint>

#include "play/course.h"
#include "play/rules.h"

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

// Acts on how an attempt ended: a finished level is counted (finishLevel), the
// screen fades to the washed-out palette and the level-end banner waits for a key; a
// quit ends the sequence; a restart plays the same level again.
void afterAttempt(int outcome, const PlayState &p);

// Sets up an attempt at the level loaded in thisCourse: fresh play state, the board
// and the status panel under the washed-out palette, then the title banner, which
// waits for a key and fades to full colour.
void setUpAttempt(PlayState &p);
// The same up to the title banner: fresh play state, the board and the panel.
void drawAttempt(PlayState &p);

// The fewest moves of an own level, when the check decides them within its time; 0,
// which shows nothing, when it does not or the game is asked to quit meanwhile.
short fewestMovesOf(const CourseClass &level);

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
