// What the title menu hands to play: the built-in course, a course of the player's
// own (a course file and the level files it names) or one own level, a course of one.
// Each is a value of Course, read whole before anything is played, so that a restart
// or the next level never finds a file gone. The course sequence plays them all
// alike; its ending, the best times and the kept runs take from the value what
// differs between them.
#pragma once
#include <string>
#include <vector>

#include "play/rules/course.h"
#include "play/rules/run_file.h"

struct HiscoreListEntry;

// One level of a course.
struct CourseEntry {
  int builtIn = -1;       // the built-in level's index, 0 to 10; -1 for a level file
  std::string file;       // the level file as the course names it ("NAME.bru"); its runs are named after it
  std::string bytes;      // the level file's bytes, read when the course was opened
  short fewestMoves = 0;  // on the panel: "out of N necessary"; 0 shows none; or FEWEST_MOVES_CHECKED
};

struct Course {
  std::string title;                // as its ending names it ("You finished TITLE in 04:09")
  std::vector<CourseEntry> levels;  // played in this order
  std::string panelLine;            // on the panel where a level's number stands; empty: "Level 3 / 11"
  // Its best times, in the current folder; empty for a course that keeps none (an
  // own level), which has no ending: it goes back to the menu after its level.
  std::string hiscoreFile;
  // The best times in memory: the game's own list for the built-in course (read at
  // start-up, written at the end and at every new time); null for a course whose list
  // is read from its file when its ending comes.
  HiscoreListEntry *list = nullptr;
  bool credits = false;  // the credits roll before its total
  // How a run of the whole course names the course (BUILT_IN_COURSE); such a run is
  // kept behind each row of its best times (rowRunFileName). Empty: none is kept.
  std::string runCourse;
  // The folder its level files lie in, for the runs behind its rows; empty for the
  // current one.
  std::string levelsFolder;
  // The best run of each level is kept in the current folder (a level file that came
  // with the game keeps none: its run could not be checked from the player's folder).
  bool keepsRuns = false;
};

// The built-in course: "the whole game", its eleven levels with the fewest moves they
// store, "score.hi" and the game's list with the runs behind its rows, and the
// credits.
Course builtInCourse();

// Whether `run` plays the whole of `course`: its course is the one its rows' runs name
// and it holds every level.
bool wholeCourseRun(const Course &course, const RunFile &run);

// The runs behind the rows of `list`, the best times of `course`: for each row whose
// run can be watched (rowRunOf) its run in `runs` and its ticks in `ticks`; -1 in
// `ticks` for the others, and for every row of a course that keeps no row runs.
void courseRowRuns(const Course &course, const HiscoreListEntry list[], long long ticks[], RunFile runs[]);

// The row of `list` that a new total `time` of `course`, played as `run`, enters:
// a tie in whole seconds with a row goes to the tick counts where both runs are kept
// (hiscoreRowFor). -1 when it enters none.
int courseRowFor(const Course &course, const HiscoreListEntry list[], unsigned short time, const RunFile &run);

// Loads level `index` of `course` into `level` (its title replaced, its bestMoves those
// the level stores) and returns 0; returns -1 past its last level, changing nothing.
int loadLevelOf(const Course &course, short index, CourseClass &level);
