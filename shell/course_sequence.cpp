#include "shell/course_sequence.h"

#include "editor/level_file.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "play/board_draw.h"
#include "play/course.h"
#include "play/play_loop.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"

unsigned char courseMode = MODE_NONE;
char *levelFile = nullptr;
short levelIndex = 0;
int32_t totalSeconds = 0;
bool playing = false;

void finishLevel(int32_t levelSeconds) {
  levelIndex++;
  totalSeconds += levelSeconds;
  playing = false;
  if (courseMode == MODE_OWN_LEVEL) courseMode = MODE_NONE;
}

void restartLevel() { playing = false; }

void quitPlaying() {
  playing = false;
  courseMode = MODE_NONE;
}

void setUpAttempt(PlayState &p) {
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(lightPal);
  resetPlay(p, thisCourse);
  drawFrame();
  waitRetrace();
  drawBoard(p, thisCourse);
  p.redraw = false;
  text_mode(COLOUR_BACKGROUND);
  if (courseMode == MODE_COURSE) {
    printCourseNr(levelIndex);
    printBestMoves();
  } else {
    textprintf(screen, pfont, 504, 32, COLOUR_TEXT, "%s", levelFile);
  }
  printLevelTime(0);
  printNrKeys(0);
  printNrMoves(0);
  printLevelTitle();
  p.spinBeat = spinBeatOf(rawclock());
}

void courseSequence() {
  levelIndex = 0;
  totalSeconds = 0;
  PlayState p;
  while (courseMode != MODE_NONE) {
    playing = true;
    rest(100);
    if (courseMode == MODE_COURSE && loadCourse(levelIndex) != 0) {
      // The whole course is done; the ending with the total takes over from here.
      playing = false;
      courseMode = MODE_NONE;
      break;
    }
    if (courseMode == MODE_OWN_LEVEL && loadFromFile(thisCourse, levelFile) == 0) {
      // Said over the file prompt that the title menu left on the screen.
      textprintf(screen, pfont, 316, 224, COLOUR_HIGHLIGHT, "%s", levelFile);
      textprintf_centre(screen, pfont, 320, 240, COLOUR_HIGHLIGHT, "Couldn't open file.");
      playing = false;
      courseMode = MODE_NONE;
      clear_keybuf();
      readKey();
      break;
    }
    setUpAttempt(p);
    playLoop(p);
  }
  delete[] levelFile;
  levelFile = nullptr;
}
