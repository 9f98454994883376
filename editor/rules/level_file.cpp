/*
 * Converts between level files and CourseClass, and holds the rules for level file names. Reading
 * goes through readLevelFileBytes and levelFromBytes, writing through levelFileBytes and
 * replaceFile, so both directions work on bytes in memory. The name functions serve the prompt:
 * addFileStems builds a sorted list, and steppedName searches it in the same fileStemBefore order.
 */
#include "editor/rules/level_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstring>

#include "platform/rules/file_read.h"
#include "platform/rules/file_replace.h"

namespace {
const int TITLE_BUFFER = 64;
const int TITLE_MAX_READ = TITLE_BUFFER - 1;  // title bytes read at most, a zero included
}  // namespace

short levelFromBytes(CourseClass &course, const unsigned char *bytes, size_t size) {
  // The title ends with its zero byte or after 63 bytes; the map follows.
  char title[TITLE_BUFFER];
  size_t at = 0;
  int length = 0;
  while (length < TITLE_MAX_READ) {
    if (at >= size) return 0;
    unsigned char c = bytes[at++];
    if (c == 0) break;
    title[length++] = (char)c;
  }
  title[length] = '\0';

  // `at` never passes `size`, so the subtraction cannot wrap around.
  if (size - at < (size_t)BOARD_CELLS) return 0;
  unsigned char stored[BOARD_CELLS];
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    // Byte 95 gives 0 and 127 gives 32, the last code allowed. Byte 94 gives -1, and 255 gives
    // 160, which turns negative as a signed char; both are refused.
    signed char v = (signed char)(bytes[at + cell] - LEVEL_FILE_CODE_BASE);
    if (v < 0 || v > TILE_START_S) return 0;
    stored[cell] = (unsigned char)v;
  }
  if (!settleMap(stored, course)) return 0;
  // Comes last, so that a refused map does not cost the course its old title.
  replaceTitle(course, title);
  return 1;
}

bool readLevelFileBytes(const char *fileName, std::string &bytes) {
  return readPlainFile(fileName, LEVEL_FILE_MAX_BYTES, bytes).status == PLAIN_FILE_READ;
}

short loadFromFile(CourseClass &course, const char *fileName) {
  std::string bytes;
  if (!readLevelFileBytes(fileName, bytes)) return 0;
  return levelFromBytes(course, (const unsigned char *)bytes.data(), bytes.size());
}

void levelFileBytes(const CourseClass &course, std::string &bytes) {
  bytes.clear();
  // 62 characters and the zero fill the 63 bytes a reader takes. With one character more it would
  // stop short of the zero and take that for the first map byte.
  if (course.title) bytes.append(course.title, strnlen(course.title, LEVEL_FILE_TITLE_MAX));
  bytes += '\0';
  int start = course.startY * BOARD_W + course.startX;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    // The marker replaces the tile code of the start cell: facing 0 gives 124, which reads back as
    // code 29.
    int b = cell == start ? LEVEL_FILE_START_BASE + course.startDir : course.map[cell] + LEVEL_FILE_CODE_BASE;
    bytes += (char)b;
  }
}

int writeLevelFile(const CourseClass &course, const char *fileName) {
  std::string bytes;
  levelFileBytes(course, bytes);
  return replaceFile(fileName, bytes);
}

bool levelFileExists(const char *fileName) {
  struct stat st;
  return stat(fileName, &st) == 0;
}

bool isFileStem(const std::string &name) {
  if (name.empty() || name.size() > (size_t)LEVEL_NAME_MAX) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool isLevelFileName(const std::string &fileName) {
  const size_t extension = strlen(LEVEL_FILE_EXTENSION);
  if (fileName.size() <= extension) return false;
  if (fileName.compare(fileName.size() - extension, extension, LEVEL_FILE_EXTENSION) != 0) return false;
  return isFileStem(fileName.substr(0, fileName.size() - extension));
}

bool fileStemBefore(const std::string &a, const std::string &b) {
  int folded = strcasecmp(a.c_str(), b.c_str());
  // "Level" and "level" tie when folded, and byte order then puts "Level" first, so only identical
  // names count as equal.
  return folded != 0 ? folded < 0 : a < b;
}

void addFileStems(const char *folder, const char *extension, std::vector<std::string> &names) {
  if (DIR *dir = opendir(folder)) {
    const size_t tail = strlen(extension);
    while (const dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (entry->d_type == DT_DIR || name.size() <= tail) continue;
      if (name.compare(name.size() - tail, tail, extension) != 0) continue;
      name.resize(name.size() - tail);
      if (isFileStem(name)) names.push_back(name);
    }
    closedir(dir);
  }
  // Sorts names already in the list along with the new ones and brings equal names together, as
  // unique needs.
  std::sort(names.begin(), names.end(), fileStemBefore);
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

std::string steppedName(const std::vector<std::string> &names, const std::string &text, int step) {
  if (names.empty()) return "";
  if (step > 0) {
    // With the names "a" and "c", the text "b" steps down to "c" and up to "a". An empty text
    // steps down to the first name and up to the last.
    auto after = std::upper_bound(names.begin(), names.end(), text, fileStemBefore);
    return after == names.end() ? names.front() : *after;
  }
  auto from = std::lower_bound(names.begin(), names.end(), text, fileStemBefore);
  return from == names.begin() ? names.back() : *(from - 1);
}
