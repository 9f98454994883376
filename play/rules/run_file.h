// Run files: a finished level, or a whole course, kept as the tokens that play it again
// (play/replay.h), in plain text that a person can read and a level designer can
// paste. For example:
//
//   brumo2 run
//   course: built-in
//   player: Ada
//   total: 04:09
//
//   level: 1
//   title: Welcome to the world of Brumo
//   hash: 5be0c2a9d1f3e478
//   moves: 8
//   time: 00:12
//   tokens: @412501 E w14 t3 w20 ...
//    ... (a long list goes on over lines that start with a blank)
//
//   level: 2
//   ...
//   end
//
// `course`, `player` and `total` are there for a run behind a best time: a course run
// holds its levels one after the other, and its total is the sum of their times. A
// level is a built-in one by its number, or a level file by its name (looked for in
// the run file's folder). The hash is the level's identity, taken from its title and
// its 400 cells; a level that has changed since the run was made has another. Lines
// starting with # and blank lines between the fields are skipped; the last line is
// `end`, so a file cut short is known.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "play/rules/course.h"

// The level's identity: a 64-bit hash (FNV-1a) of its title (none counts as empty),
// a zero byte and its 400 cells as a level file stores them, the start cell holding
// its start marker.
uint64_t levelHash(const CourseClass &level);

// Files larger than this are no runs: a course played slowly makes some tens of
// kilobytes, an hour left standing in one level a few more.
const long RUN_FILE_MAX = 1 << 20;
const char RUN_FILE_EXTENSION[] = ".run";
const char BUILT_IN_COURSE[] = "built-in";

struct LevelRun {
  int builtIn = -1;        // the built-in level's index, 0 to 10; -1 for a level file
  std::string file;        // the level file's name, for builtIn -1
  std::string title;       // the level's title, for the reader; the hash holds it too
  uint64_t hash = 0;
  int moves = 0;
  int32_t seconds = 0;     // the level clock's shown seconds at the end
  std::string tokens;
};

struct RunFile {
  std::string course;      // empty for a single level; BUILT_IN_COURSE for the game's course
  std::string player;      // the name of a run behind a best time
  int32_t total = 0;       // the course's seconds, the sum of its levels'
  std::vector<LevelRun> levels;
};

// The run's text.
std::string runFileText(const RunFile &run);

// Reads a run from its text. Returns true when it is whole; otherwise false with one
// line in `error` saying what is wrong and where ("line 7: ...").
bool runFromText(const std::string &text, RunFile &run, std::string &error);

// Reads the run file `fileName`: refused (false, with one line in `error`) when it
// cannot be opened or read, is a folder or anything but a plain file, is larger than
// RUN_FILE_MAX, or its text is not a whole run.
bool readRunFile(const char *fileName, RunFile &run, std::string &error);

// Writes the run file with the safe write of play files (platform/file_replace): the
// old file stays as it was when the write fails. Returns nonzero on success; 0 with
// errno telling why.
int writeRunFile(const char *fileName, const RunFile &run);

// A value as the run's text holds it, on one line: a control character becomes '?'.
std::string runLineOf(const std::string &text);

// "MM:SS" as the panel shows a number of seconds, and back: false for anything else.
std::string runTimeText(int32_t seconds);
bool runTimeOf(const std::string &text, int32_t &seconds);
