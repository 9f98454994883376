#include "shell/course_sequence.h"

#include <climits>

#include "editor/level_file.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/course.h"
#include "play/levels.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/ending.h"

CourseState courseState = {MODE_NONE, nullptr, 0, 0};

void finishLevel(int32_t levelSeconds) {
  courseState.levelIndex++;
  courseState.totalSeconds += levelSeconds;
  if (courseState.courseMode == MODE_OWN_LEVEL) courseState.courseMode = MODE_NONE;
}

Attempt courseAttempt(const CourseClass &level) {
  Attempt a;
  a.level = &level;
  a.title = level.title ? level.title : "";
  if (courseState.courseMode == MODE_COURSE) {
    a.panelLine = courseNrText(courseState.levelIndex, NUM_LEVELS);
  } else {
    a.panelLine = courseState.levelFile ? courseState.levelFile : "";
  }
  a.fewestMoves = courseState.courseMode == MODE_OWN_LEVEL ? FEWEST_MOVES_CHECKED : level.bestMoves;
  return a;
}

void afterAttempt(const AttemptEnd &end) {
  if (end.outcome == PLAY_FINISHED) {
    finishLevel(end.seconds);
  } else if (end.outcome == PLAY_QUIT) {
    courseState.courseMode = MODE_NONE;
  }
}

// Said over the file prompt that the title menu left on the screen.
static void reportUnreadableFile() {
  textprintf(screen, pfont, OPEN_PROMPT_FIELD_X, OPEN_PROMPT_Y, COLOUR_HIGHLIGHT, "%s", courseState.levelFile);
  textprintf_centre(screen, pfont, 320, OPEN_PROMPT_Y + 16, COLOUR_HIGHLIGHT, "Couldn't open file.");
  waitKey();
}

short endingTotal(int32_t totalSeconds) {
  if (totalSeconds > SHRT_MAX) return SHRT_MAX;
  if (totalSeconds < 0) return 0;
  return (short)totalSeconds;
}

void courseSequence() {
  CourseState &c = courseState;
  c.levelIndex = 0;
  c.totalSeconds = 0;
  while (c.courseMode != MODE_NONE) {
    restMs(100);
    CourseClass level;
    if (c.courseMode == MODE_COURSE && loadCourseLevel(level, c.levelIndex) != 0) {
      // The whole course is done; the ending with the total takes over from here.
      c.courseMode = MODE_NONE;
      ending(endingTotal(c.totalSeconds));
      break;
    }
    if (c.courseMode == MODE_OWN_LEVEL && loadFromFile(level, c.levelFile) == 0) {
      c.courseMode = MODE_NONE;
      reportUnreadableFile();
      break;
    }
    // Asked to quit, the attempt sets nothing up. A finished course still reaches its
    // ending above, so a new best time is kept.
    afterAttempt(playAttempt(courseAttempt(level)));
    releaseTitle(level);
  }
  delete[] c.levelFile;
  c.levelFile = nullptr;
}
