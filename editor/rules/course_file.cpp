/*
 * Turns the text of a course into a title and a list of levels, and loads the files those levels
 * name. readCourseFile fetches the bytes and hands them to courseFromBytes, which goes line by
 * line: the first line that counts is the title, the later ones are levels. Its refusals go
 * through refuse, so a half-read course never reaches the caller. readCourseLevels comes
 * afterwards, since it needs the level names to find the bytes.
 */
#include "editor/rules/course_file.h"

#include <cstdio>

#include "editor/rules/level_file.h"
#include "platform/rules/file_read.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string &line) {
  size_t from = 0, to = line.size();
  while (from < to && isBlank(line[from])) from++;
  while (to > from && isBlank(line[to - 1])) to--;
  return line.substr(from, to - from);
}

// A line quoted in an error, cut so that the error fits on the screen's line.
std::string quoted(const std::string &text) {
  const size_t most = 12;
  return "\"" + (text.size() > most ? text.substr(0, most) + "..." : text) + "\"";
}

// Returns false so that a caller can refuse and return in one statement. Line number 0 leaves out
// the "line N: " prefix, for faults of the file as a whole.
bool refuse(CourseFile &course, std::string &error, int lineNumber, const std::string &why) {
  course = CourseFile();
  error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + why : why;
  return false;
}

// Reads "NAME" or "NAME MOVES" into `level`.
bool levelFromLine(const std::string &line, CourseLevel &level) {
  // "second 14" splits into "second" and "14"; a name alone leaves `moves` empty.
  size_t blank = 0;
  while (blank < line.size() && !isBlank(line[blank])) blank++;
  std::string name = line.substr(0, blank);
  std::string moves = trimmed(line.substr(blank));
  if (!isFileStem(name)) return false;
  level.name = name;
  level.fewestMoves = 0;
  if (moves.empty()) return true;
  // At most four digits without a leading zero keep the value within 1 to 9999, which fits a
  // short: "14" passes, while "0", "014" and "12345" do not.
  if (moves.size() > 4 || moves[0] == '0') return false;
  for (char c : moves)
    if (c < '0' || c > '9') return false;
  level.fewestMoves = (short)std::stoi(moves);
  return true;
}

}  // namespace

bool courseFromBytes(const char *bytes, size_t size, CourseFile &course, std::string &error) {
  course = CourseFile();
  bool haveTitle = false;
  int lineNumber = 0;
  size_t at = 0;
  while (at < size) {
    size_t end = at;
    while (end < size && bytes[end] != '\n') end++;
    std::string line(bytes + at, end - at);
    // Steps over the newline. A last line without one puts `at` beyond `size`, which ends the
    // loop.
    at = end + 1;
    lineNumber++;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    std::string text = trimmed(line);
    // A comment may be indented like the lines around it.
    bool comment = !text.empty() && text[0] == '#';
    // The raw line is checked before comments are skipped, so a control character is refused even
    // in a comment. As unsigned values, bytes above 127 are not mistaken for ones below 32.
    for (unsigned char c : line) {
      bool control = (c < 32 && c != '\t') || c == 127;
      if (control || (c > 127 && !comment)) {
        char what[64];
        snprintf(what, sizeof what, "byte %d is not text", c);
        return refuse(course, error, lineNumber, what);
      }
    }
    if (comment || text.empty()) continue;

    if (!haveTitle) {
      if (text.size() > (size_t)COURSE_TITLE_MAX)
        return refuse(course, error, lineNumber,
                      "title over " + std::to_string(COURSE_TITLE_MAX) + " characters");
      course.title = text;
      // The screen's font has no tab: a tab in the title shows as a blank.
      for (char &c : course.title)
        if (c == '\t') c = ' ';
      haveTitle = true;
      continue;
    }
    CourseLevel level;
    if (!levelFromLine(text, level))
      return refuse(course, error, lineNumber, quoted(text) + " is no level name");
    // Tested before adding, so the 99th level gets in and the 100th is refused.
    if (course.levels.size() == (size_t)COURSE_LEVELS_MAX)
      return refuse(course, error, lineNumber, "more than " + std::to_string(COURSE_LEVELS_MAX) + " levels");
    course.levels.push_back(level);
  }
  if (!haveTitle) return refuse(course, error, 0, "no title");
  if (course.levels.empty()) return refuse(course, error, 0, "no level");
  return true;
}

int readCourseFile(const char *fileName, CourseFile &course, std::string &error) {
  course = CourseFile();
  std::string bytes;
  PlainFileRead read = readPlainFile(fileName, COURSE_FILE_MAX_BYTES, bytes);
  if (read.status == PLAIN_FILE_TOO_LARGE) {
    error = "larger than " + std::to_string(COURSE_FILE_MAX_BYTES / 1024) + " KiB";
    return COURSE_FILE_NOT_A_COURSE;
  }
  if (read.status != PLAIN_FILE_READ) {
    error = plainFileReason(read);
    return COURSE_FILE_UNREADABLE;
  }
  return courseFromBytes(bytes.data(), bytes.size(), course, error) ? COURSE_FILE_READ : COURSE_FILE_NOT_A_COURSE;
}

std::string courseLevelFile(const std::string &courseFileName, const std::string &levelName) {
  size_t slash = courseFileName.rfind('/');
  // The slash stays with the folder: "sets/forest.brc" and level "first" give "sets/first.bru".
  std::string folder = slash == std::string::npos ? "" : courseFileName.substr(0, slash + 1);
  return folder + levelName + LEVEL_FILE_EXTENSION;
}

int readCourseLevels(const std::string &courseFileName, CourseFile &course) {
  for (size_t i = 0; i < course.levels.size(); i++) {
    CourseLevel &level = course.levels[i];
    std::string file = courseLevelFile(courseFileName, level.name);
    CourseClass record;
    // Decoding into a scratch record only proves that the level can be played; the course keeps
    // the raw bytes. The record's title is released after success and failure alike, before the
    // return.
    bool read = readLevelFileBytes(file.c_str(), level.bytes) &&
                levelFromBytes(record, (const unsigned char *)level.bytes.data(), level.bytes.size());
    releaseTitle(record);
    if (!read) return (int)i;
  }
  return -1;
}

std::string courseHiscoreFile(const std::string &courseFileName) {
  size_t slash = courseFileName.rfind('/');
  std::string name = slash == std::string::npos ? courseFileName : courseFileName.substr(slash + 1);
  return name + COURSE_HISCORE_SUFFIX;
}
