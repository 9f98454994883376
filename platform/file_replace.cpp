#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

int replaceFile(const char *fileName, const std::string &bytes) {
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
