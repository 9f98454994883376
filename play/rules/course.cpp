/*
 * Manages the level record's owned title and splits a stored map into plain tiles and the hero's
 * start.
 */
#include "play/rules/course.h"

#include <cstring>

CourseClass thisCourse;

void replaceTitle(CourseClass &course, const char *text) {
  // The old title is freed before `text` is read, so `text` must not point into it.
  delete[] course.title;
  course.title = nullptr;
  if (!text) return;
  course.title = new char[strlen(text) + 1];
  strcpy(course.title, text);
}

void releaseTitle(CourseClass &course) { replaceTitle(course, nullptr); }

short keysOnBoard(const CourseClass &course) {
  short keys = 0;
  for (unsigned char code : course.map) keys += code == TILE_KEY;
  return keys;
}

bool settleMap(const unsigned char stored[BOARD_CELLS], CourseClass &course) {
  int start = -1;
  // This pass only reads, so a refused map leaves `course` untouched.
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    if (stored[cell] > TILE_START_S) return false;
    if (stored[cell] >= TILE_START_N) start = cell;
  }
  if (start < 0) return false;
  course.keys = 0;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    unsigned char code = stored[cell];
    if (code == TILE_KEY) course.keys++;
    if (code >= TILE_START_N) code = TILE_EMPTY;
    course.map[cell] = code;
  }
  // Cell 47 gives x 7, y 2; marker 31 gives 31 - 29 = 2, east.
  course.startX = start % BOARD_W;
  course.startY = start / BOARD_W;
  course.startDir = stored[start] - TILE_START_N;
  return true;
}
