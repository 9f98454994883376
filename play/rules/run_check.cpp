#include "play/rules/run_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/rules/level_file.h"
#include "platform/rules/file_read.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"

const char *runVerdictText(int verdict) {
  switch (verdict) {
    case RUN_HOLDS: return "holds";
    case RUN_DOES_NOT_FINISH: return "does not finish";
    case RUN_TIME_DIFFERS: return "time differs";
    case RUN_MOVES_DIFFER: return "moves differ";
    case RUN_LEVEL_CHANGED: return "level changed";
  }
  return "level cannot be read";
}

bool levelOfRun(const LevelRun &run, const std::string &folder, CourseClass &level, std::string &error) {
  level.bestMoves = 0;
  if (run.builtIn >= 0) return loadCourseLevel(level, (short)run.builtIn) == 0;
  std::string path = folder.empty() ? run.file : folder + "/" + run.file;
  std::string bytes;
  PlainFileRead read = readPlainFile(path.c_str(), LEVEL_FILE_MAX_BYTES, bytes);
  if (read.status != PLAIN_FILE_READ) {
    error = run.file + " cannot be read: " + plainFileReason(read);
    return false;
  }
  if (levelFromBytes(level, (const unsigned char *)bytes.data(), bytes.size())) return true;
  error = run.file + " is not a level file";
  return false;
}

int checkLevelRun(const LevelRun &run, const CourseClass &level) {
  if (levelHash(level) != run.hash) return RUN_LEVEL_CHANGED;
  ReplayResult result;
  if (replaySolution(level, run.tokens.c_str(), result) != 1) return RUN_DOES_NOT_FINISH;
  if (result.moves != run.moves) return RUN_MOVES_DIFFER;
  if (result.seconds != run.seconds) return RUN_TIME_DIFFERS;
  return RUN_HOLDS;
}

RunCheck checkRun(const RunFile &run, const std::string &folder) {
  RunCheck check;
  int32_t total = 0;
  for (size_t i = 0; i < run.levels.size(); i++) {
    CourseClass level;
    if (!levelOfRun(run.levels[i], folder, level, check.detail)) {
      check.verdict = RUN_NO_LEVEL;
    } else {
      check.verdict = checkLevelRun(run.levels[i], level);
    }
    releaseTitle(level);
    if (check.verdict != RUN_HOLDS) {
      check.level = (int)i;
      return check;
    }
    total += run.levels[i].seconds;
  }
  if (!run.course.empty() && total != run.total) check.verdict = RUN_TIME_DIFFERS;
  return check;
}
