// The ghost: a kept run played beside the player, its clock kept with the player's.
#include <gtest/gtest.h>

#include "play/rules/course_data.h"
#include "play/rules/ghost.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"

namespace {

// A run of built-in level `index` that stood half a second before its first key.
std::string slowStart(int index) { return std::string("w30 ") + COURSE_SOLUTIONS[index]; }

// Nothing before the player's first key; then the run's own first key at once, the
// time it stood before it skipped; and from there its level clock follows the
// player's, never ahead and at most a tick behind, to the run's end, where it is gone.
TEST(Ghost, KeepsWithThePlayersClock) {
  for (int index : {0, 1, 3}) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    CourseClass level;
    ASSERT_EQ(loadCourseLevel(level, (short)index), 0);
    std::string tokens = slowStart(index);
    ReplayResult alone;
    ASSERT_EQ(replaySolution(level, tokens.c_str(), alone), 1);
    Ghost ghost;
    startGhost(ghost, level, tokens);
    PlayState player;
    resetPlay(player, level);
    EXPECT_FALSE(stepGhost(ghost, player));
    EXPECT_FALSE(ghostShown(ghost)) << "nothing before the player's first key";
    player.clockRunning = true;
    player.levelTicks = 0;
    EXPECT_TRUE(stepGhost(ghost, player)) << "shown with the player's first key";
    EXPECT_TRUE(ghostShown(ghost));
    EXPECT_TRUE(ghost.board.play.clockRunning) << "its own first key at once";
    EXPECT_EQ(ghost.board.play.levelTicks, 0u);
    uint32_t ticks = 0;
    for (; !ghost.done && ticks < 100000; ticks++) {
      player.levelTicks = ticks;
      stepGhost(ghost, player);
      if (ghost.done) break;
      EXPECT_LE(ghost.board.play.levelTicks, ticks);
      EXPECT_GE(ghost.board.play.levelTicks + 1, ticks);
    }
    EXPECT_TRUE(ghost.done);
    EXPECT_FALSE(ghostShown(ghost)) << "gone once its run finished";
    EXPECT_EQ(ghost.board.play.moves, alone.moves);
    EXPECT_EQ(ghost.board.play.levelSeconds, alone.seconds);
    EXPECT_EQ(ghost.board.play.levelTicks * 5 / 91, (uint32_t)alone.seconds);
    EXPECT_LE(ticks, ghost.board.play.levelTicks + 1) << "it finished when the player's clock came to its time";
    EXPECT_FALSE(stepGhost(ghost, player)) << "nothing more";
    releaseTitle(level);
  }
}

// Tokens that stop being a run end the ghost there: it is gone from the board.
TEST(Ghost, TokensThatStopBeingARunEndIt) {
  CourseClass level;
  ASSERT_EQ(loadCourseLevel(level, 0), 0);
  Ghost ghost;
  startGhost(ghost, level, "E ? S");
  PlayState player;
  resetPlay(player, level);
  player.clockRunning = true;
  for (uint32_t t = 0; t < 200; t++) {
    player.levelTicks = t;
    stepGhost(ghost, player);
  }
  EXPECT_TRUE(ghost.done);
  EXPECT_FALSE(ghostShown(ghost));
  releaseTitle(level);
}

}  // namespace
