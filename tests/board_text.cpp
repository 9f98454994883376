/*
 * Pads a picture to a full board of '.' cells for the level parser, so a test draws only the top
 * left part it needs.
 */
#include "board_text.h"

#include <cstdio>
#include <cstdlib>

#include "play/rules/level_text.h"

void courseFromText(CourseClass &course, const std::vector<std::string> &rows) {
  std::vector<std::string> full(BOARD_H, std::string(BOARD_W, '.'));
  // Rows beyond BOARD_H are dropped silently; one longer than BOARD_W lengthens its line.
  for (size_t y = 0; y < rows.size() && y < full.size(); y++) full[y].replace(0, rows[y].size(), rows[y]);
  std::string error;
  if (!courseFromRows(full, course, error)) {
    fprintf(stderr, "A test board cannot be read: %s\n", error.c_str());
    abort();
  }
}

CourseClass courseOfText(const std::vector<std::string> &rows) {
  CourseClass course;
  course.bestMoves = 0;
  courseFromText(course, rows);
  return course;
}
