/*
 * Turns levels and best-times rows into run file names, and reads, replaces and shifts the files
 * under those names. Keeping a level's best reads the kept file first and compares, while a new
 * row first moves the files behind the lower rows. No state is held between calls, so the name is
 * what ties a file to its row or level.
 */
#include "play/rules/kept_runs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/rules/level_file.h"
#include "play/rules/run_check.h"

static const int ROWS = 5;  // rows of a best-times list

std::string rowRunFileName(const char *hiscoreFile, int row) {
  std::string stem = hiscoreFile;
  size_t slash = stem.rfind('/');
  // The search starts after the first character of the name itself, so a leading dot is not taken
  // for the extension. In "runs/trio.brc.hi" the slash is at 4, the search starts at 6 and finds
  // the dot at 9, which gives "runs/trio-1.run" for row 0.
  size_t dot = stem.find('.', slash == std::string::npos ? 1 : slash + 2);
  if (dot != std::string::npos) stem.resize(dot);
  return stem + "-" + std::to_string(row + 1) + RUN_FILE_EXTENSION;
}

std::string levelRunFileName(const LevelRun &run) {
  if (run.builtIn >= 0) {
    char name[32];
    snprintf(name, sizeof name, "level-%02d%s", run.builtIn + 1, RUN_FILE_EXTENSION);
    return name;
  }
  std::string stem = run.file;
  size_t extension = strlen(LEVEL_FILE_EXTENSION);
  if (stem.size() > extension) stem.resize(stem.size() - extension);
  return stem + RUN_FILE_EXTENSION;
}

bool isRunFileName(const std::string &name) {
  // A course's row run: NAME-1.run to NAME-5.run, "score" the built-in course's.
  size_t dash = name.rfind('-');
  if (dash != std::string::npos && dash > 0) {
    std::string stem = name.substr(0, dash);
    // Building each name and comparing whole strings refuses a row 6, a row written "01" and a
    // stem such as "a.b".
    for (int row = 0; row < ROWS; row++)
      if (name == rowRunFileName((stem + ".hi").c_str(), row)) return stem == "score" || isFileStem(stem);
  }
  for (int level = 0; level < NUM_LEVELS; level++) {
    LevelRun run;
    run.builtIn = level;
    if (name == levelRunFileName(run)) return true;
  }
  const size_t extension = strlen(RUN_FILE_EXTENSION);
  if (name.size() <= extension || name.compare(name.size() - extension, extension, RUN_FILE_EXTENSION) != 0)
    return false;
  return isLevelFileName(name.substr(0, name.size() - extension) + LEVEL_FILE_EXTENSION);
}

bool betterRun(const LevelRun &run, const LevelRun &kept) {
  return run.moves < kept.moves || (run.moves == kept.moves && run.seconds < kept.seconds);
}

static int written(const std::string &fileName, const RunFile &run) {
  if (writeRunFile(fileName.c_str(), run)) return 1;
  fprintf(stderr, "The run could not be kept in %s: %s\n", fileName.c_str(), strerror(errno));
  return 0;
}

int keepBestRun(const LevelRun &run) {
  std::string fileName = levelRunFileName(run);
  RunFile kept;
  std::string error;
  if (readRunFile(fileName.c_str(), kept, error) && kept.course.empty() && kept.levels.size() == 1) {
    const LevelRun &old = kept.levels[0];
    bool sameLevel = old.builtIn == run.builtIn && old.file == run.file && old.hash == run.hash;
    // A tie in both moves and seconds keeps the older run.
    if (sameLevel && !betterRun(run, old)) return 0;
  }
  RunFile best;
  best.levels.push_back(run);
  return written(fileName, best);
}

int keepRowRun(const char *hiscoreFile, int row, const RunFile *run) {
  if (row < 0 || row >= ROWS) return 0;
  // Goes from the bottom up, so that each file has moved on before the one above takes its name:
  // for row 1 the moves are 3 to 4, 2 to 3 and 1 to 2.
  for (int below = ROWS - 1; below > row; below--) {
    std::string from = rowRunFileName(hiscoreFile, below - 1), to = rowRunFileName(hiscoreFile, below);
    // A row without a run leaves none behind the row it moves to.
    if (rename(from.c_str(), to.c_str()) != 0 && errno == ENOENT) remove(to.c_str());
  }
  std::string fileName = rowRunFileName(hiscoreFile, row);
  if (!run) {
    remove(fileName.c_str());
    return 0;
  }
  return written(fileName, *run);
}

LevelRun finishedLevelRun(const CourseClass &level, int builtIn, const std::string &file, int moves,
                          int32_t seconds, const std::string &tokens) {
  LevelRun run;
  run.builtIn = builtIn;
  if (builtIn < 0) run.file = file;
  run.title = level.title ? level.title : "";
  run.hash = levelHash(level);
  run.moves = moves;
  run.seconds = seconds;
  run.tokens = tokens;
  return run;
}

long long rowRunOf(const char *hiscoreFile, int row, const std::string &course, const std::string &folder,
                   const char *name, unsigned short time, RunFile &run) {
  std::string error;
  if (!readRunFile(rowRunFileName(hiscoreFile, row).c_str(), run, error)) return -1;
  // By now `run` holds what was read, even when -1 is returned, so only the result tells whether
  // it belongs to the row.
  if (run.course != course || run.player != (name ? name : "") || run.total != (int32_t)time) return -1;
  return runTicks(run, folder);
}
