#include "shell/course_sequence.h"

#include <climits>
#include <cstring>
#include <string>

#include "editor/rules/level_file.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/rules/course.h"
#include "editor/rules/course_file.h"
#include "play/rules/kept_runs.h"
#include "play/rules/levels.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/ending.h"
#include "shell/own_course.h"

CourseState courseState = {MODE_NONE, nullptr, 0, 0};

void finishLevel(int32_t levelSeconds) {
  courseState.levelIndex++;
  courseState.totalSeconds += levelSeconds;
  if (courseState.courseMode == MODE_OWN_LEVEL) courseState.courseMode = MODE_NONE;
}

// The own level's file as the player named it: a file that came with the game is
// shown without its folder.
static const char *shownFileName() {
  const char *slash = strrchr(courseState.levelFile, '/');
  return slash ? slash + 1 : courseState.levelFile;
}

Attempt courseAttempt(const CourseClass &level) {
  Attempt a;
  a.level = &level;
  a.title = level.title ? level.title : "";
  if (courseState.courseMode == MODE_COURSE) {
    a.panelLine = courseNrText(courseState.levelIndex, NUM_LEVELS);
  } else if (courseState.courseMode == MODE_OWN_COURSE) {
    a.panelLine = courseNrText(courseState.levelIndex, ownCourseLevels());
  } else {
    a.panelLine = courseState.levelFile ? shownFileName() : "";
  }
  bool stored = courseState.courseMode == MODE_COURSE || (courseState.courseMode == MODE_OWN_COURSE && level.bestMoves > 0);
  a.fewestMoves = stored ? level.bestMoves : FEWEST_MOVES_CHECKED;
  return a;
}

void afterAttempt(const AttemptEnd &end) {
  if (end.outcome == PLAY_FINISHED) {
    finishLevel(end.seconds);
  } else if (end.outcome == PLAY_QUIT) {
    courseState.courseMode = MODE_NONE;
  }
}

// Said over the file prompt that the title menu left on the screen: the file's name
// in the field and `problem` under it.
static void reportUnreadableFile(const char *problem) {
  textprintf(screen, pfont, OPEN_PROMPT_FIELD_X, OPEN_PROMPT_Y, COLOUR_HIGHLIGHT, "%s", shownFileName());
  textprintf_centre(screen, pfont, 320, OPEN_PROMPT_Y + 16, COLOUR_HIGHLIGHT, "%s", problem);
  waitKey();
}

short endingTotal(int32_t totalSeconds) {
  if (totalSeconds > SHRT_MAX) return SHRT_MAX;
  if (totalSeconds < 0) return 0;
  return (short)totalSeconds;
}

// The level file whose best run is kept beside it in the game's folder: the own level,
// or the own course's level, when it lies in that folder; "" for the built-in course
// and for a level or course that came with the game, whose runs could not be checked
// from the player's folder.
static std::string keptLevelFile() {
  const CourseState &c = courseState;
  if (!c.levelFile || strchr(c.levelFile, '/')) return "";
  if (c.courseMode == MODE_OWN_LEVEL) return c.levelFile;
  if (c.courseMode == MODE_OWN_COURSE) return ownCourseLevelFile(c.levelIndex);
  return "";
}

void keepFinishedRun(const AttemptEnd &end, const CourseClass &level) {
  if (end.outcome != PLAY_FINISHED) return;
  bool course = courseState.courseMode == MODE_COURSE;
  if (end.tokens.empty()) {
    // Not recorded as it was played: the course run can no longer be whole.
    courseRun.course.clear();
    return;
  }
  std::string file = keptLevelFile();
  LevelRun run = finishedLevelRun(level, course ? courseState.levelIndex : -1, file, end.moves, end.seconds,
                                  end.tokens);
  if (course || !file.empty()) keepBestRun(run);
  if (course) {
    courseRun.levels.push_back(run);
    courseRun.total += run.seconds;
  }
}

void courseSequence() {
  CourseState &c = courseState;
  c.levelIndex = 0;
  c.totalSeconds = 0;
  courseRun = RunFile();
  if (c.courseMode == MODE_COURSE) courseRun.course = BUILT_IN_COURSE;
  std::string problem;
  if (c.courseMode == MODE_OWN_COURSE && !openOwnCourse(c.levelFile, problem)) {
    c.courseMode = MODE_NONE;
    reportUnreadableFile(problem.c_str());
  }
  while (c.courseMode != MODE_NONE) {
    restMs(100);
    CourseClass level;
    if (c.courseMode == MODE_COURSE && loadCourseLevel(level, c.levelIndex) != 0) {
      // The whole course is done; the ending with the total takes over from here.
      c.courseMode = MODE_NONE;
      ending(endingTotal(c.totalSeconds));
      break;
    }
    if (c.courseMode == MODE_OWN_COURSE && loadOwnCourseLevel(level, c.levelIndex) != 0) {
      c.courseMode = MODE_NONE;
      courseEnding(ownCourseTitle(), endingTotal(c.totalSeconds), courseHiscoreFile(c.levelFile).c_str());
      break;
    }
    if (c.courseMode == MODE_OWN_LEVEL && loadFromFile(level, c.levelFile) == 0) {
      c.courseMode = MODE_NONE;
      reportUnreadableFile("Couldn't open file.");
      break;
    }
    // Asked to quit, the attempt sets nothing up. A finished course still reaches its
    // ending above, so a new best time is kept.
    AttemptEnd end = playAttempt(courseAttempt(level));
    keepFinishedRun(end, level);
    afterAttempt(end);
    releaseTitle(level);
  }
  courseRun = RunFile();
  closeOwnCourse();
  delete[] c.levelFile;
  c.levelFile = nullptr;
}
