// The check behind the editor's V and an own level's fewest moves: its answers on
// small boards and on the built-in course, and its time limit, on a clock the test
// hands in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "play/rules/course_data.h"
#include "play/rules/level_check.h"

namespace {

CourseClass builtIn(short index) {
  CourseClass level;
  level.bestMoves = 0;
  settleMap(COURSE_MAPS[index], level);
  return level;
}

// Runs slices, all at the clock reading `nowNs`, until the check has its answer.
void runToTheEnd(LevelCheck &check, long long nowNs) {
  while (checkSlice(check, nowNs) == CHECK_WORKING) {
  }
}

TEST(LevelCheck, AnswersOnSmallBoards) {
  const struct {
    const char *what;
    std::vector<std::string> rows;
    int verdict;
    const char *answer;
  } cases[] = {
    {"one slide to the key, a press toward the opened gate", {"v", "K", "G"}, CHECK_FINISHABLE, "Fewest moves: 1"},
    {"no keys: a press toward the open gate beside the hero", {"", "vG"}, CHECK_FINISHABLE, "Fewest moves: 0"},
    {"an open gate from a file is a gate too", {"v", "", "O"}, CHECK_FINISHABLE, "Fewest moves: 1"},
    {"no gate at all", {"v", "K"}, CHECK_UNFINISHABLE, "Cannot be finished: no gate on the board"},
    {"an empty board", {"v"}, CHECK_UNFINISHABLE, "Cannot be finished: no gate on the board"},
    {"a key walled in by trees", {"v......G", "", "", "TTT", "TKT", "TTT"}, CHECK_UNFINISHABLE,
     "Cannot be finished: a key that cannot be reached"},
    {"the key outside the hero's walls", {"vT", "TK", "", "G"}, CHECK_UNFINISHABLE,
     "Cannot be finished: a key that cannot be reached"},
    // Either key can be had, but whoever takes one can no longer reach the other.
    {"two keys that exclude each other",
     {"TTTTTTTT", "TGTTT.TT", "TT..T..T", "TK.T.TKT", "T.....vT", "T....T.T", "TTTTTTTT"}, CHECK_UNFINISHABLE,
     "Cannot be finished: the keys cannot all be taken"},
    {"the gate walled in by trees", {"v", "", "", "TTT", "TGT", "TTT"}, CHECK_UNFINISHABLE,
     "Cannot be finished: no way to any gate"},
    {"the key taken, the gate out of reach", {"vK..T", "TTTTT", "...G"}, CHECK_UNFINISHABLE,
     "Cannot be finished: no way to any gate"},
    {"a spinpipe across the way: wait, then slide through", {">..X...G"}, CHECK_FINISHABLE, "Fewest moves: 1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    LevelCheck check;
    startCheck(check, courseOfText(c.rows), 0);
    runToTheEnd(check, 0);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.answer, c.answer);
  }
}

TEST(LevelCheck, EachBuiltInLevelGivesItsFewestMoves) {
  // The last level shows no best-move count in play; the check proves 25.
  for (short index = 0; index < NUM_LEVELS; index++) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    int moves = index < NUM_LEVELS - 1 ? COURSE_BEST_MOVES[index] : 25;
    LevelCheck check;
    startCheck(check, builtIn(index), 1000);
    runToTheEnd(check, 1000);
    EXPECT_EQ(check.verdict, CHECK_FINISHABLE);
    EXPECT_EQ(check.moves, moves);
    EXPECT_EQ(check.answer, "Fewest moves: " + std::to_string(moves));
  }
}

TEST(LevelCheck, NotDecidedOnceItsTimeIsOut) {
  // The last built-in level takes the check many slices: its clock runs out first.
  const long long start = 7000000000LL;
  LevelCheck check;
  startCheck(check, builtIn(NUM_LEVELS - 1), start);
  EXPECT_EQ(checkSlice(check, start), CHECK_WORKING);
  long states = check.states;
  EXPECT_GT(states, 0);
  EXPECT_EQ(checkSlice(check, start + CHECK_TIME_LIMIT_NS - 1), CHECK_WORKING);
  EXPECT_GT(check.states, states) << "each slice looks at more places";
  EXPECT_TRUE(check.answer.empty());
  EXPECT_EQ(checkSlice(check, start + CHECK_TIME_LIMIT_NS), CHECK_UNDECIDED);
  EXPECT_EQ(check.answer, "Not decided in time");
  // Its answer stands.
  EXPECT_EQ(checkSlice(check, start), CHECK_UNDECIDED);
  EXPECT_EQ(check.answer, "Not decided in time");
}

TEST(LevelCheck, ABoardWithoutAGateIsAnsweredAtOnce) {
  LevelCheck check;
  startCheck(check, courseOfText({"v", "KKKK"}), 0);
  EXPECT_EQ(check.verdict, CHECK_UNFINISHABLE);
  EXPECT_EQ(checkSlice(check, CHECK_TIME_LIMIT_NS * 2), CHECK_UNFINISHABLE) << "even after its time";
  EXPECT_EQ(check.answer, "Cannot be finished: no gate on the board");
}

}  // namespace
