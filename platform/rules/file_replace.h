// Writing a file so that a failure never costs what was there before. Plain POSIX:
// no graphics library, so the rules library uses it too.
#pragma once
#include <string>

// Writes `bytes` as the whole of `fileName`. They go into a new file beside it (hidden:
// ".<name>.brumo2-new-" and six letters or digits), which replaces the old file only
// once every byte is written and on the disk; a replaced file keeps its permissions,
// and behind a link the file it leads to is replaced. A
// name that is not a regular file (a device such as /dev/full) is written in place
// without waiting (a named pipe with no reader fails at once),
// and an existing file we may not write is left alone. A file with more than one name
// (hard links) is written in place, so that all its names keep it; so is a writable
// file in a folder where no new file can be made, which is said on standard error.
// Every write, the flush and the close are checked either way. Returns nonzero when
// the whole file was written; 0 otherwise, with errno telling why and nothing left
// beside the name.
int replaceFile(const char *fileName, const std::string &bytes);

// Writes `bytes` as a new file `fileName`, never over an existing one (errno EEXIST
// then). Every write, the flush and the close are checked; a file that could not be
// written whole is removed. Returns nonzero when it was written, 0 otherwise.
int writeNewFile(const char *fileName, const std::string &bytes);

// Removes from `folder` the new files that replaceFile() left behind when the program
// was killed while it wrote: plain files named exactly ".<target>.brumo2-new-XXXXXX"
// (six letters or digits) for which `isOurs(target)` holds. A file that a running
// program is still writing (it holds a lock on it) is left alone, and so is every
// other file. Returns how many were removed.
int removeLeftoverTemporaries(const char *folder, bool (*isOurs)(const std::string &target));
