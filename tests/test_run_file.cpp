// Run files: their text and reader, the check of a run against the levels, the
// level's identity, the runs the game keeps beside its best times, and the splits
// and best levels that a course races against from them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "editor/rules/level_file.h"
#include "play/rules/course_data.h"
#include "play/rules/kept_runs.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "hiscore_rows.h"
#include "screens/rules/hiscore.h"
#include "screens/rules/played_course.h"
#include "screens/rules/splits.h"
#include "support_files.h"

namespace {

CourseClass builtIn(int index) {
  CourseClass level;
  EXPECT_EQ(loadCourseLevel(level, (short)index), 0);
  return level;
}

// Built-in level `index` finished by its recorded solution, or by `tokens`.
LevelRun solutionRun(int index, const std::string &tokens = "") {
  CourseClass level = builtIn(index);
  LevelRun run;
  run.builtIn = index;
  run.title = level.title;
  run.hash = levelHash(level);
  run.tokens = tokens.empty() ? COURSE_SOLUTIONS[index] : tokens;
  ReplayResult result;
  EXPECT_EQ(replaySolution(level, run.tokens.c_str(), result), 1);
  run.moves = result.moves;
  run.seconds = result.seconds;
  releaseTitle(level);
  return run;
}

RunFile courseRun(const char *player) {
  RunFile run;
  run.course = BUILT_IN_COURSE;
  run.player = player;
  for (int i = 0; i < NUM_LEVELS; i++) {
    run.levels.push_back(solutionRun(i));
    run.total += run.levels.back().seconds;
  }
  return run;
}

RunFile levelRun(int index) {
  RunFile run;
  run.levels.push_back(solutionRun(index));
  return run;
}

TEST(LevelHash, TellsAChangedLevel) {
  CourseClass level = builtIn(0);
  const uint64_t hash = levelHash(level);
  // The hash of a level may never change with the code: every kept run names it.
  EXPECT_EQ(hash, 0x6601fb0f0755f714ull);
  const struct {
    const char *what;
    void (*change)(CourseClass &);
  } changes[] = {
    {"another title", [](CourseClass &c) { replaceTitle(c, "Welcome to the world of Brumo!"); }},
    {"no title", [](CourseClass &c) { releaseTitle(c); }},
    {"a tree more", [](CourseClass &c) { c.map[0] = TILE_TREE; }},
    {"a key less", [](CourseClass &c) { for (auto &code : c.map) if (code == TILE_KEY) code = TILE_EMPTY; }},
    {"the start a cell on", [](CourseClass &c) { c.startX++; }},
    {"the start facing north", [](CourseClass &c) { c.startDir = DIR_NORTH; }},
  };
  for (const auto &c : changes) {
    CourseClass changed = builtIn(0);
    c.change(changed);
    EXPECT_NE(levelHash(changed), hash) << c.what;
    releaseTitle(changed);
  }
  // The eleven levels are eleven identities.
  for (int i = 1; i < NUM_LEVELS; i++) {
    CourseClass other = builtIn(i);
    EXPECT_NE(levelHash(other), hash);
    releaseTitle(other);
  }
  releaseTitle(level);
}

TEST(RunFile, TextReadsBackAsTheSameRun) {
  RunFile run = courseRun("Ada Lovelace: 1st ");
  std::string text = runFileText(run);
  // Long token lists are wrapped over lines that start with a blank.
  EXPECT_NE(text.find("\n "), std::string::npos);
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 100u) << text.substr(at, end - at);

  RunFile back;
  std::string error;
  ASSERT_TRUE(runFromText(text, back, error)) << error;
  EXPECT_EQ(back.course, run.course);
  EXPECT_EQ(back.player, run.player);
  EXPECT_EQ(back.total, run.total);
  ASSERT_EQ(back.levels.size(), run.levels.size());
  for (size_t i = 0; i < run.levels.size(); i++) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(back.levels[i].builtIn, run.levels[i].builtIn);
    EXPECT_EQ(back.levels[i].title, run.levels[i].title);
    EXPECT_EQ(back.levels[i].hash, run.levels[i].hash);
    EXPECT_EQ(back.levels[i].moves, run.levels[i].moves);
    EXPECT_EQ(back.levels[i].seconds, run.levels[i].seconds);
    EXPECT_EQ(back.levels[i].tokens, run.levels[i].tokens);
  }
  EXPECT_EQ(runFileText(back), text);
}

TEST(RunFile, ReadsWhatAPersonMayHaveEdited) {
  std::string text = runFileText(levelRun(1));
  // Line ends of another system, comments, blank lines between the fields.
  std::string edited;
  for (char c : text) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
  edited.insert(edited.find("level:"), "# the second level, played by hand\r\n\r\n");
  edited.insert(edited.find("moves:"), "\r\n");
  RunFile run;
  std::string error;
  EXPECT_TRUE(runFromText(edited, run, error)) << error;
  EXPECT_EQ(run.levels.at(0).tokens, COURSE_SOLUTIONS[1]);
}

std::string replaced(std::string text, const std::string &from, const std::string &to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(RunFile, RefusesWhatIsNotAWholeRun) {
  const std::string one = runFileText(levelRun(0));
  const std::string course = runFileText(courseRun("Ada"));
  const std::string sevenLevels = course.substr(0, course.find("level: 8")) + "end\n";
  const struct {
    const char *what;
    std::string text;
    const char *error;
  } cases[] = {
    {"empty", "", "cut short: no end line"},
    {"something else", "score.hi\n", "line 1: not a run file"},
    {"bytes that are no text", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "line 1: not a run file"},
    {"cut short before the end line", one.substr(0, one.size() - 4), "cut short: no end line"},
    {"cut short in a level", one.substr(0, one.find("time:")) + "end\n", "cut short: level 1 has no time"},
    {"cut short in a token", one.substr(0, one.find("tokens:") + 10), "cut short: no end line"},
    {"a course cut short", sevenLevels, "cut short: the course has 11 levels, the run 7"},
    {"a token not understood", replaced(one, "E S E N", "E S Q7 N"), "level 1: token \"Q7\" is not understood"},
    {"no tokens", replaced(one, "tokens: E S E N E S W N", "tokens:"), "level 1: no tokens"},
    {"a bad hash", replaced(one, "hash: ", "hash: x"), "line 5: the hash is not 16 hexadecimal digits"},
    {"moves out of range", replaced(one, "moves: 8", "moves: 99999"), "line 6: the moves are not a number"},
    {"a time that is no time", replaced(one, "time: 00:", "time: 0:"), "line 7: the time is not a time"},
    {"a field twice", replaced(one, "moves: 8", "moves: 8\nmoves: 8"), "line 7: the level has its moves twice"},
    {"a field not known", replaced(one, "moves: 8", "speed: 8"), "line 6: not understood: speed: 8"},
    {"a level that is no level", replaced(one, "level: 1", "level: ../../etc/passwd"),
     "line 3: \"../../etc/passwd\" is neither a built-in level"},
    {"level 12", replaced(one, "level: 1", "level: 12"), "neither a built-in level"},
    {"something after the end", one + "level: 2\n", "something after the end line"},
    {"the course's levels out of order", replaced(course, "level: 2\n", "level: 3\n"),
     "level 2 of the course run is not built-in level 2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RunFile run;
    std::string error;
    EXPECT_FALSE(runFromText(c.text, run, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RunFile, RefusesFilesThatCannotBeRuns) {
  std::string dir = scratchDir();
  std::string good = writeFile(dir + "/good.run", runFileText(levelRun(0)));
  std::string large = writeFile(dir + "/large.run", runFileText(levelRun(0)) + std::string(RUN_FILE_MAX, '#'));
  mkdir((dir + "/folder.run").c_str(), 0755);
  mkfifo((dir + "/pipe.run").c_str(), 0644);
  const struct {
    std::string name;
    const char *error;
  } cases[] = {
    {dir + "/missing.run", "cannot be read: No such file or directory"},
    {dir + "/folder.run", "is a folder"},
    {dir + "/pipe.run", "is not a plain file"},
    {large, "larger than 1 MiB"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    RunFile run;
    std::string error;
    EXPECT_FALSE(readRunFile(c.name.c_str(), run, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  if (geteuid() != 0) {
    chmod(good.c_str(), 0);
    RunFile run;
    std::string error;
    EXPECT_FALSE(readRunFile(good.c_str(), run, error));
    EXPECT_NE(error.find("cannot be read: Permission denied"), std::string::npos) << error;
    chmod(good.c_str(), 0644);
  }
  RunFile run;
  std::string error;
  EXPECT_TRUE(readRunFile(good.c_str(), run, error)) << error;
}

TEST(RunCheck, TellsWhatDiffers) {
  std::string dir = scratchDir();
  // An own level in the run file's folder: level 1 written as a file.
  CourseClass own = builtIn(0);
  ASSERT_TRUE(writeLevelFile(own, (dir + "/mine.bru").c_str()));
  RunFile ownRun = levelRun(0);
  ownRun.levels[0].builtIn = -1;
  ownRun.levels[0].file = "mine.bru";

  const struct {
    const char *what;
    RunFile run;
    void (*change)(RunFile &, const std::string &dir);
    int verdict;
    int level;
  } cases[] = {
    {"a level that holds", levelRun(3), [](RunFile &, const std::string &) {}, RUN_HOLDS, -1},
    {"the course that holds", courseRun("Ada"), [](RunFile &, const std::string &) {}, RUN_HOLDS, -1},
    {"an own level that holds", ownRun, [](RunFile &, const std::string &) {}, RUN_HOLDS, -1},
    {"other moves", levelRun(3), [](RunFile &r, const std::string &) { r.levels[0].moves++; }, RUN_MOVES_DIFFER, 0},
    {"another time", levelRun(3), [](RunFile &r, const std::string &) { r.levels[0].seconds++; }, RUN_TIME_DIFFERS,
     0},
    {"the last move left out", levelRun(0),
     [](RunFile &r, const std::string &) { r.levels[0].tokens.resize(r.levels[0].tokens.size() - 2); },
     RUN_DOES_NOT_FINISH, 0},
    {"a level of the course changed", courseRun("Ada"),
     [](RunFile &r, const std::string &) { r.levels[4].hash ^= 1; }, RUN_LEVEL_CHANGED, 4},
    {"a total that is not the sum", courseRun("Ada"), [](RunFile &r, const std::string &) { r.total--; },
     RUN_TIME_DIFFERS, -1},
    {"an own level changed since", ownRun,
     [](RunFile &, const std::string &dir) {
       CourseClass level;
       ASSERT_TRUE(loadFromFile(level, (dir + "/mine.bru").c_str()));
       level.map[0] = TILE_TREE;
       ASSERT_TRUE(writeLevelFile(level, (dir + "/mine.bru").c_str()));
       releaseTitle(level);
     },
     RUN_LEVEL_CHANGED, 0},
    {"an own level gone", ownRun, [](RunFile &, const std::string &dir) { unlink((dir + "/mine.bru").c_str()); },
     RUN_NO_LEVEL, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RunFile run = c.run;
    c.change(run, dir);
    RunCheck check = checkRun(run, dir);
    EXPECT_EQ(check.verdict, c.verdict) << runVerdictText(check.verdict);
    EXPECT_EQ(check.level, c.level);
  }
  releaseTitle(own);
}

TEST(KeptRuns, FileNames) {
  LevelRun builtInRun, own;
  builtInRun.builtIn = 6;
  own.file = "my_lev1.bru";
  EXPECT_EQ(rowRunFileName("score.hi", 0), "score-1.run");
  EXPECT_EQ(rowRunFileName("score.hi", 4), "score-5.run");
  EXPECT_EQ(rowRunFileName("trio.brc.hi", 0), "trio-1.run") << "an own course's, beside its best times";
  EXPECT_EQ(rowRunFileName("wildwood.brc.hi", 4), "wildwood-5.run");
  EXPECT_EQ(levelRunFileName(builtInRun), "level-07.run");
  EXPECT_EQ(levelRunFileName(own), "my_lev1.run");
  for (const char *name : {"score-1.run", "score-5.run", "level-01.run", "level-11.run", "my_lev1.run", "trio-1.run",
                           "wildwood-5.run"})
    EXPECT_TRUE(isRunFileName(name)) << name;
  for (const char *name : {"score-6.run", "level-12.run", "score.hi", "a.b.run", "toolongname.run", ".run", "trio-0.run",
                           "trio-6.run", "-1.run", "a-b-1.run", "toolongnm-1.run", "trio-1.run.x"})
    EXPECT_FALSE(isRunFileName(name)) << name;
}

// The best run of a level: fewest moves, then least time; a damaged run, or one of a
// level that has changed, gives way to any new one.
TEST(KeptRuns, KeepsTheBestRunOfALevel) {
  InFolder folder(scratchDir());
  LevelRun run = solutionRun(0);
  auto kept = [] {
    RunFile file;
    std::string error;
    EXPECT_TRUE(readRunFile("level-01.run", file, error)) << error;
    return file.levels.empty() ? LevelRun() : file.levels[0];
  };
  const struct {
    const char *what;
    int moves, seconds;
    bool written;
  } steps[] = {
    {"the first run", 10, 30, true},
    {"more moves", 11, 5, false},
    {"as many moves, more time", 10, 31, false},
    {"as many moves and time", 10, 30, false},
    {"as many moves, less time", 10, 29, true},
    {"fewer moves, more time", 9, 60, true},
  };
  int keptMoves = 0, keptSeconds = 0;
  for (const auto &s : steps) {
    SCOPED_TRACE(s.what);
    run.moves = s.moves;
    run.seconds = s.seconds;
    EXPECT_EQ(keepBestRun(run), s.written ? 1 : 0);
    if (s.written) {
      keptMoves = s.moves;
      keptSeconds = s.seconds;
    }
    EXPECT_EQ(kept().moves, keptMoves);
    EXPECT_EQ(kept().seconds, keptSeconds);
  }
  EXPECT_EQ(kept().moves, 9);

  run.hash ^= 1;  // the level changed: the run kept is of a level that is no more
  run.moves = 50;
  EXPECT_EQ(keepBestRun(run), 1);
  EXPECT_EQ(kept().moves, 50);

  writeFile("level-01.run", "brumo2 run\nlevel: 1\n");
  run.moves = 60;
  EXPECT_EQ(keepBestRun(run), 1);
  EXPECT_EQ(kept().moves, 60);
}

// A new best time moves the runs of the rows under it down with their rows: the
// built-in course's and an own course's alike, neither touching the other's.
TEST(KeptRuns, RowRunsMoveWithTheirRows) {
  InFolder folder(scratchDir());
  auto runOf = [](const char *player) {
    RunFile run = courseRun(player);
    return run;
  };
  for (const char *hiscoreFile : {"score.hi", "trio.brc.hi"}) {
    SCOPED_TRACE(hiscoreFile);
    const char *players[5] = {"A", "B", nullptr, "D", "E"};  // row 3 has no run
    for (int row = 0; row < 5; row++)
      if (players[row]) writeRunFile(rowRunFileName(hiscoreFile, row).c_str(), runOf(players[row]));
  }
  RunFile fresh = runOf("New");
  EXPECT_EQ(keepRowRun("trio.brc.hi", 1, &fresh), 1);
  EXPECT_EQ(keepRowRun("score.hi", 1, &fresh), 1);
  for (const char *hiscoreFile : {"score.hi", "trio.brc.hi"}) {
    const char *expected[5] = {"A", "New", "B", nullptr, "D"};
    for (int row = 0; row < 5; row++) {
      SCOPED_TRACE(std::string(hiscoreFile) + " row " + std::to_string(row + 1));
      RunFile run;
      std::string error;
      bool read = readRunFile(rowRunFileName(hiscoreFile, row).c_str(), run, error);
      EXPECT_EQ(read, expected[row] != nullptr) << error;
      if (read && expected[row]) {
        EXPECT_EQ(run.player, expected[row]);
      }
    }
  }
}

// The built-in course's solutions with a wait on the way in level 1 that shows no
// more seconds at its end but counts more ticks.
RunFile slowerInTicks(const char *player) {
  RunFile run = courseRun(player);
  CourseClass level = builtIn(0);
  long fast = 0;
  EXPECT_EQ(checkLevelRun(run.levels[0], level, &fast), RUN_HOLDS);
  for (int wait = 1; wait < 40; wait++) {
    LevelRun slower = run.levels[0];
    slower.tokens = "E w" + std::to_string(wait) + " S E N E S W N";
    long ticks = 0;
    if (checkLevelRun(slower, level, &ticks) == RUN_HOLDS && ticks > fast) {
      run.levels[0] = slower;
      break;
    }
  }
  releaseTitle(level);
  EXPECT_NE(run.levels[0].tokens, COURSE_SOLUTIONS[0]) << "no wait keeps the seconds";
  return run;
}

// Two runs of the same total in whole seconds: the one of fewer ticks stands above,
// where both are kept; otherwise the older row stays above.
TEST(KeptRuns, ATieInSecondsGoesToTheRunOfFewerTicks) {
  InFolder folder(scratchDir());
  RunFile fast = courseRun(""), slow = slowerInTicks("");
  ASSERT_EQ(fast.total, slow.total);
  ASSERT_LT(runTicks(fast, ""), runTicks(slow, ""));
  Course course = builtInCourse();
  const struct {
    const char *what;
    const RunFile *kept;  // behind the first row, whose time is the same
    const RunFile *fresh;
    int row;
  } cases[] = {
    {"fewer ticks than the row's run", &slow, &fast, 0},
    {"more ticks than the row's run", &fast, &slow, 1},
    {"as many ticks", &fast, &fast, 1},
    {"no run behind the row", nullptr, &fast, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HiscoreListEntry list[HISCORE_ROWS];
    setList(list, {{(unsigned short)fast.total, "Ada"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME},
                   {65534, NO_NAME}});
    remove("score-1.run");
    if (c.kept) {
      RunFile row = *c.kept;
      row.player = "Ada";
      ASSERT_EQ(writeRunFile("score-1.run", row), 1);
    }
    EXPECT_EQ(courseRowFor(course, list, (unsigned short)fast.total, *c.fresh), c.row);
    RunFile notWhole = *c.fresh;
    notWhole.levels.pop_back();
    EXPECT_EQ(courseRowFor(course, list, (unsigned short)fast.total, notWhole), 1) << "a run that is not whole";
    releaseList(list);
  }
}

TEST(KeptRuns, ARowCanBeWatchedWhenItsRunIsItsOwnAndHolds) {
  InFolder folder(scratchDir());
  RunFile run = courseRun("Ada");
  const unsigned short time = (unsigned short)run.total;
  writeRunFile("score-1.run", run);
  RunFile read;
  EXPECT_GE(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", "Ada", time, read), 0);
  EXPECT_EQ(read.levels.size(), (size_t)NUM_LEVELS);
  EXPECT_LT(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", "Bob", time, read), 0) << "another player's row";
  EXPECT_LT(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", "Ada", time + 1, read), 0) << "another time";
  EXPECT_LT(rowRunOf("score.hi", 1, BUILT_IN_COURSE, "", "Ada", time, read), 0) << "no run behind the row";
  run.levels[2].moves++;
  writeRunFile("score-1.run", run);
  EXPECT_LT(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", "Ada", time, read), 0) << "a run that does not hold";
  std::string text = runFileText(courseRun("Ada"));
  writeFile("score-1.run", text.substr(0, text.size() / 2));
  EXPECT_LT(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", "Ada", time, read), 0) << "a run cut short";
}

// Racing the clock: the splits of a course against the run behind its first best
// time, each level against its best run kept, and the best runs added up.
long levelTicks(const LevelRun &run) {
  CourseClass level;
  EXPECT_EQ(loadCourseLevel(level, (short)run.builtIn), 0);
  long ticks = -1;
  EXPECT_EQ(checkLevelRun(run, level, &ticks), RUN_HOLDS);
  releaseTitle(level);
  return ticks;
}

// A table of what a level's end shows against kept runs: the split of the course
// time so far, in tenths, and the mark of a level faster than its best run.
TEST(Splits, AtALevelsEnd) {
  CourseSplits splits;
  splits.kept = {100, 300, 410};   // the kept course run's ticks to the end of each level
  splits.bestLevel = {90, -1, 110};
  const struct {
    const char *what;
    size_t level;
    long long before;
    long ticks;
    const char *split;
    bool faster;
  } cases[] = {
    // Tenths as the totals show them: 100 ticks are 5.4 s, 80 are 4.3 s.
    {"ahead on the first level, faster than its best", 0, 0, 80, "-0:01.1", true},
    {"behind, slower than its best", 0, 0, 120, "+0:01.1", false},
    {"level with the kept run, slower than the best", 0, 0, 100, "0:00.0", false},
    {"a tick less in the same tenth", 0, 0, 99, "0:00.0", false},
    {"behind on the course, a level without a best run", 1, 120, 200, "+0:01.1", false},
    {"ahead on the course, slower on the level", 1, 100, 190, "-0:00.5", false},
    {"ahead on the course, faster on the level", 2, 300, 70, "-0:02.2", true},
    {"past the kept run's levels", 3, 410, 50, "", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SplitShown shown = splitAt(splits, c.level, c.before, c.ticks);
    EXPECT_EQ(shown.split, c.split);
    EXPECT_EQ(shown.faster, c.faster);
  }
  SplitShown none = splitAt(CourseSplits(), 0, 0, 10);
  EXPECT_EQ(none.split, "") << "nothing shows before a best run exists";
  EXPECT_FALSE(none.faster);
}

TEST(Splits, SumOfBest) {
  const struct {
    const char *what;
    std::vector<long> best;
    long long sum;
  } cases[] = {
    {"every level kept", {91, 182, 1000}, 1273},
    {"a level without a kept run", {91, -1, 1000}, -1},
    {"no levels", {}, -1},
  };
  for (const auto &c : cases) {
    CourseSplits splits;
    splits.bestLevel = c.best;
    EXPECT_EQ(sumOfBest(splits), c.sum) << c.what;
  }
}

// From the files the game keeps: the run behind the first row of the best times (its
// player and total the row's), and each level's best run where one is kept and holds;
// a course that keeps no level runs (one that came with the game) takes each level
// from the first row's run.
TEST(Splits, FromTheRunsKept) {
  InFolder folder(scratchDir());
  Course course = builtInCourse();
  HiscoreListEntry list[HISCORE_ROWS];
  RunFile first = courseRun("Ada");
  setList(list, {{(unsigned short)first.total, "Ada"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME},
                 {65534, NO_NAME}});

  CourseSplits none = courseSplits(course, list);
  EXPECT_TRUE(none.kept.empty()) << "no run behind the first row";
  EXPECT_EQ(none.bestLevel, std::vector<long>(NUM_LEVELS, -1));
  EXPECT_EQ(sumOfBest(none), -1);

  ASSERT_EQ(writeRunFile("score-1.run", first), 1);
  // Level 1 kept in a run of its own, a little slower than the course run's.
  RunFile own;
  own.levels.push_back(solutionRun(0, "E w30 S E N E S W N"));
  ASSERT_EQ(writeRunFile("level-01.run", own), 1);
  // Level 2's kept run does not hold: its moves are not the level's.
  RunFile broken;
  broken.levels.push_back(solutionRun(1));
  broken.levels[0].moves++;
  ASSERT_EQ(writeRunFile("level-02.run", broken), 1);

  CourseSplits splits = courseSplits(course, list);
  ASSERT_EQ(splits.kept.size(), (size_t)NUM_LEVELS);
  long long sum = 0;
  for (int i = 0; i < NUM_LEVELS; i++) {
    sum += levelTicks(first.levels[i]);
    EXPECT_EQ(splits.kept[i], sum) << "level " << i + 1;
  }
  std::vector<long> best(NUM_LEVELS, -1);
  best[0] = levelTicks(own.levels[0]);
  EXPECT_EQ(splits.bestLevel, best) << "level 1 from its own best run; level 2's does not hold";
  EXPECT_GT(best[0], levelTicks(first.levels[0]));
  EXPECT_EQ(sumOfBest(splits), -1) << "not every level has a best run";
  for (int i = 1; i < NUM_LEVELS; i++) {
    RunFile level;
    level.levels.push_back(first.levels[i]);
    ASSERT_EQ(writeRunFile(levelRunFileName(first.levels[i]).c_str(), level), 1);
  }
  EXPECT_EQ(sumOfBest(courseSplits(course, list)), sum - levelTicks(first.levels[0]) + best[0]);

  Course keepsNone = course;
  keepsNone.keepsRuns = false;
  CourseSplits fromRow = courseSplits(keepsNone, list);
  for (int i = 0; i < NUM_LEVELS; i++)
    EXPECT_EQ(fromRow.bestLevel[i], levelTicks(first.levels[i])) << "level " << i + 1 << " from the first row's run";
  EXPECT_EQ(sumOfBest(fromRow), sum);

  // The first row of another player or time has no run to race.
  setList(list, {{(unsigned short)first.total, "Bob"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME},
                 {65534, NO_NAME}});
  EXPECT_TRUE(courseSplits(course, list).kept.empty());
  releaseList(list);
}

}  // namespace
