// The level file reader on any bytes: it reads a level or refuses the bytes and
// leaves the record as it was; what it reads is a level the game can play, and
// writing it back gives a file that reads as the same level (its title cut to what a
// file holds).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/rules/level_file.h"
#include "play/rules/level_text.h"

#define CHECK(condition) \
  if (!(condition)) abort()

static void checkPlayable(const CourseClass &c) {
  CHECK(c.startX < BOARD_W && c.startY < BOARD_H && c.startDir <= DIR_SOUTH);
  CHECK(c.title && strlen(c.title) <= 63);
  int keys = 0;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    CHECK(c.map[cell] < NUM_TILES);
    if (c.map[cell] == TILE_KEY) keys++;
  }
  CHECK(keys == c.keys);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  CourseClass course;
  memset(course.map, 0xab, sizeof course.map);
  course.keys = -3;
  course.bestMoves = 77;
  course.startX = course.startY = course.startDir = 99;
  if (!levelFromBytes(course, data, size)) {
    CHECK(course.title == nullptr && course.keys == -3 && course.startX == 99 && course.map[399] == 0xab);
    return 0;
  }
  checkPlayable(course);
  CHECK(course.bestMoves == 77);

  std::string bytes;
  levelFileBytes(course, bytes);
  CourseClass again;
  CHECK(levelFromBytes(again, (const uint8_t *)bytes.data(), bytes.size()) == 1);
  CHECK(std::string(again.title) == std::string(course.title).substr(0, LEVEL_FILE_TITLE_MAX));
  CHECK(memcmp(again.map, course.map, sizeof course.map) == 0);
  CHECK(again.startX == course.startX && again.startY == course.startY && again.startDir == course.startDir);

  // Every level that a file holds can be written as text and read back.
  CourseClass fromText;
  std::string error;
  CHECK(courseFromRows(rowsOfCourse(course), fromText, error));
  CHECK(memcmp(fromText.map, course.map, sizeof course.map) == 0 && fromText.keys == course.keys);

  releaseTitle(again);
  releaseTitle(course);
  return 0;
}
