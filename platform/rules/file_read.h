// Reading a file that someone else may have put in place: the one way every file the
// game and its tools read is opened. Plain POSIX: no graphics library, so the rules
// library uses it too.
//
// Only a regular file is read (a link to one counts as one), and only when it is no
// larger than the most its kind holds. Nothing by the name is ever waited on: a named
// pipe, a device, a socket or a folder is refused before it is opened, and what is
// opened is opened without blocking and looked at again, so a name swapped meanwhile is
// refused too.
#pragma once
#include <cstddef>
#include <string>

enum {
  PLAIN_FILE_READ = 0,    // the bytes are the whole file
  PLAIN_FILE_MISSING,     // nothing by that name
  PLAIN_FILE_FOLDER,      // a folder
  PLAIN_FILE_NOT_PLAIN,   // a named pipe, a device, a socket
  PLAIN_FILE_TOO_LARGE,   // larger than the most its kind holds
  PLAIN_FILE_UNREADABLE,  // cannot be opened or read (no right to, an error of the disk)
};

struct PlainFileRead {
  int status = PLAIN_FILE_READ;
  int error = 0;  // the system's errno for PLAIN_FILE_MISSING and PLAIN_FILE_UNREADABLE
};

// Reads the whole of `fileName` into `bytes` when it is a regular file of at most
// `most` bytes; `bytes` is empty otherwise. A file that shrinks while it is read gives
// the bytes it still has; one that grows past `most` is refused.
PlainFileRead readPlainFile(const char *fileName, size_t most, std::string &bytes);

// The same checks, reading nothing: for a file that another library then opens by its
// name itself.
PlainFileRead checkPlainFile(const char *fileName, size_t most);

// Why a read was refused, in the system's words where it has them: "No such file or
// directory", "Permission denied", "Is a directory", "Not a plain file", "File too
// large". Empty for a file that was read.
std::string plainFileReason(const PlainFileRead &read);
