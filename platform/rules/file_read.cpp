#include "platform/rules/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

PlainFileRead refusal(int status, int error = 0) {
  PlainFileRead read;
  read.status = status;
  read.error = error;
  return read;
}

PlainFileRead failure(int error) { return refusal(error == ENOENT ? PLAIN_FILE_MISSING : PLAIN_FILE_UNREADABLE, error); }

// What `st` says of a file of a kind that holds `most` bytes at most.
PlainFileRead judged(const struct stat &st, size_t most) {
  if (S_ISDIR(st.st_mode)) return refusal(PLAIN_FILE_FOLDER, EISDIR);
  if (!S_ISREG(st.st_mode)) return refusal(PLAIN_FILE_NOT_PLAIN);
  if (st.st_size < 0 || (unsigned long long)st.st_size > most) return refusal(PLAIN_FILE_TOO_LARGE, EFBIG);
  return PlainFileRead();
}

// Opens `fileName` for reading once it is known to be a plain file of its size: a
// pipe, a device or a folder is never opened, and a name swapped for one between the
// look and the open is opened without waiting and refused. Returns the descriptor, or
// -1 with `read` saying why.
int openPlainFile(const char *fileName, size_t most, PlainFileRead &read) {
  struct stat st;
  if (stat(fileName, &st) != 0) {
    read = failure(errno);
    return -1;
  }
  read = judged(st, most);
  if (read.status != PLAIN_FILE_READ) return -1;
  int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    read = failure(errno);
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    read = failure(errno);
  } else {
    read = judged(st, most);
  }
  if (read.status != PLAIN_FILE_READ) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

PlainFileRead readPlainFile(const char *fileName, size_t most, std::string &bytes) {
  bytes.clear();
  PlainFileRead read;
  int fd = openPlainFile(fileName, most, read);
  if (fd < 0) return read;
  // One byte more than the most shows a file that grew past it while it was read.
  const size_t PIECE = 65536;
  size_t size = 0;
  for (;;) {
    if (bytes.size() < size + 1) bytes.resize(std::min(size + PIECE, most + 1));
    ssize_t n = ::read(fd, &bytes[size], bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read = failure(errno);
      break;
    }
    if (n == 0) break;
    size += (size_t)n;
    if (size > most) {
      read = refusal(PLAIN_FILE_TOO_LARGE, EFBIG);
      break;
    }
  }
  close(fd);
  if (read.status != PLAIN_FILE_READ) size = 0;
  bytes.resize(size);
  return read;
}

PlainFileRead checkPlainFile(const char *fileName, size_t most) {
  PlainFileRead read;
  int fd = openPlainFile(fileName, most, read);
  if (fd >= 0) close(fd);
  return read;
}

std::string plainFileReason(const PlainFileRead &read) {
  switch (read.status) {
    case PLAIN_FILE_READ: return "";
    case PLAIN_FILE_FOLDER: return strerror(EISDIR);
    case PLAIN_FILE_NOT_PLAIN: return "Not a plain file";
    case PLAIN_FILE_TOO_LARGE: return strerror(EFBIG);
  }
  return strerror(read.error);
}
