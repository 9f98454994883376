#include <cstring>

#include "play/course.h"
#include "play/course_data.h"

void setTitle(const char *text) {
  thisCourse.title = new char[strlen(text) + 1];
  strcpy(thisCourse.title, text);
}

int loadCourse(short level) {
  if (level >= NUM_LEVELS) return -1;
  setTitle(COURSE_TITLES[level]);
  thisCourse.bestMoves = COURSE_BEST_MOVES[level];
  thisCourse.keys = 0;
  for (int y = 0; y < BOARD_H; y++) {
    for (int x = 0; x < BOARD_W; x++) {
      int cell = y * BOARD_W + x;
      unsigned char code = COURSE_MAPS[level][cell];
      if (code == TILE_KEY) thisCourse.keys++;
      if (code >= TILE_START_N && code <= TILE_START_S) {
        thisCourse.startX = x;
        thisCourse.startY = y;
        thisCourse.startDir = code - TILE_START_N;
        code = TILE_EMPTY;
      }
      thisCourse.map[cell] = code;
    }
  }
  return 0;
}
