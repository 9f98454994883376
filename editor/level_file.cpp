#include "editor/level_file.h"

#include <cstdio>
#include <cstring>

namespace {
const int TITLE_BUFFER = 64;
const int TITLE_MAX_READ = TITLE_BUFFER - 1;  // title bytes read at most, a zero included
}  // namespace

short loadFromFile(CourseClass &course, const char *fileName) {
  FILE *f = fopen(fileName, "rb");
  if (!f) return 0;

  // The title ends with its zero byte or after 63 bytes; the map follows.
  char title[TITLE_BUFFER];
  int length = 0;
  while (length < TITLE_MAX_READ) {
    int c = fgetc(f);
    if (c == EOF) {
      fclose(f);
      return 0;
    }
    if (c == 0) break;
    title[length++] = (char)c;
  }
  title[length] = '\0';

  unsigned char map[BOARD_CELLS];
  int startX = -1, startY = -1, startDir = 0;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    int c = fgetc(f);
    signed char v = (signed char)(c - LEVEL_FILE_CODE_BASE);
    if (c == EOF || v < 0 || v > TILE_START_S) {
      fclose(f);
      return 0;
    }
    if (v >= TILE_START_N) {
      startX = cell % BOARD_W;
      startY = cell / BOARD_W;
      startDir = v - TILE_START_N;
      v = TILE_EMPTY;
    }
    map[cell] = (unsigned char)v;
  }
  fclose(f);
  if (startX < 0) return 0;

  course.startX = startX;
  course.startY = startY;
  course.startDir = startDir;
  delete[] course.title;
  course.title = new char[length + 1];
  memcpy(course.title, title, length + 1);
  course.keys = 0;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    if (map[cell] == TILE_KEY) course.keys++;
    course.map[cell] = map[cell];
  }
  return 1;
}

void levelFileBytes(const CourseClass &course, std::string &bytes) {
  bytes.clear();
  if (course.title) bytes += course.title;
  bytes += '\0';
  int start = course.startY * BOARD_W + course.startX;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    int b = cell == start ? LEVEL_FILE_START_BASE + course.startDir : course.map[cell] + LEVEL_FILE_CODE_BASE;
    bytes += (char)b;
  }
}

int writeLevelFile(const CourseClass &course, const char *fileName) {
  FILE *f = fopen(fileName, "wb");
  if (!f) return 0;
  std::string bytes;
  levelFileBytes(course, bytes);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return 1;
}
