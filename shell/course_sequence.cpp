#include "shell/course_sequence.h"

#include <climits>
#include <string>

#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/rules/course.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/ending.h"
#include "screens/rules/hiscore.h"
#include "shell/own_course.h"

CourseState courseState = {MODE_NONE, nullptr, 0, 0, 0, RunFile()};

bool openCourse(Course &course, std::string &problem) {
  const CourseState &c = courseState;
  switch (c.courseMode) {
    case MODE_COURSE: course = builtInCourse(); return true;
    case MODE_OWN_LEVEL: return openOwnLevel(c.levelFile, course, problem);
    case MODE_OWN_COURSE: return openOwnCourse(c.levelFile, course, problem);
  }
  return false;
}

void finishLevel(int32_t levelSeconds, long ticks) {
  courseState.levelIndex++;
  courseState.totalSeconds += levelSeconds;
  courseState.ticks += ticks;
}

Attempt courseAttempt(const Course &course, const CourseClass &level, const CourseSplits *splits) {
  short index = courseState.levelIndex;
  Attempt a;
  a.level = &level;
  a.title = level.title ? level.title : "";
  a.panelLine = course.panelLine.empty() ? courseNrText(index, (short)course.levels.size()) : course.panelLine;
  a.fewestMoves = course.levels[index].fewestMoves;
  a.splits = splits;
  a.splitLevel = (size_t)index;
  a.ticksBefore = courseState.ticks;
  // The level's best run kept races beside the player as a ghost.
  LevelRun best;
  if (keptBestRun(course, (size_t)index, best) >= 0) a.ghostTokens = best.tokens;
  return a;
}

void afterAttempt(const AttemptEnd &end) {
  if (end.outcome == PLAY_FINISHED) {
    finishLevel(end.seconds, end.ticks);
  } else if (end.outcome == PLAY_QUIT) {
    courseState.courseMode = MODE_NONE;
  }
}

// Said over the file prompt that the title menu left on the screen: the file's name
// in the field and `problem` under it.
static void reportUnreadableFile(const char *problem) {
  textprintf(screen, pfont, OPEN_PROMPT_FIELD_X, OPEN_PROMPT_Y, COLOUR_HIGHLIGHT, "%s", shownFileName(courseState.levelFile));
  textprintf_centre(screen, pfont, 320, OPEN_PROMPT_Y + 16, COLOUR_HIGHLIGHT, "%s", problem);
  waitKey();
}

short endingTotal(int32_t totalSeconds) {
  if (totalSeconds > SHRT_MAX) return SHRT_MAX;
  if (totalSeconds < 0) return 0;
  return (short)totalSeconds;
}

void keepFinishedRun(const Course &course, const AttemptEnd &end, const CourseClass &level) {
  if (end.outcome != PLAY_FINISHED) return;
  RunFile &courseRun = courseState.run;
  if (end.tokens.empty()) {
    // Not recorded as it was played: the course run can no longer be whole.
    courseRun.course.clear();
    return;
  }
  const CourseEntry &entry = course.levels[courseState.levelIndex];
  LevelRun run = finishedLevelRun(level, entry.builtIn, entry.file, end.moves, end.seconds, end.tokens);
  if (course.keepsRuns) keepBestRun(run);
  courseRun.levels.push_back(run);
  courseRun.total += run.seconds;
}

void courseSequence() {
  CourseState &c = courseState;
  c.levelIndex = 0;
  c.totalSeconds = 0;
  c.ticks = 0;
  Course course;
  std::string problem;
  if (c.courseMode != MODE_NONE && !openCourse(course, problem)) {
    c.courseMode = MODE_NONE;
    reportUnreadableFile(problem.c_str());
  }
  c.run = RunFile();
  c.run.course = course.runCourse;
  // A course with best times races the runs kept behind them, as they stand before it
  // starts: the best runs this play keeps count from the next.
  CourseSplits splits;
  if (c.courseMode != MODE_NONE && !course.hiscoreFile.empty()) {
    HiscoreListEntry read[HISCORE_ROWS];
    if (!course.list) readHiscoreFile(read, course.hiscoreFile.c_str());
    splits = courseSplits(course, course.list ? course.list : read);
    emptyHiscore(read);
  }
  while (c.courseMode != MODE_NONE && c.levelIndex < (short)course.levels.size()) {
    restMs(100);
    loadLevelOf(course, c.levelIndex, thisCourse);
    // Asked to quit, the attempt sets nothing up. A finished course still reaches its
    // ending below, so a new best time is kept.
    AttemptEnd end = playAttempt(courseAttempt(course, thisCourse, &splits));
    keepFinishedRun(course, end, thisCourse);
    afterAttempt(end);
  }
  // The whole course is done: its ending with the total takes over (an own level has
  // none, and goes back to the menu).
  if (c.courseMode != MODE_NONE && !course.hiscoreFile.empty()) {
    restMs(100);
    ending(course, endingTotal(c.totalSeconds), c.run);
  }
  c.courseMode = MODE_NONE;
  c.run = RunFile();
  releaseTitle(thisCourse);
  delete[] c.levelFile;
  c.levelFile = nullptr;
}
