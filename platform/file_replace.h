// Writing a file so that a failure never costs what was there before. Plain POSIX:
// no graphics library, so the rules library uses it too.
#pragma once
#include <string>

// Writes `bytes` as the whole of `fileName`. They go into a new file beside it, which
// replaces the old file only once every byte is written and on the disk; a replaced
// file keeps its permissions, and behind a link the file it leads to is replaced. A
// name that is not a regular file (a device such as /dev/full) is written in place,
// and an existing file we may not write is left alone. Returns nonzero when the whole
// file was written; 0 otherwise, with errno telling why and nothing left beside the
// name.
int replaceFile(const char *fileName, const std::string &bytes);
