// The runs the game keeps in its folder (the current one), beside "score.hi":
//   score-1.run ... score-5.run    the course run behind each row of the best times
//   NAME-1.run ... NAME-5.run      the same for the own course NAME.brc (NAME.brc.hi)
//   level-01.run ... level-11.run  the best run of each built-in level
//   NAME.run                       the best run of the own level NAME.bru
// A file's name holds no "-", so the runs behind a course's rows never meet a level's.
// Each is written with the safe write of the game's files. A run file that is
// missing or damaged costs nothing else: the row or the level simply has no run.
#pragma once
#include <string>

#include "play/rules/run_file.h"

// The run behind row `row` (0 for the first) of the best times kept in `hiscoreFile`:
// "score.hi" gives "score-1.run", "trio.brc.hi" "trio-1.run".
std::string rowRunFileName(const char *hiscoreFile, int row);

// The file of the best run of the level `run` is on: "level-01.run", or "NAME.run"
// for the level file NAME.bru.
std::string levelRunFileName(const LevelRun &run);

// Whether `name` is a name the game gives its run files in its folder.
bool isRunFileName(const std::string &name);

// Whether `run` is better than `kept`: fewer moves, or as many in less time.
bool betterRun(const LevelRun &run, const LevelRun &kept);

// Keeps `run` (one finished level) as its level's best, when no run of that level is
// kept, the one kept is damaged or of another version of the level, or `run` is
// better. Returns 1 when it was written, 0 when the kept one stays or the write failed
// (said on standard error).
int keepBestRun(const LevelRun &run);

// A new time entered the best times of `hiscoreFile` at row `row`: the runs behind the
// rows under it move down one place with their rows, the last row's run goes, and
// `run` is kept behind the new row (none, when it is null). Returns 1 when the new
// run was written.
int keepRowRun(const char *hiscoreFile, int row, const RunFile *run);

// A finished try of `level` (built-in level `builtIn`, or the level file `file`) as a
// run of one level.
LevelRun finishedLevelRun(const CourseClass &level, int builtIn, const std::string &file, int moves,
                          int32_t seconds, const std::string &tokens);

// Reads the run behind row `row` of `hiscoreFile` when it can be watched: a whole run
// file of the course `course` names (BUILT_IN_COURSE, an own course's file name) that
// is the row's (its player and total are the row's name and time) and holds on the
// levels as they are now, level files looked for in `folder`. Returns the run's ticks
// (runTicks), -1 otherwise.
long long rowRunOf(const char *hiscoreFile, int row, const std::string &course, const std::string &folder,
                   const char *name, unsigned short time, RunFile &run);
