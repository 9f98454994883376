// The built-in course as loadCourse puts it into thisCourse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "play/rules/course.h"
#include "play/rules/course_data.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {

// Loads levels into the one shared thisCourse and compares the result with the stored course
// tables, first for level 1 by hand, then for every level. Each load that should succeed comes
// after releaseTitle, because the loaded title belongs to thisCourse, and each test releases it
// again at its end. The last two tests check that a refused index leaves thisCourse alone and that
// a fresh load undoes what play did to the map.
TEST(LoadCourse, LevelOneAsDesigned) {
  releaseTitle(thisCourse);
  ASSERT_EQ(loadCourse(0), 0);
  EXPECT_EQ(thisCourse.keys, 1);
  EXPECT_EQ(thisCourse.bestMoves, 8);
  EXPECT_EQ(thisCourse.startX, 5);
  EXPECT_EQ(thisCourse.startY, 6);
  EXPECT_EQ(thisCourse.startDir, DIR_SOUTH);
  EXPECT_EQ(thisCourse.map[6 * BOARD_W + 5], TILE_EMPTY);
  EXPECT_EQ(thisCourse.map[5 * BOARD_W + 7], TILE_GATE_CLOSED);
  EXPECT_EQ(thisCourse.map[7 * BOARD_W + 11], TILE_KEY);
  ASSERT_NE(thisCourse.title, nullptr);
  EXPECT_STREQ(thisCourse.title, "Welcome to the world of Brumo");
  // The title is a copy of its own.
  EXPECT_NE(thisCourse.title, COURSE_TITLES[0]);
  releaseTitle(thisCourse);
}

TEST(LoadCourse, EveryLevelLoadsWithItsKeysCountedAndNoStartMarkerLeft) {
  for (int level = 0; level < NUM_LEVELS; level++) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    releaseTitle(thisCourse);
    ASSERT_EQ(loadCourse(level), 0);
    int keys = 0, start = -1;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
      unsigned char stored = COURSE_MAPS[level][cell];
      if (stored == TILE_KEY) keys++;
      // Codes from TILE_START_N up mark the hero's start, and their distance from it is his
      // direction. The loader must turn the marker into an empty cell, or play would meet a code
      // that is no tile.
      if (stored >= TILE_START_N) start = cell;
      EXPECT_LE(thisCourse.map[cell], TILE_SPINPIPE_WE);
      EXPECT_EQ(thisCourse.map[cell], stored >= TILE_START_N ? (unsigned char)TILE_EMPTY : stored);
    }
    EXPECT_EQ(thisCourse.keys, keys);
    ASSERT_GE(start, 0);
    // Cells are stored row by row: level 1's marker in cell 6 * BOARD_W + 5 gives column 5, row 6.
    EXPECT_EQ(thisCourse.startX, start % BOARD_W);
    EXPECT_EQ(thisCourse.startY, start / BOARD_W);
    EXPECT_EQ(thisCourse.startDir, COURSE_MAPS[level][start] - TILE_START_N);
    EXPECT_EQ(thisCourse.bestMoves, COURSE_BEST_MOVES[level]);
    EXPECT_STREQ(thisCourse.title, COURSE_TITLES[level]);
  }
  releaseTitle(thisCourse);
}

TEST(LoadCourse, PastTheLastLevelChangesNothing) {
  releaseTitle(thisCourse);
  ASSERT_EQ(loadCourse(3), 0);
  char *title = thisCourse.title;
  CourseClass before = thisCourse;
  EXPECT_EQ(loadCourse(NUM_LEVELS), -1);
  EXPECT_EQ(loadCourse(200), -1);
  // The pointer is compared, not the text, to show that the title held before is still the one
  // held.
  EXPECT_EQ(thisCourse.title, title);
  EXPECT_EQ(memcmp(thisCourse.map, before.map, BOARD_CELLS), 0);
  EXPECT_EQ(thisCourse.keys, before.keys);
  EXPECT_EQ(thisCourse.bestMoves, before.bestMoves);
  EXPECT_EQ(thisCourse.startX, before.startX);
  EXPECT_EQ(thisCourse.startY, before.startY);
  EXPECT_EQ(thisCourse.startDir, before.startDir);
  releaseTitle(thisCourse);
}

TEST(LoadCourse, LoadingAgainAfterPlayGivesTheDesignedMap) {
  releaseTitle(thisCourse);
  ASSERT_EQ(loadCourse(0), 0);
  unsigned char designed[BOARD_CELLS];
  memcpy(designed, thisCourse.map, BOARD_CELLS);
  releaseTitle(thisCourse);

  // Level 1 played in place: the key is taken and the gate opens.
  PlayState p;
  resetPlay(p, thisCourse);
  p.spinBeat = 0;
  const char *presses = "ESENE";
  // One pass counter runs through waiting and pressing, so the ticks handed to playPass follow on
  // without a gap.
  long pass = 0;
  for (const char *d = presses; *d; d++) {
    while (!heroIdle(p)) playPass(p, thisCourse, tickOfPass(pass++), NO_KEYS);
    DirKeys keys = {*d == 'N', *d == 'W', *d == 'E', *d == 'S'};
    playPass(p, thisCourse, tickOfPass(pass++), keys);
  }
  while (!heroIdle(p)) playPass(p, thisCourse, tickOfPass(pass++), NO_KEYS);
  ASSERT_EQ(thisCourse.map[7 * BOARD_W + 11], TILE_EMPTY);
  ASSERT_EQ(thisCourse.map[5 * BOARD_W + 7], TILE_GATE_OPEN);

  ASSERT_EQ(loadCourse(0), 0);
  EXPECT_EQ(memcmp(thisCourse.map, designed, BOARD_CELLS), 0);
  EXPECT_EQ(thisCourse.keys, 1);
  releaseTitle(thisCourse);
}

}  // namespace
