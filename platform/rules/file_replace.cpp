#include "platform/rules/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The new file beside a file being written is hidden and named after it in a form
// plainly the game's own, which no person gives a file: ".score.hi.brumo2-new-Ab3xY9",
// the last six letters or digits those that mkstemp() puts in place of "XXXXXX".
static const char TEMP_MARK[] = ".brumo2-new-";
static const size_t TEMP_LETTERS = 6;

static std::string temporaryPattern(const std::string &target) {
  size_t slash = target.rfind('/');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, base) + "." + target.substr(base) + TEMP_MARK + std::string(TEMP_LETTERS, 'X');
}

// Writes every byte to `fd`; false, with errno set, at the first write that fails.
static bool writeAll(int fd, const std::string &bytes) {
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
static bool closeAfter(int fd, bool ok) {
  int failure = errno;
  if (close(fd) != 0 && ok) return false;
  errno = failure;
  return ok;
}

static mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the bytes over the file itself: a device, a file with other names (hard
// links) that must go on sharing it, or a file in a folder where no new file can be
// made. A regular file is cut to the new length once every byte is written. Anything
// else is written without waiting: a named pipe with no reader, or one that is full,
// fails at once instead of holding the game up.
static int writeInPlace(const char *fileName, const std::string &bytes, bool regular) {
  int fd = open(fileName, regular ? O_WRONLY : O_WRONLY | O_TRUNC | O_NONBLOCK);
  if (fd < 0) return 0;
  bool ok = writeAll(fd, bytes);
  if (regular) ok = ok && ftruncate(fd, (off_t)bytes.size()) == 0 && fsync(fd) == 0;
  return closeAfter(fd, ok) ? 1 : 0;
}

// Makes the new file beside `target` and locks it, so that a later start can tell a
// file being written from one left behind by a program that was killed. Returns its
// descriptor, or -1 with errno set.
static int makeTemporary(const std::string &target, std::string &temp) {
  for (int attempt = 0; attempt < 10; attempt++) {
    temp = temporaryPattern(target);
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return -1;
    struct stat st;
    // Another start may have taken it for a leftover in the moment before the lock.
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  errno = EAGAIN;
  return -1;
}

int replaceFile(const char *fileName, const std::string &bytes) {
  struct stat old;
  bool exists = stat(fileName, &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return writeInPlace(fileName, bytes, false);
  // A file we may not write stays as it is, as it would if it were emptied in place.
  if (exists && access(fileName, W_OK) != 0) return 0;
  // A new file would take this one name away from the others.
  if (exists && old.st_nlink > 1) return writeInPlace(fileName, bytes, true);

  // The new file lies beside the one it replaces (behind a link, the file the link
  // leads to), so that the rename is one step on one disk.
  std::string target = fileName;
  if (exists) {
    char *real = realpath(fileName, nullptr);
    if (real) target = real;
    free(real);
  }
  std::string temp;
  int fd = makeTemporary(target, temp);
  if (fd < 0) {
    if (!exists || (errno != EACCES && errno != EPERM)) return 0;
    // The folder is closed to us but the file is not: a plain write still saves it.
    fprintf(stderr, "%s is written in place: no new file can be made beside it (%s).\n", fileName, strerror(errno));
    return writeInPlace(fileName, bytes, true);
  }
  bool ok = fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  ok = closeAfter(fd, ok) && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    int failure = errno;
    unlink(temp.c_str());
    errno = failure;
  }
  return ok ? 1 : 0;
}

int writeNewFile(const char *fileName, const std::string &bytes) {
  int fd = open(fileName, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return 0;
  bool ok = closeAfter(fd, writeAll(fd, bytes) && fsync(fd) == 0);
  if (!ok) {
    int failure = errno;
    unlink(fileName);
    errno = failure;
  }
  return ok ? 1 : 0;
}

// Whether `name` is what mkstemp() makes of the pattern for a file `target` in the
// same folder; sets `target`.
static bool temporaryName(const std::string &name, std::string &target) {
  const size_t mark = sizeof TEMP_MARK - 1;
  if (name.size() < 1 + 1 + mark + TEMP_LETTERS || name[0] != '.') return false;
  size_t end = name.size() - TEMP_LETTERS - mark;
  if (name.compare(end, mark, TEMP_MARK) != 0) return false;
  for (size_t i = name.size() - TEMP_LETTERS; i < name.size(); i++) {
    char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  target = name.substr(1, end - 1);
  return true;
}

int removeLeftoverTemporaries(const char *folder, bool (*isOurs)(const std::string &target)) {
  DIR *d = opendir(folder);
  if (!d) return 0;
  int removed = 0;
  while (dirent *entry = readdir(d)) {
    std::string target;
    if (!temporaryName(entry->d_name, target) || !isOurs(target)) continue;
    std::string path = std::string(folder) + "/" + entry->d_name;
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A file still locked is being written by a running game.
    struct stat opened, named;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev &&
        unlink(path.c_str()) == 0) {
      removed++;
    }
    close(fd);
  }
  closedir(d);
  return removed;
}
