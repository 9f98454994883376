// A run's clock held against its passes. The runs the game recorded in real play
// hold; a run whose readings were made to claim less time than its passes take, or
// to go back, does not, even when its time line says what its tokens replay to.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board_text.h"
#include "play/rules/kept_runs.h"
#include "play/rules/replay.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "support_files.h"

namespace {

const std::string REAL_RUNS = std::string(BRUMO_SOURCE_DIR) + "/tests/runs";
const std::string BENCH_RUN = std::string(BRUMO_SOURCE_DIR) + "/bench/course.run";

RunFile readRun(const std::string &path) {
  RunFile run;
  std::string error;
  EXPECT_TRUE(readRunFile(path.c_str(), run, error)) << path << ": " << error;
  return run;
}

// Every token split off, `change` applied, and joined again; a token changed to ""
// is left out.
std::string mapTokens(const std::string &tokens, const std::function<std::string(const std::string &)> &change) {
  std::string out, token;
  for (size_t at = 0; at <= tokens.size(); at++) {
    if (at < tokens.size() && tokens[at] != ' ') {
      token += tokens[at];
      continue;
    }
    if (token.empty()) continue;
    std::string changed = change(token);
    if (!changed.empty()) out += (out.empty() ? "" : " ") + changed;
    token.clear();
  }
  return out;
}

// The number after a token's letter.
long numberIn(const std::string &token) { return std::stol(token.substr(1)); }

// `level` of `run` given new tokens, with the moves and time they replay to: a run
// that only its clock can give away.
RunFile forged(const RunFile &run, size_t level, const std::string &tokens) {
  RunFile one;
  one.levels.push_back(run.levels.at(level));
  LevelRun &forgery = one.levels[0];
  forgery.tokens = tokens;
  CourseClass played;
  std::string error;
  EXPECT_TRUE(levelOfRun(forgery, "", played, error)) << error;
  ReplayResult result;
  EXPECT_EQ(replaySolution(played, tokens.c_str(), result), 1) << tokens;
  forgery.moves = result.moves;
  forgery.seconds = result.seconds;
  releaseTitle(played);
  return one;
}

// The real runs kept as they came from the end-to-end tests (the levels that own
// runs name lie beside them), and the bench's course run, from the whole-course test.
std::vector<std::string> realRunFiles() {
  std::vector<std::string> files = {BENCH_RUN};
  if (DIR *dir = opendir(REAL_RUNS.c_str())) {
    while (dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".run") == 0) files.push_back(REAL_RUNS + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RunClock, RealRunsHold) {
  std::vector<std::string> files = realRunFiles();
  EXPECT_GE(files.size(), 6u) << "the real runs are missing from " << REAL_RUNS;
  for (const std::string &file : files) {
    SCOPED_TRACE(file);
    RunFile run = readRun(file);
    RunCheck check = checkRun(run, file.substr(0, file.rfind('/')));
    EXPECT_EQ(check.verdict, RUN_HOLDS) << runVerdictText(check.verdict) << " at level " << check.level + 1;
  }
}

// The forgeries of real runs: the clock compressed or left out, a pause that goes
// back, a total or a title that is not what the levels say.
TEST(RunClock, ForgedRealRunsFail) {
  const RunFile course = readRun(BENCH_RUN);
  const RunFile paused = readRun(REAL_RUNS + "/level-02-paused.run");
  ASSERT_EQ(course.levels.size(), 11u);
  ASSERT_EQ(paused.levels.size(), 1u);
  ASSERT_NE(paused.levels[0].tokens.find(" p"), std::string::npos) << "the paused run holds no pause";
  const std::string first = course.levels[0].tokens;

  RunFile wrongTotal = course;
  wrongTotal.total--;
  RunFile levelWithTotal = forged(course, 0, first);
  levelWithTotal.total = levelWithTotal.levels[0].seconds + 5;
  RunFile otherTitle = forged(course, 0, first);
  otherTitle.levels[0].title = "The fastest run ever";
  // The pause's end put back 10 seconds (182 ticks: the spinpipes keep their beat),
  // the readings after it as they were played.
  RunFile back = paused;
  bool afterPause = false;
  back.levels[0].tokens = mapTokens(paused.levels[0].tokens, [&afterPause](const std::string &token) {
    if (token[0] == 'p') {
      afterPause = true;
      return "p" + std::to_string((numberIn(token) + TICKS_IN_A_DAY - 182) % TICKS_IN_A_DAY);
    }
    if (!afterPause || token[0] != 't') return token;
    afterPause = false;
    return "t" + std::to_string(numberIn(token) + 182);
  });
  back = forged(back, 0, back.levels[0].tokens);

  const struct {
    const char *what;
    RunFile run;
    int verdict;
    int level;
  } cases[] = {
    {"level 1 as it was played", forged(course, 0, first), RUN_HOLDS, -1},
    {"every tK made t1", forged(course, 0, mapTokens(first, [](const std::string &t) {
       return t[0] == 't' ? std::string("t1") : t;
     })),
     RUN_TIME_TOO_SHORT, 0},
    {"every tK a quarter of itself", forged(course, 0, mapTokens(first, [](const std::string &t) {
       return t[0] == 't' ? "t" + std::to_string(numberIn(t) / 4) : t;
     })),
     RUN_TIME_TOO_SHORT, 0},
    {"every tK left out", forged(course, 0, mapTokens(first, [](const std::string &t) {
       return t[0] == 't' ? std::string() : t;
     })),
     RUN_TIME_TOO_SHORT, 0},
    {"the last tK left out", forged(course, 0, first.substr(0, first.rfind(" t")) + " w46"), RUN_TIME_TOO_SHORT, 0},
    {"the clock back 10 s at a pause", back, RUN_CLOCK_GOES_BACK, 0},
    {"a course total that is not the sum of its levels' times", wrongTotal, RUN_TIME_DIFFERS, -1},
    {"a level's total line that is not its time", levelWithTotal, RUN_TIME_DIFFERS, -1},
    {"a title line that is not the level's", otherTitle, RUN_TITLE_DIFFERS, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    RunCheck check = checkRun(c.run, "");
    EXPECT_EQ(check.verdict, c.verdict) << runVerdictText(check.verdict);
    EXPECT_EQ(check.level, c.level);
  }
}

// On a slide of 9 cells to the gate (108 passes that each wait for the beat: the
// gate opening at the start draws before the first) the clock is held to the fewest
// ticks exactly: from any reading to a later one, tickOfPass(passes drawn) less one,
// and two less for each pause between them; a slide across midnight, and the wrap of
// the count, as play counts them.
TEST(RunClock, HoldsTheClockToItsPasses) {
  const struct {
    const char *what;
    const char *tokens;
    int verdict;
  } cases[] = {
    {"each reading at the fewest ticks", "@100 E1 w61 t17 w46 t15 w1", RUN_HOLDS},
    {"a tick fewer", "@100 E1 w61 t16 w46 t16 w1", RUN_TIME_TOO_SHORT},
    {"the first a tick fewer, the whole slide still long enough", "@100 E1 w61 t16 w46 t40 w1", RUN_TIME_TOO_SHORT},
    {"the shown second too early for the passes after the last reading", "@100 E1 w61 t17 w47", RUN_TIME_TOO_SHORT},
    {"a pause between two stretches at their fewest", "@100 E1 w31 t8 p1000 w61 t17 w15 t4 w1", RUN_HOLDS},
    {"the same without the pause", "@100 E1 w31 t8 w61 t17 w15 t4 w1", RUN_TIME_TOO_SHORT},
    {"a pause that resumes as the pass read, a tick short after it", "@100 E1 w31 t8 p108 w61 t16 w15 t4 w1",
     RUN_TIME_TOO_SHORT},
    {"a slide across midnight", "@1573030 E1 w60 @9 w48", RUN_HOLDS},
    {"a compressed slide across midnight", "@1573030 E1 w60 @2 w48", RUN_TIME_TOO_SHORT},
    {"midnight crossed again and again, back at each pause",
     "@1573000 E1 w30 @10 w1 p1573000 w30 @10 w1 p1573000 w30 @10 w1 p1573000 w15", RUN_CLOCK_GOES_BACK},
    {"a reading that goes back", "@5000 E1 w60 t40 w47 @5030 w1", RUN_CLOCK_GOES_BACK},
    {"a pause of most of a day, then play on", "@5000 E1 w60 t40 p4000 w48", RUN_HOLDS},
    {"the paced clock of a solution", "E", RUN_HOLDS},
  };
  CourseClass level = courseOfText({">.........G"});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ReplayResult result;
    ASSERT_EQ(replaySolution(level, c.tokens, result), 1) << c.tokens;
    LevelRun run = finishedLevelRun(level, -1, "slide.bru", result.moves, result.seconds, c.tokens);
    EXPECT_EQ(checkLevelRun(run, level), c.verdict) << runVerdictText(checkLevelRun(run, level));
  }
}

// The results screen numbers a row only when the run behind it proves its time.
TEST(RunClock, ARowWhoseRunIsCompressedHasNoNumber) {
  InFolder folder(scratchDir());
  RunFile run = readRun(BENCH_RUN);
  ASSERT_EQ(writeRunFile("score-1.run", run), 1);
  RunFile read;
  EXPECT_GE(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", run.player.c_str(), (unsigned short)run.total, read), 0);
  // Level 3 with every reading half as far on, its time and the total to match.
  RunFile half = forged(run, 2, mapTokens(run.levels[2].tokens, [](const std::string &t) {
    return t[0] == 't' ? "t" + std::to_string(numberIn(t) / 2) : t;
  }));
  run.total += half.levels[0].seconds - run.levels[2].seconds;
  run.levels[2] = half.levels[0];
  ASSERT_EQ(writeRunFile("score-1.run", run), 1);
  EXPECT_EQ(checkRun(run, "").verdict, RUN_TIME_TOO_SHORT);
  EXPECT_LT(rowRunOf("score.hi", 0, BUILT_IN_COURSE, "", run.player.c_str(), (unsigned short)run.total, read), 0);
}

// A clock that goes nearly round the day on every pass, for as many passes as a replay
// runs: refused at once, and the check's counts never leave their range.
TEST(RunClock, RefusesAClockRoundTheDayOnEveryPass) {
  CourseClass level = courseOfText({">.........G"});
  std::string tokens = "@0 W1";  // against the edge: the clock starts, Brumo stays
  tokens.reserve(12 * 1600000 + 16);
  for (int pass = 0; pass < 1600000; pass++) tokens += " t1573039 w1";
  tokens += " E";
  ReplayResult result;
  ASSERT_EQ(replaySolution(level, tokens.c_str(), result), 1);
  LevelRun run = finishedLevelRun(level, -1, "slide.bru", result.moves, result.seconds, tokens);
  EXPECT_EQ(checkLevelRun(run, level), RUN_CLOCK_GOES_BACK);
}

}  // namespace
