#include "editor/level_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const int TITLE_BUFFER = 64;
const int TITLE_MAX_READ = TITLE_BUFFER - 1;  // title bytes read at most, a zero included
const int LEVEL_FILE_MAX_READ = TITLE_MAX_READ + BOARD_CELLS;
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

  if (size - at < (size_t)BOARD_CELLS) return 0;
  unsigned char stored[BOARD_CELLS];
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    signed char v = (signed char)(bytes[at + cell] - LEVEL_FILE_CODE_BASE);
    if (v < 0 || v > TILE_START_S) return 0;
    stored[cell] = (unsigned char)v;
  }
  if (!settleMap(stored, course)) return 0;
  replaceTitle(course, title);
  return 1;
}

short loadFromFile(CourseClass &course, const char *fileName) {
  FILE *f = fopen(fileName, "rb");
  if (!f) return 0;
  // Nothing behind the longest title and the map is ever read.
  unsigned char bytes[LEVEL_FILE_MAX_READ];
  size_t size = fread(bytes, 1, sizeof bytes, f);
  fclose(f);
  return levelFromBytes(course, bytes, size);
}

void levelFileBytes(const CourseClass &course, std::string &bytes) {
  bytes.clear();
  if (course.title) bytes.append(course.title, strnlen(course.title, LEVEL_FILE_TITLE_MAX));
  bytes += '\0';
  int start = course.startY * BOARD_W + course.startX;
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    int b = cell == start ? LEVEL_FILE_START_BASE + course.startDir : course.map[cell] + LEVEL_FILE_CODE_BASE;
    bytes += (char)b;
  }
}

namespace {
// Writes every byte to `fd`; false, with errno set, at the first write that fails.
bool writeAll(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += (size_t)n;
  }
  return true;
}

// Closes `fd` after a write that went `ok`; a failing close fails the write too. The
// errno of the first failure is kept.
bool closeAfter(int fd, bool ok) {
  int failure = errno;
  if (close(fd) != 0 && ok) return false;
  errno = failure;
  return ok;
}

mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}
}  // namespace

int writeLevelFile(const CourseClass &course, const char *fileName) {
  std::string bytes;
  levelFileBytes(course, bytes);

  struct stat old;
  bool exists = stat(fileName, &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    int fd = open(fileName, O_WRONLY | O_TRUNC);
    if (fd < 0) return 0;
    return closeAfter(fd, writeAll(fd, bytes)) ? 1 : 0;
  }
  // A file we may not write stays as it is, as it would if it were emptied in place.
  if (exists && access(fileName, W_OK) != 0) return 0;

  // The new file lies beside the one it replaces (behind a link, the file the link
  // leads to), so that the rename is one step on one disk.
  std::string target = fileName;
  if (exists) {
    char *real = realpath(fileName, nullptr);
    if (real) target = real;
    free(real);
  }
  std::string temp = target + ".XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) return 0;
  bool ok = fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  ok = closeAfter(fd, ok) && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int failure = errno;
    unlink(temp.c_str());
    errno = failure;
  }
  return ok ? 1 : 0;
}

bool levelFileExists(const char *fileName) {
  struct stat st;
  return stat(fileName, &st) == 0;
}
