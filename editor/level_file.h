// Level files: the title, a zero byte and 400 map bytes, each a tile code plus 95;
// the hero's start cell is stored as 124 plus his facing.
#pragma once
#include <cstddef>
#include <string>

#include "play/course.h"

const int LEVEL_FILE_CODE_BASE = 95;     // byte of tile code 0
const int LEVEL_FILE_START_BASE = 124;   // byte of the start cell facing north
const int LEVEL_TITLE_MAX = 62;          // the longest title a file holds

// Reads the level file `fileName` into `course`: title, map, keys and start. Returns 1
// when the level was read; 0 when the file cannot be opened, ends before the last map
// byte, holds a map byte outside 95 to 127 or has no start, and then `course` is
// unchanged. bestMoves is kept; the old title is released.
short loadFromFile(CourseClass &course, const char *fileName);

// The same reading from the file's first `size` bytes.
short levelFromBytes(CourseClass &course, const unsigned char *bytes, size_t size);

// The bytes of the level file of `course`: the title (none when it is null; its
// first 62 characters when it is longer), a zero byte, then the 400 map bytes with
// the start marker at (startX, startY).
void levelFileBytes(const CourseClass &course, std::string &bytes);

// Creates or empties `fileName` and writes the level file of `course` into it.
// Returns nonzero when the file could be created, 0 when it could not.
int writeLevelFile(const CourseClass &course, const char *fileName);
