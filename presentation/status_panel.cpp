#include "presentation/status_panel.h"

#include "platform/allegro.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "play/course.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

const int PANEL_X = 504;

void printCourseNr(short levelIndex) {
  textprintf(screen, pfont, PANEL_X, 32, COLOUR_TEXT, "Level %d / %d", levelIndex + 1, NUM_LEVELS);
}

void printLevelTime(short levelSeconds) {
  short m = levelSeconds / 60;
  short s = levelSeconds % 60;
  const char *format;
  if (m <= 9 && s <= 9) {
    format = "0%d:0%d";
  } else if (m <= 9) {
    format = "0%d:%d";
  } else if (s <= 9) {
    format = "%d:0%d";
  } else {
    format = "%d:%d";
  }
  textprintf(screen, pfont, PANEL_X, 64, COLOUR_TEXT, format, m, s);
}

void printNrKeys(short keysTaken) {
  const char *format = thisCourse.keys == 1 ? "%d / %d key" : "%d / %d keys";
  textprintf(screen, pfont, PANEL_X, 96, COLOUR_TEXT, format, keysTaken, thisCourse.keys);
}

void printNrMoves(short moves) { textprintf(screen, pfont, PANEL_X, 144, COLOUR_TEXT, "%d moves", moves); }

void printBestMoves() {
  if (thisCourse.bestMoves == 0) return;
  textprintf(screen, pfont, 488, 168, COLOUR_TEXT, "out of %d necessary", thisCourse.bestMoves);
}

void printLevelTitle() {
  const int centreX = 240;
  const int top = 216;
  int w = text_length(pfont, thisCourse.title) + 32;
  int h = 32;
  int left = centreX - w / 2;
  BITMAP *under = create_bitmap(w, h);
  blit(screen, under, left, top, 0, 0, w, h);

  // The plate is only text backgrounds: blanks around the title in colour 11 on 11,
  // one character wider in the middle rows.
  text_mode(COLOUR_BACKGROUND);
  textprintf_centre(screen, pfont, centreX, top, COLOUR_BACKGROUND, " %s ", thisCourse.title);
  textprintf_centre(screen, pfont, centreX, top + 16, COLOUR_BACKGROUND, " %s ", thisCourse.title);
  textprintf_centre(screen, pfont, centreX, top + 8, COLOUR_BACKGROUND, "  %s  ", thisCourse.title);
  textprintf_centre(screen, pfont, centreX, top + 8, COLOUR_HIGHLIGHT, " %s ", thisCourse.title);

  delete[] thisCourse.title;
  thisCourse.title = nullptr;

  clear_keybuf();
  readKey();
  fadeFrom(lightPal, basePal, 4);
  rest(100);

  blit(under, screen, 0, 0, left, top, w, h);
  destroy_bitmap(under);
}
