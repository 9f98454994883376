#include "shell/course_sequence.h"

#include <climits>
#include <cstring>
#include <string>

#include "editor/level_file.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "play/board_draw.h"
#include "play/course.h"
#include "play/course_file.h"
#include "play/level_check.h"
#include "play/levels.h"
#include "play/play_loop.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/ending.h"
#include "screens/level_end.h"
#include "screens/title_banner.h"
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

void drawAttempt(PlayState &p) {
  drawPlayScreen(p);
  if (courseState.courseMode == MODE_COURSE) {
    printCourseNr(courseState.levelIndex);
  } else if (courseState.courseMode == MODE_OWN_COURSE) {
    printCourseNr(courseState.levelIndex, ownCourseLevels());
  } else {
    textprintf(screen, pfont, PANEL_X, 32, COLOUR_TEXT, "%s", shownFileName());
  }
  printBestMoves();
}

void setUpAttempt(PlayState &p) {
  drawAttempt(p);
  printLevelTitle();
  p.spinBeat = spinBeatOf(rawclock());
}

void afterAttempt(int outcome, const PlayState &p) {
  if (outcome == PLAY_FINISHED) {
    finishLevel(p.levelSeconds);
    fadeFrom(basePal, lightPal, 4);
    endOfLevel();
  } else if (outcome == PLAY_QUIT) {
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

short fewestMovesOf(const CourseClass &level) {
  LevelCheck check;
  startCheck(check, level, steadyNs());
  while (checkSlice(check, steadyNs()) == CHECK_WORKING)
    if (quitRequested()) return 0;
  return check.verdict == CHECK_FINISHABLE ? (short)check.moves : 0;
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
  PlayState p;
  short ownBestMoves = -1;
  std::string problem;
  if (c.courseMode == MODE_OWN_COURSE && !openOwnCourse(c.levelFile, problem)) {
    c.courseMode = MODE_NONE;
    reportUnreadableFile(problem.c_str());
  }
  while (c.courseMode != MODE_NONE) {
    restMs(100);
    if (c.courseMode == MODE_COURSE && loadCourse(c.levelIndex) != 0) {
      // The whole course is done; the ending with the total takes over from here.
      c.courseMode = MODE_NONE;
      ending(endingTotal(c.totalSeconds));
      break;
    }
    if (c.courseMode == MODE_OWN_COURSE && loadOwnCourseLevel(c.levelIndex) != 0) {
      c.courseMode = MODE_NONE;
      courseEnding(ownCourseTitle(), endingTotal(c.totalSeconds), courseHiscoreFile(c.levelFile).c_str());
      break;
    }
    if (c.courseMode == MODE_OWN_LEVEL) {
      if (loadFromFile(thisCourse, c.levelFile) == 0) {
        c.courseMode = MODE_NONE;
        reportUnreadableFile("Couldn't open file.");
        break;
      }
      // Worked out for the first attempt; a restart reads the same file again.
      if (ownBestMoves < 0) ownBestMoves = fewestMovesOf(thisCourse);
      thisCourse.bestMoves = ownBestMoves;
    }
    // Asked to quit: no new attempt is set up. A finished course still reaches its
    // ending above, so a new best time is kept.
    if (quitRequested()) {
      c.courseMode = MODE_NONE;
      break;
    }
    setUpAttempt(p);
    afterAttempt(playLoop(p), p);
  }
  closeOwnCourse();
  delete[] c.levelFile;
  c.levelFile = nullptr;
}
