// The level tool's grid reader on any text: the lines become rows and the rows a
// level, or the text is refused with a reason; a level read prints as rows that read
// back as the same level.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "play/rules/level_text.h"

#define CHECK(condition) \
  if (!(condition)) abort()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text((const char *)data, size);
  std::vector<std::string> rows = rowsOfText(text);
  for (const std::string &row : rows) {
    CHECK(!row.empty() && row[0] != '#');
    CHECK(row.back() != ' ' && row.back() != '\t' && row.back() != '\r');
  }
  CourseClass course;
  course.keys = -3;
  std::string error;
  if (!courseFromRows(rows, course, error)) {
    CHECK(!error.empty() && course.keys == -3);
    return 0;
  }
  CHECK(course.startX < BOARD_W && course.startY < BOARD_H && course.startDir <= DIR_SOUTH);

  std::string printed;
  for (const std::string &row : rowsOfCourse(course)) printed += row + "\n";
  std::vector<std::string> again = rowsOfText(printed);
  CHECK(again == rowsOfCourse(course));
  CourseClass reread;
  CHECK(courseFromRows(again, reread, error));
  CHECK(memcmp(reread.map, course.map, sizeof course.map) == 0 && reread.keys == course.keys);
  CHECK(reread.startX == course.startX && reread.startY == course.startY && reread.startDir == course.startDir);
  return 0;
}
