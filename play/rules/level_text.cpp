/*
 * Turns level text into a course and back. rowsOfText() cuts the text into rows, which
 * courseFromRows() checks and decodes; rowsOfCourse() goes the other way through letterOfCode().
 * Both directions rest on one legend string, where a letter's index is its tile code.
 */
#include "play/rules/level_text.h"

char letterOfCode(int code) {
  if (code < 0 || code > TILE_START_S) return '?';
  return LEVEL_LETTERS[code];
}

std::vector<std::string> rowsOfText(const std::string &text) {
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // For a last line without a newline this steps past the end of the text, which ends the loop.
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(line);
  }
  return rows;
}

bool courseFromRows(const std::vector<std::string> &rows, CourseClass &course, std::string &error) {
  if (rows.size() != (size_t)BOARD_H) {
    error = "the level has " + std::to_string(rows.size()) + " rows, not " + std::to_string(BOARD_H);
    return false;
  }
  // Decoded here first, so a bad letter in a late row leaves the course as it was.
  unsigned char stored[BOARD_CELLS];
  for (int y = 0; y < BOARD_H; y++) {
    const std::string &row = rows[y];
    if (row.size() != (size_t)BOARD_W) {
      error = "row " + std::to_string(y) + " has " + std::to_string(row.size()) + " letters, not " +
              std::to_string(BOARD_W);
      return false;
    }
    for (int x = 0; x < BOARD_W; x++) {
      int code = codeOfLetter(row[x]);
      if (code < 0) {
        error = "unknown letter '" + std::string(1, row[x]) + "' at x " + std::to_string(x) + ", y " +
                std::to_string(y);
        return false;
      }
      stored[y * BOARD_W + x] = (unsigned char)code;
    }
  }
  if (!settleMap(stored, course)) {
    error = "the level has no start (^ < > v)";
    return false;
  }
  return true;
}

std::vector<std::string> rowsOfCourse(const CourseClass &course) {
  std::vector<std::string> rows;
  for (int y = 0; y < BOARD_H; y++) {
    std::string row;
    for (int x = 0; x < BOARD_W; x++) {
      bool start = x == course.startX && y == course.startY;
      // The start cell's marker is rebuilt from the direction: 29 + 1 (west) gives code 30, the
      // letter '<'.
      row += letterOfCode(start ? TILE_START_N + course.startDir : course.map[y * BOARD_W + x]);
    }
    rows.push_back(row);
  }
  return rows;
}
