// The level check run between the game's waits, so that the game stays alive while
// the solver searches: a stretch of work, then a rest of a millisecond in which the
// picture is shown and the display's input handled (keys reach the keystroke buffer,
// the close button, F11 and a signal act as in any wait). The editor's check and the
// fewest moves of an own level, worked out while its title banner waits, run so.
#pragma once

#include "play/rules/level_check.h"

// A stretch ends after this much of the steady clock, or after this many slices (on a
// clock that stands still, as in the tests, too).
const long long CHECK_STRETCH_NS = 15000000LL;
const int CHECK_STRETCH_SLICES = 16;

// Starts checking `level`, its keys counted afresh, with no time worked yet.
void startCheckRun(LevelCheck &check, const CourseClass &level);

// Works on `check` for a stretch, then rests a millisecond. Returns the verdict,
// CHECK_WORKING while there is more to do. Only the time worked counts against the
// check's limit, so a check can be left and taken up again later.
int workOnCheck(LevelCheck &check);
