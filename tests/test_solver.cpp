// The solver and the replay of solutions, on small boards and on the built-in course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "play/rules/course_data.h"
#include "play/rules/level_text.h"
#include "play/rules/replay.h"
#include "play/rules/solver.h"

namespace {

CourseClass builtIn(int index) {
  CourseClass course;
  course.bestMoves = COURSE_BEST_MOVES[index];
  std::vector<std::string> rows;
  for (int y = 0; y < BOARD_H; y++) {
    std::string row;
    for (int x = 0; x < BOARD_W; x++) row += letterOfCode(COURSE_MAPS[index][y * BOARD_W + x]);
    rows.push_back(row);
  }
  std::string error;
  EXPECT_TRUE(courseFromRows(rows, course, error)) << error;
  return course;
}

struct SolverCase {
  const char *what;
  std::vector<std::string> rows;
  int status;
  int moves;
};

const SolverCase CASES[] = {
  {"one slide to the key, a press toward the opened gate", {"v", "K", "G"}, SOLVE_SOLVED, 1},
  {"a press toward an adjacent open gate beats a slide that finishes", {"G", "", "", "", "", "vG"}, SOLVE_SOLVED, 0},
  {"a slide coming to rest in front of the open gate counts", {"v", "", "", "G"}, SOLVE_SOLVED, 1},
  {"the gate walled in by trees", {"v", "", "", "TTT", "TGT", "TTT"}, SOLVE_NO_SOLUTION, 0},
  {"walled in with the key outside", {"vT", "TK", "", "G"}, SOLVE_NO_SOLUTION, 0},
  {"a switch turns the pipe in the way to the key", {">.RKT", "1..G", "T"}, SOLVE_SOLVED, 3},
  // Spinpipes: which moves work depends on when they start.
  {"a spinpipe across the way: wait, then slide through", {">..X...G"}, SOLVE_SOLVED, 1},
  {"a spinpipe along the way", {">..x...G"}, SOLVE_SOLVED, 1},
  {"two spinpipes in a row turn together: never both open", {">.Xx...G", "TTTTTTTTTTTTTTTTTTTT"},
   SOLVE_NO_SOLUTION, 0},
  {"two spinpipes a cell apart, both passed in one slide", {">.X.X..G", "TTTTTTTTTTTTTTTTTTTT"}, SOLVE_SOLVED,
   1},
  {"stopped inside a spinpipe, then out along its other course", {"v", "X", "X.....G", "T"}, SOLVE_SOLVED, 2},
};

TEST(Solver, FewestMovesOnSmallBoards) {
  for (const SolverCase &c : CASES) {
    SCOPED_TRACE(c.what);
    CourseClass level = courseOfText(c.rows);
    SolveResult result;
    EXPECT_EQ(solveLevel(level, 100000, result), c.status);
    if (c.status != SOLVE_SOLVED) continue;
    EXPECT_EQ(result.moves, c.moves);
    ReplayResult replay;
    EXPECT_EQ(replaySolution(level, result.solution.c_str(), replay), 1) << result.solution;
    EXPECT_EQ(replay.moves, c.moves) << result.solution;
    EXPECT_EQ(replay.tokensLeft, 0);
  }
}

// Skipping waits that cannot change a move's decisions, going on from an earlier try
// and repeating a move known to make the same decisions must not change any answer:
// the same search trying every wait before every move, each played from the press,
// finds the same states.
TEST(Solver, SkippedWaitsGiveTheSameAnswerAsEveryWait) {
  const std::vector<std::vector<std::string>> boards = {
    {">..X...G"},
    {"v", "X", "X", "T.....G"},
    {">.X.X..G"},
    {"TTTTTTTT", "T.K.X..T", "TvX.x.GT", "T..X.K.T", "TX...x.T", "TTTTTTTT"},
    {"TTTTTTTTT", "T.KX...KT", "Tv.x.X..T", "T.X..T.GT", "T...x..XT", "TTTTTTTTT"},
  };
  std::vector<CourseClass> levels;
  for (const auto &rows : boards) levels.push_back(courseOfText(rows));
  // Built-in level 2, and the same with a key more than it holds: its gates never open,
  // and the search goes through every place the hero can reach.
  levels.push_back(builtIn(1));
  levels.push_back(builtIn(1));
  levels.back().keys++;
  for (size_t i = 0; i < levels.size(); i++) {
    SCOPED_TRACE("level " + std::to_string(i));
    SolveResult quick, slow;
    int status = solveLevel(levels[i], 100000, quick);
    EXPECT_EQ(solveLevel(levels[i], 100000, slow, true), status);
    EXPECT_EQ(quick.moves, slow.moves);
    EXPECT_EQ(quick.states, slow.states);
  }
}

// Run in slices of any size, the search ends as one run does: the same states, the
// same fewest moves and the same solution.
TEST(Solver, SlicesGiveTheSameAnswerAsOneRun) {
  const std::vector<CourseClass> levels = {courseOfText({">.X.X..G"}), courseOfText({"vT", "TK", "", "G"}),
                                           builtIn(3), builtIn(6)};
  for (size_t i = 0; i < levels.size(); i++) {
    SolveResult whole;
    int status = solveLevel(levels[i], 100000, whole);
    for (long work : {1L, 7L, 1000L}) {
      SCOPED_TRACE("level " + std::to_string(i) + ", slices of " + std::to_string(work));
      SolveJob job;
      startSolve(job, levels[i], 100000);
      int slices = 0, sliced;
      while ((sliced = continueSolve(job, work)) == SOLVE_WORKING) slices++;
      EXPECT_EQ(sliced, status);
      EXPECT_EQ(job.result.states, whole.states);
      EXPECT_EQ(job.result.moves, whole.moves);
      EXPECT_EQ(job.result.solution, whole.solution);
      if (work == 1 && i >= 2) {
        EXPECT_GT(slices, 10);
      }
      EXPECT_EQ(continueSolve(job, work), status) << "an ended search stays ended";
    }
  }
}

TEST(Solver, StopsAtItsBound) {
  CourseClass level = builtIn(0);
  SolveResult result;
  EXPECT_EQ(solveLevel(level, 5, result), SOLVE_BOUND);
  EXPECT_GE(result.states, 5);
  EXPECT_TRUE(result.solution.empty());
}

TEST(Replay, TokensAndTheirTiming) {
  CourseClass level = courseOfText({">..X...G"});
  ReplayResult r;
  // The spinpipe opens at tick 19; the slide's decision at it comes 24 passes after
  // the press, and the press 1 pass after the start: w38 is the first wait that works.
  EXPECT_EQ(replaySolution(level, "w38 E", r), 1);
  EXPECT_EQ(r.moves, 1);
  EXPECT_EQ(replaySolution(level, "w37 E", r), 0);
  EXPECT_EQ(r.moves, 1);
  EXPECT_EQ(replaySolution(level, "w37 E E", r), 1);  // stopped in front, then on through
  EXPECT_EQ(r.moves, 2);
  EXPECT_EQ(r.tokensLeft, 0);
  EXPECT_EQ(replaySolution(level, "w38 E N", r), 1);
  EXPECT_EQ(r.tokensLeft, 1);
  EXPECT_EQ(replaySolution(level, "w38 X", r), -1);
  EXPECT_EQ(r.badToken, "X");
  EXPECT_EQ(replaySolution(level, "w E", r), -1);
  EXPECT_EQ(replaySolution(level, "", r), 0);
  EXPECT_EQ(r.passes, 1);  // the start cell's arrival
}

TEST(Replay, TickReadingsOfPasses) {
  const struct { long pass, ticks; } cases[] = {{0, 0}, {3, 0}, {4, 1}, {60, 18}, {63, 19}, {3600, 1092}};
  for (const auto &c : cases) EXPECT_EQ(tickOfPass(c.pass), c.ticks) << c.pass;
}

// The built-in course: every level's shown best-move count is its true fewest, and
// every recorded solution finishes its level.
TEST(BuiltInCourse, SolverFindsEveryLevelsBestMoves) {
  for (int index = 0; index < NUM_LEVELS - 1; index++) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    CourseClass level = builtIn(index);
    SolveResult result;
    EXPECT_EQ(solveLevel(level, SOLVE_DEFAULT_MAX_STATES, result), SOLVE_SOLVED);
    EXPECT_EQ(result.moves, COURSE_BEST_MOVES[index]) << result.solution;
  }
}

TEST(BuiltInCourse, RecordedSolutionsFinishTheirLevels) {
  for (int index = 0; index < NUM_LEVELS; index++) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    CourseClass level = builtIn(index);
    ReplayResult result;
    EXPECT_EQ(replaySolution(level, COURSE_SOLUTIONS[index], result), 1) << COURSE_SOLUTIONS[index];
    EXPECT_EQ(result.tokensLeft, 0);
    if (COURSE_BEST_MOVES[index] > 0) {
      EXPECT_EQ(result.moves, COURSE_BEST_MOVES[index]);
    }
  }
}

}  // namespace
