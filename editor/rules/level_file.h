// Level files: the title, a zero byte and 400 map bytes, each a tile code plus 95;
// the hero's start cell is stored as 124 plus his facing.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "play/rules/course.h"

const int LEVEL_FILE_CODE_BASE = 95;     // byte of tile code 0
const int LEVEL_FILE_START_BASE = 124;   // byte of the start cell facing north
// Level files are named by the player with at most this many letters, digits or
// underscores; the game adds the extension.
const int LEVEL_NAME_MAX = 8;
const char LEVEL_FILE_EXTENSION[] = ".bru";
// The longest title the editor takes.
const int LEVEL_TITLE_MAX = 56;
// The longest title a file holds with its zero byte: a reader takes 63 bytes at most.
const int LEVEL_FILE_TITLE_MAX = 62;
// A level file is 401 to 463 bytes; what follows the map is never looked at, but a
// file larger than this is no level file.
const size_t LEVEL_FILE_MAX_BYTES = 16 * 1024;

// Reads the level file `fileName` into `course`: title, map, keys and start. Returns 1
// when the level was read; 0 when the file cannot be opened (a named pipe, a folder or
// anything but a plain file is not), is larger than LEVEL_FILE_MAX_BYTES, ends before
// the last map byte, holds a map byte outside 95 to 127 or has no start, and then
// `course` is unchanged. bestMoves is kept; the old title is released.
short loadFromFile(CourseClass &course, const char *fileName);

// The same reading from the file's first `size` bytes.
short levelFromBytes(CourseClass &course, const unsigned char *bytes, size_t size);

// The bytes of the level file of `course`: the title (none when it is null; at most
// its first 62 characters, so that the file reads back), a zero byte, then the 400
// map bytes with the start marker at (startX, startY).
void levelFileBytes(const CourseClass &course, std::string &bytes);

// Writes the level file of `course` as `fileName`. The bytes go into a new file beside
// it, which replaces the old file only once every byte is written and on the disk, so
// a failed save never harms a level that was there before. A name that is not a
// regular file (a device such as /dev/full) is written in place. Returns nonzero when
// the whole file was written; 0 when it could not be created, written or closed, with
// errno telling why and no trace left beside the name.
int writeLevelFile(const CourseClass &course, const char *fileName);

// Whether `name` is a name the file prompt takes: one to eight letters, digits or
// underscores.
bool isFileStem(const std::string &name);

// The order in which the prompt offers names: alphabetical, capitals and small
// letters alike, and names that differ only so in byte order.
bool fileStemBefore(const std::string &a, const std::string &b);

// Adds to `names` the name, without `extension`, of every file in `folder` whose name is
// a name the prompt takes followed by `extension`; then sorts them in the prompt's
// order and drops repeated names. A folder that cannot be read adds nothing.
void addFileStems(const char *folder, const char *extension, std::vector<std::string> &names);

// The name that Up (step -1) or Down (step 1) brings into a file prompt holding
// `text`: of `names`, sorted by fileStemBefore, the first one after `text` (after the
// last, the first) or the last one before it (before the first, the last). Empty
// when there are no names.
std::string steppedName(const std::vector<std::string> &names, const std::string &text, int step);

// Reads the level file `fileName` into `bytes` (platform/rules/file_read). Returns
// false when it cannot be opened or read, is not a plain file or is larger than
// LEVEL_FILE_MAX_BYTES.
bool readLevelFileBytes(const char *fileName, std::string &bytes);

// Whether `fileName` is a name the game gives level files in its folder: one to eight
// letters, digits or underscores, then the extension.
bool isLevelFileName(const std::string &fileName);

// Whether anything is there under `fileName`, readable or not.
bool levelFileExists(const char *fileName);
