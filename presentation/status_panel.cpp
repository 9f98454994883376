#include "presentation/status_panel.h"

#include "platform/allegro.h"
#include "play/course.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/time_format.h"

void printCourseNr(short levelIndex, short levels) {
  textprintf(screen, pfont, PANEL_X, 32, COLOUR_TEXT, "Level %d / %d", levelIndex + 1, levels);
}

void printLevelTime(short levelSeconds) {
  short m = levelSeconds / 60;
  short s = levelSeconds % 60;
  textprintf(screen, pfont, PANEL_X, 64, COLOUR_TEXT, clockFormat(m, s), m, s);
}

void printNrKeys(short keysTaken) {
  const char *format = thisCourse.keys == 1 ? "%d / %d key" : "%d / %d keys";
  textprintf(screen, pfont, PANEL_X, 96, COLOUR_TEXT, format, keysTaken, thisCourse.keys);
}

void printNrMoves(short moves) { textprintf(screen, pfont, PANEL_X, 144, COLOUR_TEXT, "%d moves", moves); }

void printBestMoves() {
  if (thisCourse.bestMoves == 0) return;
  textprintf(screen, pfont, PANEL_LEFT_X, 168, COLOUR_TEXT, "out of %d necessary", thisCourse.bestMoves);
}
