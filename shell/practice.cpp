/*
 * Gathers the levels that can be practised, shows them as a list and plays the chosen one as a
 * practice attempt, until the list is left or a quit is requested. practiceLevels() builds the
 * levels once per visit, and practice() copies their rows for the list. While the list is open,
 * its callback runs workOnFewestMoves() piece by piece and copies the results into the rows shown.
 * Levels and rows are matched by index, so neither may be reordered or filtered alone.
 */
#include "shell/practice.h"

#include <cstring>

#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/check_run.h"
#include "play/rules/kept_runs.h"
#include "play/rules/run_check.h"
#include "presentation/status_panel.h"
#include "shell/game_data.h"
#include "shell/own_course.h"

// The row's best run: the one kept in the current folder for the level, when it holds
// on the level as it is now. False when none does.
static bool keptBestRun(const CourseEntry &entry, const CourseClass &level, PracticeRow &row) {
  LevelRun named;
  named.builtIn = entry.builtIn;
  named.file = entry.file;
  RunFile run;
  std::string error;
  // A level's best run is a file of exactly one level; any other number is refused.
  if (!readRunFile(levelRunFileName(named).c_str(), run, error) || run.levels.size() != 1) return false;
  const LevelRun &kept = run.levels[0];
  if (kept.builtIn != entry.builtIn || checkLevelRun(kept, level) != RUN_HOLDS) return false;
  // The row is written only after every check has passed, so a refused run leaves it untouched.
  row.bestMoves = kept.moves;
  row.bestSeconds = kept.seconds;
  return true;
}

// Adds `entry` to the list when its level loads; `where` names it in the row. Returns
// whether a best run of it is kept (and holds), when `keepsRuns`.
static bool addLevel(std::vector<PracticeLevel> &levels, const CourseEntry &entry, const std::string &where,
                     const std::string &panelLine, bool keepsRuns) {
  Course one;
  one.levels.push_back(entry);
  CourseClass level;
  level.title = nullptr;
  // A level that does not load gives the same false as one without a best run; among the built-in
  // levels either ends the list.
  if (loadLevelOf(one, 0, level) < 0) return false;
  PracticeLevel l;
  l.entry = entry;
  l.panelLine = panelLine;
  l.row.where = where;
  l.row.title = level.title ? level.title : "";
  // The row shows 0 for a number not known yet, while the entry keeps its marker, by which
  // workOnFewestMoves() finds the levels still to check.
  l.row.fewestMoves = entry.fewestMoves > 0 ? entry.fewestMoves : 0;
  bool kept = keepsRuns && keptBestRun(entry, level, l.row);
  releaseTitle(level);
  levels.push_back(l);
  return kept;
}

static std::string stemOf(const std::string &name, const char *extension) {
  std::string shown = shownFileName(name.c_str());
  size_t n = strlen(extension);
  // A name that is nothing but the extension is kept whole.
  return shown.size() > n && shown.compare(shown.size() - n, n, extension) == 0 ? shown.substr(0, shown.size() - n) : shown;
}

std::vector<PracticeLevel> practiceLevels() {
  std::vector<PracticeLevel> levels;
  Course builtIn = builtInCourse();
  for (short i = 0; i < NUM_LEVELS; i++) {
    bool finished = addLevel(levels, builtIn.levels[i], "Level " + std::to_string(i + 1), courseNrText(i, NUM_LEVELS), true);
    // The level is added before this test, so the list ends with the first level that has no valid
    // best run: with runs kept for levels 1 and 2, levels 1 to 3 are listed.
    if (!finished) break;
  }
  // The courses: those that came with the game, then the player's own.
  std::vector<std::string> courseFiles;
  const std::string shipped = shippedCoursesFolder();
  for (const std::string &folder : {shipped, std::string(".")}) {
    if (folder.empty()) continue;
    std::vector<std::string> stems;
    addFileStems(folder.c_str(), COURSE_FILE_EXTENSION, stems);
    // Files of the current folder go by their bare name, without "./", because openOwnCourse()
    // takes any slash to mean that no runs are kept.
    for (const std::string &stem : stems)
      courseFiles.push_back(folder == "." ? stem + COURSE_FILE_EXTENSION : folder + "/" + stem + COURSE_FILE_EXTENSION);
  }
  for (const std::string &file : courseFiles) {
    Course course;
    std::string problem;
    if (!openOwnCourse(file.c_str(), course, problem)) continue;
    std::string stem = stemOf(file, COURSE_FILE_EXTENSION);
    short n = (short)course.levels.size();
    for (short i = 0; i < n; i++)
      addLevel(levels, course.levels[i], stem + " " + std::to_string(i + 1), courseNrText(i, n), course.keepsRuns);
  }
  // The level files of the current folder.
  std::vector<std::string> stems;
  addFileStems(".", LEVEL_FILE_EXTENSION, stems);
  for (const std::string &stem : stems) {
    Course own;
    std::string problem, file = stem + LEVEL_FILE_EXTENSION;
    if (!openOwnLevel(file.c_str(), own, problem)) continue;
    addLevel(levels, own.levels[0], stem, own.panelLine, own.keepsRuns);
  }
  return levels;
}

bool workOnFewestMoves(std::vector<PracticeLevel> &levels, FewestMovesWork &work) {
  // Each call does one piece of work: it starts a check if none is running, then advances it.
  // Between calls, `work` remembers the level and the unfinished check.
  if (!work.checking) {
    while (work.next < levels.size() && levels[work.next].entry.fewestMoves != FEWEST_MOVES_CHECKED) work.next++;
    if (work.next >= levels.size()) return false;
    Course one;
    one.levels.push_back(levels[work.next].entry);
    CourseClass level;
    level.title = nullptr;
    if (loadLevelOf(one, 0, level) < 0) {
      work.next++;
      // Still true, since later levels may be waiting; the next call goes on from there.
      return true;
    }
    startCheckRun(work.check, level);
    releaseTitle(level);
    work.checking = true;
  }
  int verdict = workOnCheck(work.check);
  if (verdict == CHECK_WORKING) return true;
  PracticeLevel &l = levels[work.next];
  // A level that cannot be finished, or is not decided, keeps its blank and its check
  // at the banner.
  if (verdict == CHECK_FINISHABLE) {
    // The entry gets the number as well as the row, so an attempt chosen afterwards starts with it
    // known.
    l.entry.fewestMoves = (short)work.check.moves;
    l.row.fewestMoves = work.check.moves;
  }
  work.checking = false;
  // Moves on whatever the verdict, so an undecided level is not tried again during this visit.
  work.next++;
  return true;
}

void practice() {
  std::vector<PracticeLevel> levels = practiceLevels();
  std::vector<PracticeRow> rows;
  for (const PracticeLevel &l : levels) rows.push_back(l.row);
  FewestMovesWork fewest;
  auto work = [&](std::vector<PracticeRow> &shown) {
    bool more = workOnFewestMoves(levels, fewest);
    for (size_t i = 0; i < levels.size(); i++) shown[i].fewestMoves = levels[i].row.fewestMoves;
    return more;
  };
  // Static, so it outlasts a visit, while the list is built anew each time and may have changed
  // length.
  static int selection = 0;
  for (;;) {
    int chosen = practiceList(rows, selection, work);
    if (chosen < 0) return;
    const PracticeLevel &l = levels[chosen];
    Course one;
    one.levels.push_back(l.entry);
    CourseClass level;
    level.title = nullptr;
    if (loadLevelOf(one, 0, level) < 0) continue;
    Attempt a;
    // The attempt only points at this local level, so the title is released after playAttempt()
    // has returned.
    a.level = &level;
    a.title = level.title ? level.title : "";
    a.panelLine = l.panelLine;
    a.fewestMoves = l.entry.fewestMoves;
    a.practice = true;
    restMs(100);
    playAttempt(a);
    releaseTitle(level);
    // Without this, a quit during the attempt would bring the list up again.
    if (quitRequested()) return;
  }
}
