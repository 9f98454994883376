// Checking a kept run without a display: each level of it replayed by the rules and
// held against what the run says of it, its clock against what its passes take.
#pragma once
#include <string>
#include <vector>

#include "play/rules/course.h"
#include "play/rules/run_file.h"

enum RunVerdict {
  RUN_HOLDS,            // every level finishes with the moves and time the run says
  RUN_DOES_NOT_FINISH,  // the tokens end, or run too long, before the level is finished
  RUN_TIME_DIFFERS,     // a level's shown time, or the course's total, is not the run's
  RUN_MOVES_DIFFER,     // a level finishes with other moves than the run says
  RUN_LEVEL_CHANGED,    // the level is not the one the run was made on (another hash)
  RUN_TITLE_DIFFERS,    // the run's title line is not the level's title
  RUN_TIME_TOO_SHORT,   // the clock counts fewer ticks than the passes between its readings take
  RUN_CLOCK_GOES_BACK,  // a reading comes before the one before it (the readings of a level
                        // from its first key on, pauses included, span a day or more)
  RUN_NO_LEVEL          // the level file the run names cannot be read as a level
};

// The verdict as the level tool prints it: "holds", "does not finish", ...
const char *runVerdictText(int verdict);

// The level `run` names: the built-in level, or the level file in `folder` (empty for
// the current one), with its title. Returns false, with one line in `error`, when the
// file cannot be read as a level. The caller releases the title (releaseTitle).
// A level file not in `folder` is looked for among the courses that come with the game
// (coursesBesideDataFile), so the runs of those courses' levels hold from the
// player's folder too.
bool levelOfRun(const LevelRun &run, const std::string &folder, CourseClass &level, std::string &error);

// The folder of the courses that come with the game, beside the data file that
// "brumo2.dat" in `folder` (empty for the current one) leads to; empty when there is none.
std::string coursesBesideDataFile(const std::string &folder);

// The ticks of a run that holds, the sum of its levels' (checkRun); -1 when it does not hold.
long long runTicks(const RunFile &run, const std::string &folder);

// Replays one level's tokens on `level` and compares: RUN_HOLDS or what differs.
//
// The readings in the tokens are the run's own word; what proves them is the passes
// between them. In play a pass that has something to draw waits for the next 60 Hz
// beat before it draws, and the beats stand 1/60 s apart, so from one reading to a
// later one the level clock counts at least the ticks of the passes between them that
// waited so (tickOfPass), less one tick for rounding, and two for each pause between
// them (the pass a pause is taken in waits before the pause, where the clock does not
// count, and each stretch between pauses rounds on its own). A slide of N cells is 12 N
// such passes. Passes with nothing to draw (the hero at rest) take no time of their own
// and prove none.
// `ticks`, when set, gets the ticks the level clock counted to the level's end.
int checkLevelRun(const LevelRun &run, const CourseClass &level, long *ticks = nullptr);

struct RunCheck {
  int verdict = RUN_HOLDS;
  int level = -1;       // the index in run.levels of the first level that fails
  std::string detail;   // for RUN_NO_LEVEL, why
  // The ticks each level's clock counted to its end, while the run holds: the run's
  // time finer than its shown seconds.
  std::vector<long> ticks;
};

// Checks every level of `run` (level files looked for in `folder`) and the total of a
// course run, or of a run that states one: the sum of its levels' times.
RunCheck checkRun(const RunFile &run, const std::string &folder);
