// The course sequence: plays what the title menu asks for (the built-in course, an own
// course, one own level), level after level, attempt after attempt, and keeps the
// progress meanwhile.
#pragma once
#include <cstdint>

#include "play/attempt.h"
#include "play/rules/run_file.h"
#include "screens/rules/played_course.h"

// What the title menu asks for.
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
  long long ticks;       // the ticks their clocks counted
  RunFile run;           // the finished levels as recorded; its course is the Course's runCourse
                         // while every level so far was recorded, empty once one was not
};

extern CourseState courseState;

// The course the title menu asked for: the built-in course, or the own level or course
// in levelFile as openOwnLevel() and openOwnCourse() read it. False, with why in
// `problem`, when it cannot be played; for MODE_NONE too.
bool openCourse(Course &course, std::string &problem);

// A level was finished in `levelSeconds` shown seconds: on to the next level, its
// seconds added to the total.
void finishLevel(int32_t levelSeconds, long ticks = 0);

// The attempt at `level`, level levelIndex of `course`: the level's title on the
// banner, "Level k / n" on the panel or the course's own panel line (an own level's
// file name), and the fewest moves the course has for it (the built-in course's and
// those an own course stores), or those the check works out while its title banner
// waits.
// `splits`, when set, the kept runs the course races against; the level's best run
// kept, the ghost's.
Attempt courseAttempt(const Course &course, const CourseClass &level, const CourseSplits *splits = nullptr);

// Acts on how an attempt ended: a finished level is counted (finishLevel); a quit ends
// the sequence.
void afterAttempt(const AttemptEnd &end);

// Keeps a finished attempt at `level`, level levelIndex of `course`, as recorded: as
// the level's best run when it is that and the course keeps its runs (kept_runs), and
// in the course run.
void keepFinishedRun(const Course &course, const AttemptEnd &end, const CourseClass &level);

// The course total as the ending takes it, a 16-bit number of seconds: a total too
// large for it stays at the largest, 32767 (546:07), instead of wrapping round.
short endingTotal(int32_t totalSeconds);

// Plays what courseState.courseMode asks for until nothing more is to be played, or
// the game is asked to quit. Starts the course at its first level with a total of 0;
// after the last level the ending gets the total (a course that keeps no best times,
// an own level, has none). An own level or course that cannot be read is reported in
// one line over the file prompt, and nothing is played. Frees levelFile.
void courseSequence();
