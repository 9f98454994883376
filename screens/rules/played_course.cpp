/*
 * Describes the built-in course as a value, loads levels from such values and ranks a new total
 * among a course's best times. Ranking compares whole seconds first and turns to the kept runs'
 * ticks only to settle a tie.
 */
#include "screens/rules/played_course.h"

#include "editor/rules/level_file.h"
#include "play/rules/course_data.h"
#include "play/rules/level_check.h"
#include "play/rules/levels.h"
#include "play/rules/kept_runs.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "screens/rules/hiscore.h"

Course builtInCourse() {
  Course course;
  // The ending's name for it: "You finished the whole game in 04:09".
  course.title = "the whole game";
  for (int i = 0; i < NUM_LEVELS; i++) {
    CourseEntry entry;
    entry.builtIn = i;
    entry.fewestMoves = COURSE_BEST_MOVES[i];
    course.levels.push_back(entry);
  }
  course.hiscoreFile = HISCORE_FILE_NAME;
  course.list = hiscore;
  course.credits = true;
  course.runCourse = BUILT_IN_COURSE;
  course.keepsRuns = true;
  return course;
}

int loadLevelOf(const Course &course, short index, CourseClass &level) {
  if (index < 0 || (size_t)index >= course.levels.size()) return -1;
  const CourseEntry &entry = course.levels[index];
  if (entry.builtIn >= 0) return loadCourseLevel(level, (short)entry.builtIn);
  if (!levelFromBytes(level, (const unsigned char *)entry.bytes.data(), entry.bytes.size())) return -1;
  // The marker FEWEST_MOVES_CHECKED is not a move count, so the level gets 0 in its place.
  level.bestMoves = entry.fewestMoves == FEWEST_MOVES_CHECKED ? 0 : entry.fewestMoves;
  return 0;
}

// The test for an empty runCourse comes first because a run may name no course either, and two
// empty names would compare equal.
bool wholeCourseRun(const Course &course, const RunFile &run) {
  return !course.runCourse.empty() && run.course == course.runCourse && run.levels.size() == course.levels.size();
}

void courseRowRuns(const Course &course, const HiscoreListEntry list[], long long ticks[], RunFile runs[]) {
  for (int i = 0; i < HISCORE_ROWS; i++) {
    ticks[i] = -1;
    // runs[i] is left untouched for a skipped row, so callers must look at ticks[i] before using
    // it.
    if (course.runCourse.empty() || hiscoreRowEmpty(list[i])) continue;
    ticks[i] = rowRunOf(course.hiscoreFile.c_str(), i, course.runCourse, course.levelsFolder, list[i].name,
                        list[i].time, runs[i]);
  }
}

int courseRowFor(const Course &course, const HiscoreListEntry list[], unsigned short time, const RunFile &run) {
  int row = hiscoreRowFor(list, time);
  // Only a tie with a row whose run is kept can move the new time up.
  bool tie = false;
  // In a list of 249, 300 and empty rows, a new 249 gets row 1 at first and ties with row 0. The
  // runs are then fetched, and fewer ticks than row 0's move it up to row 0.
  for (int i = 0; i < HISCORE_ROWS; i++) tie = tie || (list[i].time == time && (row < 0 || i < row));
  if (!tie || !wholeCourseRun(course, run)) return row;
  long long ticks[HISCORE_ROWS];
  RunFile runs[HISCORE_ROWS];
  courseRowRuns(course, list, ticks, runs);
  return hiscoreRowFor(list, time, runTicks(run, course.levelsFolder), ticks);
}
