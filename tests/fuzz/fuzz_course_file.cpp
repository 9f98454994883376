// The course file reader on any bytes: it reads a course or refuses the bytes with a
// reason and nothing read; a course it reads has a title that the game can show, 1 to
// 99 levels named as the prompt takes names, and written out again as plain lines it
// reads back as the same course.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/rules/level_file.h"
#include "editor/rules/course_file.h"

#define CHECK(condition) \
  if (!(condition)) abort()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  CourseFile course;
  std::string error;
  if (!courseFromBytes((const char *)data, size, course, error)) {
    CHECK(!error.empty() && course.title.empty() && course.levels.empty());
    return 0;
  }
  CHECK(!course.title.empty() && course.title.size() <= (size_t)COURSE_TITLE_MAX);
  CHECK(course.title.front() != ' ' && course.title.back() != ' ' && course.title.front() != '#');
  for (char c : course.title) CHECK(c >= 32 && c <= 126);
  CHECK(!course.levels.empty() && course.levels.size() <= (size_t)COURSE_LEVELS_MAX);

  std::string text = course.title + "\n";
  for (const CourseLevel &level : course.levels) {
    CHECK(isFileStem(level.name));
    CHECK(level.fewestMoves >= 0 && level.fewestMoves <= COURSE_MOVES_MAX);
    CHECK(level.bytes.empty());
    text += level.name;
    if (level.fewestMoves > 0) text += " " + std::to_string(level.fewestMoves);
    text += "\n";
  }
  CourseFile again;
  CHECK(courseFromBytes(text.data(), text.size(), again, error));
  CHECK(again.title == course.title && again.levels.size() == course.levels.size());
  for (size_t i = 0; i < course.levels.size(); i++)
    CHECK(again.levels[i].name == course.levels[i].name && again.levels[i].fewestMoves == course.levels[i].fewestMoves);
  return 0;
}
