// The level check run in stretches between the display's rests: only the time worked
// counts against its limit, on the fake steady clock.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "play/rules/course_data.h"

namespace {

TEST(CheckRun, OnlyTheTimeWorkedCountsAgainstTheLimit) {
  useFakeTime(true);
  CourseClass last;
  settleMap(COURSE_MAPS[NUM_LEVELS - 1], last);  // many stretches of work
  const struct {
    const char *what;
    long long awayNs;    // the clock moves on this far between two stretches
    long long workedNs;  // worked before the second stretch
    int verdict;         // after the second stretch
  } cases[] = {
    {"a long time away from it", 3 * CHECK_TIME_LIMIT_NS, 0, CHECK_WORKING},
    {"worked to just short of its limit", 0, CHECK_TIME_LIMIT_NS - 1, CHECK_WORKING},
    {"worked to its limit", 0, CHECK_TIME_LIMIT_NS, CHECK_UNDECIDED},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    LevelCheck check;
    startCheckRun(check, last);
    ASSERT_EQ(workOnCheck(check), CHECK_WORKING);
    long states = check.states;
    EXPECT_GT(states, 0);
    sleepUntilNs(steadyNs() + c.awayNs);
    check.workedNs = c.workedNs;
    EXPECT_EQ(workOnCheck(check), c.verdict);
    if (c.verdict == CHECK_WORKING) EXPECT_GT(check.states, states);
    else EXPECT_EQ(check.answer, "Not decided in time");
  }
  useFakeTime(false);
}

TEST(CheckRun, CountsTheKeysOnTheBoardAfresh) {
  CourseClass level;
  settleMap(COURSE_MAPS[0], level);
  short keys = level.keys;
  level.keys = 0;  // as an edited level's
  LevelCheck check;
  startCheckRun(check, level);
  while (workOnCheck(check) == CHECK_WORKING) {
  }
  EXPECT_GT(keys, 0);
  EXPECT_EQ(check.verdict, CHECK_FINISHABLE);
  EXPECT_EQ(check.moves, COURSE_BEST_MOVES[0]);
}

}  // namespace
