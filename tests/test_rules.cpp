// The rules of play on small boards drawn as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocations.h"
#include "board_text.h"
#include "platform/rules/ticks.h"
#include "play/rules/level_text.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {

const DirKeys NONE = NO_KEYS;
const DirKeys UP = dirKeysOf(DIR_NORTH);
const DirKeys LEFT = dirKeysOf(DIR_WEST);
const DirKeys RIGHT = dirKeysOf(DIR_EAST);
const DirKeys DOWN = dirKeysOf(DIR_SOUTH);

DirKeys keysOf(char d) {
  switch (d) {
    case 'N': return UP;
    case 'W': return LEFT;
    case 'E': return RIGHT;
    case 'S': return DOWN;
  }
  ADD_FAILURE() << "no direction " << d;
  return NONE;
}

// One attempt at a board, with the tick reading under the test's control.
struct Game {
  CourseClass course;
  PlayState p;
  long now = 0;
  int flags = 0;  // every PASS_ bit seen
  bool finished = false;

  explicit Game(const std::vector<std::string> &rows) : course(courseOfText(rows)) {
    resetPlay(p, course);
    p.spinBeat = spinBeatOf(now);
  }
  int pass(DirKeys keys) {
    int r = playPass(p, course, now, keys);
    flags |= r;
    if (r & PASS_FINISHED) finished = true;
    return r;
  }
  void untilIdle() {
    for (int n = 0; n < 1000 && !finished && !heroIdle(p); n++) pass(NONE);
  }
  // Each letter: that key held for one pass, then no key until idle.
  void play(const std::string &presses) {
    untilIdle();
    for (char d : presses) {
      if (finished) return;
      pass(keysOf(d));
      untilIdle();
    }
  }
  int at(int x, int y) const { return course.map[y * BOARD_W + x]; }
  int dirtyCount() const {
    int n = 0;
    for (bool d : p.dirty) n += d;
    return n;
  }
  void clearDirty() {
    for (bool &d : p.dirty) d = false;
    p.redraw = false;
  }
};

struct Scenario {
  const char *what;
  std::vector<std::string> rows;
  const char *presses;
  int heroX, heroY, moves, keysTaken;
  bool finished;
  int checkX, checkY, checkCode;  // a cell and the code it must hold at the end
};

// A few boards of one or two rows where the hero's slides end is one fact each.
const Scenario SCENARIOS[] = {
  {"edge stops a slide", {">"}, "E", 19, 0, 1, 1, false, 19, 0, TILE_EMPTY},
  {"the next cell's closed side stops a slide", {">...I"}, "E", 3, 0, 1, 1, false, 4, 0, TILE_PIPE_G_NS},
  {"a tree stops a slide in front of it", {"v", ".", "T"}, "S", 0, 1, 1, 1, false, 0, 2, TILE_TREE},
  {"a pipe along the way is passed", {">..-...T"}, "E", 6, 0, 1, 1, false, 3, 0, TILE_PIPE_G_WE},
  {"the hero's own closed side keeps him in a pipe", {"..v", "..I", "..I", "..T"}, "SE", 2, 2, 1, 1, false, 2, 2,
   TILE_PIPE_G_NS},
  {"a press toward a closed side is no move", {"v", "-"}, "S", 0, 0, 0, 1, false, 0, 1, TILE_PIPE_G_WE},
  {"a press toward the edge is no move", {"^"}, "NW", 0, 0, 0, 1, false, 0, 0, TILE_EMPTY},
  {"a slide takes every key it passes", {"v.G", "K", "K", "T"}, "S", 0, 2, 1, 3, false, 2, 0, TILE_GATE_OPEN},
  {"gates stay closed while a key is left", {"v.G", "K", "T", "", "K"}, "S", 0, 1, 1, 1, false, 2, 0,
   TILE_GATE_CLOSED},
  {"with no keys the gates are open at once", {"v.G"}, "", 0, 0, 0, 1, false, 2, 0, TILE_GATE_OPEN},
  {"a slide ending on the last key before the gate opens it, no finish", {"v", ".", "K", "G"}, "S", 0, 2, 1, 2,
   false, 0, 3, TILE_GATE_OPEN},
  {"a further press toward the opened gate finishes", {"v", ".", "K", "G"}, "SS", 0, 2, 1, 2, true, 0, 3,
   TILE_GATE_OPEN},
  {"a press toward an adjacent open gate finishes without a move", {"v", "G"}, "S", 0, 0, 0, 1, true, 0, 1,
   TILE_GATE_OPEN},
  {"a slide coming to rest in front of an open gate finishes, move counted", {"v", ".", ".", "G"}, "S", 0, 2, 1, 1,
   true, 0, 3, TILE_GATE_OPEN},
  {"a slide stopped at the edge beside an open gate does not finish", {"G", "v"}, "E", 19, 1, 1, 1, false, 0, 0,
   TILE_GATE_OPEN},
  {"a switch thrown in mid-slide: the hero enters the turned pipe and stops in it", {">.1r...T"}, "E", 3, 0, 1, 1,
   false, 3, 0, TILE_PIPE_R_NS},
  {"stopped inside a turned pipe, an open gate beyond it does not finish", {">.1rO"}, "EE", 3, 0, 1, 1, false, 3, 0,
   TILE_PIPE_R_NS},
  {"a switch turns only its colour's pipes", {">.2r.-.T"}, "E", 4, 0, 1, 1, false, 5, 0, TILE_PIPE_G_NS},
  {"red&blue pipe turned by the blue switch", {">3.M...T"}, "E", 6, 0, 1, 1, false, 3, 0, TILE_PIPE_RB_WE},
  {"a switch acts once per arrival", {"v.r", "1", "T"}, "SNS", 0, 1, 3, 1, false, 2, 0, TILE_PIPE_R_WE},
  {"pipe floor NS (23) closes west and east", {">..F"}, "E", 2, 0, 1, 1, false, 3, 0, TILE_PIPE_FLOOR_NS},
  {"pipe floor NS (23) lets the hero through north-south", {"v", "F", "F", "T"}, "S", 0, 2, 1, 1, false, 0, 1,
   TILE_PIPE_FLOOR_NS},
  {"pipe floor WE (24) closes north and south", {"v", ".", "f"}, "S", 0, 1, 1, 1, false, 0, 2, TILE_PIPE_FLOOR_WE},
  {"tree overhangs (25-28) are open ground", {">nwse.T"}, "E", 5, 0, 1, 1, false, 1, 0, TILE_TREE_FROM_N},
};

TEST(Rules, Scenarios) {
  for (const Scenario &s : SCENARIOS) {
    SCOPED_TRACE(s.what);
    Game g(s.rows);
    g.play(s.presses);
    EXPECT_EQ(g.p.heroX, s.heroX);
    EXPECT_EQ(g.p.heroY, s.heroY);
    EXPECT_EQ(g.p.moves, s.moves);
    EXPECT_EQ(g.p.keysTaken, s.keysTaken);
    EXPECT_EQ(g.finished, s.finished);
    EXPECT_EQ(g.at(s.checkX, s.checkY), s.checkCode);
    if (!g.finished) {
      EXPECT_EQ(heroPixelX(g.p), 24 * g.p.heroX);
      EXPECT_EQ(heroPixelY(g.p), 24 * g.p.heroY);
    }
  }
}

TEST(Rules, ATurnOnlyTurnsTheHeroAndRedrawsHisCell) {
  Game g({"T", "v"});
  g.untilIdle();
  g.clearDirty();
  g.pass(UP);
  EXPECT_EQ(g.p.heroDir, DIR_NORTH);
  EXPECT_FALSE(g.p.moving);
  EXPECT_EQ(g.p.moves, 0);
  EXPECT_TRUE(g.p.redraw);
  EXPECT_EQ(g.dirtyCount(), 1);
  EXPECT_TRUE(g.p.dirty[1 * BOARD_W + 0]);
  // Already facing that way: nothing to redraw.
  g.clearDirty();
  g.pass(UP);
  EXPECT_EQ(g.dirtyCount(), 0);
  EXPECT_FALSE(g.p.redraw);
}

TEST(Rules, ASlideStepRedrawsTheHeroCellAndTheNextAndMovesTwoPixels) {
  Game g({"", "", ".>"});
  g.untilIdle();
  g.pass(RIGHT);
  ASSERT_TRUE(g.p.moving);
  EXPECT_EQ(g.p.step, 0);  // the first step comes in the next pass
  for (int n = 1; n <= 11; n++) {
    g.clearDirty();
    g.pass(NONE);
    EXPECT_EQ(g.p.step, 2 * n);
    EXPECT_EQ(g.p.heroX, 1);
    EXPECT_EQ(heroPixelX(g.p), 24 + 2 * n);
    EXPECT_EQ(heroPixelY(g.p), 48);
    EXPECT_EQ(g.dirtyCount(), 2);
    EXPECT_TRUE(g.p.dirty[2 * BOARD_W + 1]);
    EXPECT_TRUE(g.p.dirty[2 * BOARD_W + 2]);
    EXPECT_TRUE(g.p.redraw);
  }
  g.pass(NONE);  // the twelfth step reaches the next cell
  EXPECT_EQ(g.p.step, 0);
  EXPECT_EQ(g.p.heroX, 2);
  EXPECT_EQ(heroPixelX(g.p), 48);
  EXPECT_TRUE(g.p.moving);
}

TEST(Rules, KeysDuringASlideChangeNothing) {
  Game g({">......T", "", "", ""});
  g.untilIdle();
  g.pass(RIGHT);
  for (int n = 0; n < 30; n++) g.pass(DOWN);
  EXPECT_EQ(g.p.heroY, 0);
  EXPECT_EQ(g.p.heroDir, DIR_EAST);
  g.untilIdle();
  EXPECT_EQ(g.p.heroX, 6);
  EXPECT_EQ(g.p.moves, 1);
}

TEST(Rules, OnlyTheFirstHeldKeyInTheOrderUpLeftRightDownActs) {
  // Up and Right held: Up acts and, once the hero stands at the edge, Right is still
  // not looked at.
  Game g({"", "", "v"});
  g.untilIdle();
  DirKeys upRight = {true, false, true, false};
  for (int n = 0; n < 100; n++) g.pass(upRight);
  EXPECT_EQ(g.p.heroX, 0);
  EXPECT_EQ(g.p.heroY, 0);
  EXPECT_EQ(g.p.moves, 1);
  // Left beats Right and Down.
  Game h({"", ".v"});
  h.untilIdle();
  DirKeys leftRightDown = {false, true, true, true};
  h.pass(leftRightDown);
  EXPECT_EQ(h.p.heroDir, DIR_WEST);
  h.untilIdle();
  EXPECT_EQ(h.p.heroX, 0);
}

TEST(Rules, AHeldKeyOnTheLastKeyInFrontOfTheGateFinishesInTheNextPass) {
  Game g({"v", "K", "G"});
  g.untilIdle();
  int passes = 0;
  while (!g.finished && passes < 100) {
    g.pass(DOWN);
    passes++;
  }
  EXPECT_TRUE(g.finished);
  EXPECT_EQ(g.p.moves, 1);
  EXPECT_EQ(passes, 1 + 12 + 1);  // press, twelve steps, the press toward the open gate
}

// A spinpipe across the third cell east of the hero, with the beat turning it at a
// chosen pass of the slide (pass 0 is the press).
struct SpinCase {
  const char *what;
  char pipe;       // X north-south (closed to the hero), x west-east (open)
  int turnAtPass;  // the pass whose reading turns the pipe; -1 never
  int heroX, moves;
};

TEST(Rules, SpinpipesTurnInMidSlide) {
  const SpinCase cases[] = {
      {"open all the way", 'x', -1, 19, 1},
      {"closed all the way: stops in front", 'X', -1, 2, 1},
      {"turns across the way before the decision at the cell in front", 'x', 24, 2, 1},
      {"turns across the way after he was let in: stops inside", 'x', 25, 3, 1},
      {"turns across the way just before he reaches it: stops inside", 'x', 36, 3, 1},
      {"turns across the way once he is through", 'x', 37, 19, 1},
      {"opens just in time for the decision", 'X', 24, 19, 1},
      {"opens a pass too late", 'X', 25, 2, 1},
  };
  for (const SpinCase &c : cases) {
    SCOPED_TRACE(c.what);
    Game g({std::string(">..") + c.pipe});
    g.untilIdle();
    for (int pass = 0; pass < 400 && !(pass > 0 && heroIdle(g.p)); pass++) {
      g.now = c.turnAtPass >= 0 && pass >= c.turnAtPass ? 19 : 0;  // 19 ticks: the beat is 1
      g.pass(pass == 0 ? RIGHT : NONE);
    }
    EXPECT_EQ(g.p.heroX, c.heroX);
    EXPECT_EQ(g.p.moves, c.moves);
  }
}

TEST(Rules, SpinpipesTurnEveryWholeSecondOfTheTickCount) {
  // 18.2 ticks a second: the beat changes at ticks 19, 37, 55, 73, 91 (5 s = 91 ticks).
  const struct { long ticks; int beat; } cases[] = {
      {0, 0}, {18, 0}, {19, 1}, {36, 1}, {37, 0}, {54, 0}, {55, 1}, {90, 0}, {91, 1}, {181, 1}, {182, 0},
      {1572863, 1},
  };
  for (const auto &c : cases) EXPECT_EQ(spinBeatOf(c.ticks), c.beat) << c.ticks;

  Game g({"v", "X", "", "x"});
  g.untilIdle();
  g.clearDirty();
  g.now = 19;
  g.pass(NONE);
  EXPECT_EQ(g.at(0, 1), TILE_SPINPIPE_WE);
  EXPECT_EQ(g.at(0, 3), TILE_SPINPIPE_NS);
  EXPECT_EQ(g.dirtyCount(), 2);
  EXPECT_TRUE(g.p.redraw);
  g.now = 36;  // same beat: no turn
  g.pass(NONE);
  EXPECT_EQ(g.at(0, 1), TILE_SPINPIPE_WE);
  g.now = 19 + 2 * 182;  // two beats further on after a long hold-up: same parity, no turn
  g.pass(NONE);
  EXPECT_EQ(g.at(0, 1), TILE_SPINPIPE_WE);
}

TEST(Rules, AHeldKeyTowardAClosedSpinpipeStartsTheSlideWhenItTurns) {
  Game g({">X..T"});
  g.untilIdle();
  for (int n = 0; n < 5; n++) g.pass(RIGHT);
  EXPECT_FALSE(g.p.moving);
  g.now = 19;
  g.pass(RIGHT);
  EXPECT_TRUE(g.p.moving);
  g.untilIdle();
  EXPECT_EQ(g.p.heroX, 3);
  EXPECT_EQ(g.p.moves, 1);
}

TEST(Rules, AHeroInATurnedSpinpipeLeavesOnlyAlongItsNewCourse) {
  Game g({"v", "X", "X", "T"});  // slides south into the second spinpipe and stops there
  g.play("S");
  ASSERT_EQ(g.p.heroY, 2);
  g.now = 19;  // both turn west-east
  g.pass(NONE);
  g.play("N");
  EXPECT_EQ(g.p.heroY, 2);
  EXPECT_EQ(g.p.moves, 1);
  g.play("E");
  EXPECT_EQ(g.p.heroX, 19);
  EXPECT_EQ(g.p.moves, 2);
}

TEST(Rules, TheGatesOpenOnceAndTheKeyCountPassesTheLevelsByOne) {
  Game g({"v..G", "K", "T"});
  g.play("S");
  EXPECT_EQ(g.p.keysTaken, 2);
  EXPECT_TRUE(g.flags & PASS_KEYS);
  // A gate put back closed stays closed: the opening happened already.
  g.course.map[3] = TILE_GATE_CLOSED;
  g.play("N");
  EXPECT_EQ(g.at(3, 0), TILE_GATE_CLOSED);
  EXPECT_EQ(g.p.keysTaken, 2);
}

TEST(Rules, FinishingEndsThePassBeforeTheArrivalEffects) {
  // An open gate drawn into the map, pressed toward in the very first pass: the level
  // is finished there and the start cell's arrival effects (here: opening the gate
  // of a level without keys) do not run.
  Game g({"v", "O", "", "G"});
  int r = g.pass(DOWN);
  EXPECT_EQ(r, PASS_FINISHED);
  EXPECT_EQ(g.p.keysTaken, 0);
  EXPECT_EQ(g.at(0, 3), TILE_GATE_CLOSED);
  EXPECT_EQ(g.p.moves, 0);
}

TEST(Rules, PassFlagsReportMovesAndKeys) {
  Game g({"v", "K", ".", "T"});
  g.untilIdle();
  int r = g.pass(DOWN);
  EXPECT_EQ(r, 0);
  int seenKeys = 0, seenMoves = 0;
  while (!heroIdle(g.p)) {
    r = g.pass(NONE);
    if (r & PASS_KEYS) seenKeys++;
    if (r & PASS_MOVES) {
      seenMoves++;
      EXPECT_EQ(g.p.moves, 1);
    }
  }
  EXPECT_EQ(seenKeys, 1);
  EXPECT_EQ(seenMoves, 1);
}

// The clock.
TEST(Clock, StartsWithAnyDirectionKeyEvenTowardAWall) {
  Game g({"T", "v"});
  g.now = 1000;
  g.pass(NONE);
  g.now = 1500;  // looking at the level for a while counts nothing
  g.pass(NONE);
  EXPECT_FALSE(g.p.clockRunning);
  EXPECT_EQ(g.p.levelTicks, 0u);
  g.pass(UP);  // toward the tree: only a turn
  EXPECT_TRUE(g.p.clockRunning);
  g.now = 1500 + 182;
  int r = g.pass(NONE);
  EXPECT_EQ(g.p.levelTicks, 182u);
  EXPECT_EQ(g.p.levelSeconds, 10);
  EXPECT_TRUE(r & PASS_SECONDS);
  r = g.pass(NONE);
  EXPECT_FALSE(r & PASS_SECONDS);
}

TEST(Clock, SecondsAreTicksDividedBy18Point2FractionDropped) {
  const struct { uint32_t ticks; int seconds; } cases[] = {
      {18, 0}, {19, 1}, {182, 10}, {181, 9}, {1820, 100}, {1819, 99}, {3276, 180}, {65520, 3600},
  };
  for (const auto &c : cases) {
    Game g({"v"});
    g.pass(DOWN);
    g.now = c.ticks;
    g.pass(NONE);
    EXPECT_EQ(g.p.levelSeconds, c.seconds) << c.ticks;
  }
}

TEST(Clock, PausedTimeIsNotCounted) {
  Game g({"v"});
  g.pass(DOWN);
  g.now = 100;
  g.pass(NONE);
  // The pause screen holds the loop from reading 100 to 5000.
  resumeClock(g.p, 5000);
  g.now = 5010;
  g.pass(NONE);
  EXPECT_EQ(g.p.levelTicks, 110u);
}

TEST(Clock, MidnightNeitherRunsBackwardsNorAddsAHugeValue) {
  Game g({"v"});
  g.now = MIDNIGHT_CORRECTION - 10;
  g.pass(DOWN);
  g.now = 5;  // the count restarted at midnight: 15 ticks went by
  g.pass(NONE);
  EXPECT_EQ(g.p.levelTicks, 15u);
  // The day ran a few ticks past 1572864: across midnight the corrected difference is
  // still negative, and that pass counts nothing.
  Game h({"v"});
  h.now = MIDNIGHT_CORRECTION - 200;
  h.pass(DOWN);
  h.now = MIDNIGHT_CORRECTION + 5;
  h.pass(NONE);
  EXPECT_EQ(h.p.levelTicks, 205u);
  EXPECT_EQ(h.p.levelSeconds, 11);
  h.now = 1;
  int r = h.pass(NONE);
  EXPECT_EQ(h.p.levelTicks, 205u);
  EXPECT_EQ(h.p.levelSeconds, 11);
  EXPECT_FALSE(r & PASS_SECONDS);
  h.now = 20;  // and the clock goes on from the new reading
  h.pass(NONE);
  EXPECT_EQ(h.p.levelTicks, 224u);
  EXPECT_EQ(h.p.levelSeconds, 12);
}

// An idle loop sleeps until nextTickOfNote(): no reading before it may change
// anything, and that reading must change something (the beat or the shown second).
TEST(Clock, NothingChangesBeforeTheNextTickOfNote) {
  const struct {
    const char *what;
    bool clockRunning;
    long start;  // the tick reading of the first pass
    long played; // ticks the clock has counted before the idle spell
  } cases[] = {
    {"clock stopped, beat only", false, 1000, 0},
    {"clock running, the shown second comes first", true, 1002, 17},
    {"clock running, the beat comes first", true, 1017, 3},
    {"the last seconds before midnight", true, TICKS_IN_A_DAY - 30, 40},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    Game g({"....X", "vT"});
    g.now = c.start - c.played;
    g.pass(NONE);
    if (c.clockRunning) {
      g.pass(RIGHT);  // toward the tree: starts the clock and only turns him
      g.now = c.start;
      g.pass(NONE);
    }
    g.clearDirty();
    long now = g.now;
    long next = nextTickOfNote(g.p, now);
    ASSERT_GT(next, now);
    // The count wraps at midnight: readings past the day's end come as that less a day.
    for (long t = now + 1; t < next; t++) {
      Game copy = g;
      copy.now = t % TICKS_IN_A_DAY;
      EXPECT_EQ(copy.pass(NONE), 0) << "reading " << t;
      EXPECT_FALSE(copy.p.redraw) << "reading " << t;
    }
    g.now = next % TICKS_IN_A_DAY;
    int r = g.pass(NONE);
    EXPECT_TRUE((r & PASS_SECONDS) || g.p.redraw) << "nothing changed at the reading " << next;
  }
}

TEST(Rules, ResetPutsTheHeroOnTheStartIdleWithTheArrivalDue) {
  Game g({"", "", "...<"});
  EXPECT_EQ(g.p.heroX, 3);
  EXPECT_EQ(g.p.heroY, 2);
  EXPECT_EQ(heroPixelX(g.p), 72);
  EXPECT_EQ(heroPixelY(g.p), 48);
  EXPECT_EQ(g.p.heroDir, DIR_WEST);
  EXPECT_TRUE(g.p.arrived);
  EXPECT_FALSE(g.p.moving);
  EXPECT_FALSE(g.p.clockRunning);
  EXPECT_EQ(g.p.moves, 0);
  EXPECT_EQ(g.p.keysTaken, 0);
}

TEST(Rules, APassAllocatesNothing) {
  // Slides, a key, the gates opening, a switch, spinpipes turning and the clock.
  Game g({">..1.K.T", "", "", "", "", "..........r", "", "", "", "", "", "", "............X", "", "", "", "", "", "",
          "...................G"});
  const DirKeys script[] = {RIGHT, NONE, DOWN, LEFT, UP, NONE};
  long probe = allocationsSoFar();
  int *volatile counted = new int(1);
  delete counted;
  ASSERT_GT(allocationsSoFar(), probe) << "the allocation counter does not count";
  long before = allocationsSoFar();
  for (int n = 0; n < 2000; n++) {
    g.now = n * 3;
    g.pass(script[n / 40 % 6]);
  }
  long during = allocationsSoFar() - before;
  EXPECT_EQ(during, 0);
  // The passes did all of that.
  EXPECT_EQ(g.p.keysTaken, 2);
  EXPECT_EQ(g.at(19, 19), TILE_GATE_OPEN);
  EXPECT_NE(g.at(10, 5), TILE_PIPE_R_WE);
  EXPECT_GT(g.p.moves, 2);
  EXPECT_GT(g.p.levelSeconds, 0);
}

}  // namespace
