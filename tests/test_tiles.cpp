// The tile table: blocking bits and pictures of every code.
#include <gtest/gtest.h>

#include "platform/allegro.h"
#include "play/rules/course.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "support.h"

namespace {

// These tests load the shared tile table and check each code's blocking bits, the refusal of codes
// past its end, and the pairing of codes with pictures. The first fills the table code by code
// through loadTile; the other two load everything through loadGameData before they look.
TEST(TileTable, BlockingBitsOfEveryCode) {
  const struct { int code; int flags; } cases[] = {
    {TILE_EMPTY, 0}, {TILE_TREE, 15}, {TILE_STUB, 15}, {TILE_KEY, 0},
    {TILE_GATE_CLOSED, 15}, {TILE_GATE_OPEN, 15},
    {TILE_SWITCH_RED, 0}, {TILE_SWITCH_GREEN, 0}, {TILE_SWITCH_BLUE, 0},
    {TILE_PIPE_R_NS, BLOCK_W | BLOCK_E}, {TILE_PIPE_R_WE, BLOCK_N | BLOCK_S},
    {TILE_SPINPIPE_NS, 6}, {TILE_SPINPIPE_WE, 9},
    {TILE_PIPE_FLOOR_NS, 6}, {TILE_PIPE_FLOOR_WE, 9},
    {TILE_TREE_FROM_N, 0}, {TILE_TREE_FROM_W, 0}, {TILE_TREE_FROM_S, 0}, {TILE_TREE_FROM_E, 0},
  };
  for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
  for (auto c : cases) EXPECT_EQ(tile[c.code].flags, c.flags) << "code " << c.code;
  // Every pipe pair: the odd code runs north-south, the even one above it west-east.
  for (int code = TILE_PIPE_R_NS; code <= TILE_PIPE_FLOOR_NS; code += 2) {
    // The 6 is BLOCK_W | BLOCK_E and the 9 is BLOCK_N | BLOCK_S, as the red pipe's rows above
    // spell out: a pipe blocks the two sides it does not run towards.
    EXPECT_EQ(tile[code].flags, 6) << "code " << code;
    EXPECT_EQ(tile[code + 1].flags, 9) << "code " << code + 1;
  }
  // The four directions fill the low half of the flags, 15 being all of them, so the upper four
  // bits must stay clear.
  for (int code = 0; code < NUM_TILES; code++) EXPECT_EQ(tile[code].flags & 0xf0, 0);
}

TEST(TileTable, CodesAboveTheTableAreRefusedAndChangeNothing) {
  ASSERT_TRUE(loadGameData());
  TileClass before[NUM_TILES];
  // The copy keeps picture pointers, so even an equal picture loaded anew would count as a change.
  for (int code = 0; code < NUM_TILES; code++) before[code] = tile[code];
  for (int code : {29, 32, 255}) EXPECT_EQ(loadTile(code), -1) << code;
  for (int code = 0; code < NUM_TILES; code++) {
    EXPECT_EQ(tile[code].image, before[code].image);
    EXPECT_EQ(tile[code].flags, before[code].flags);
  }
}

TEST(TileTable, EveryCodeHasItsOwnPictureFromTheDataFile) {
  ASSERT_TRUE(loadGameData());
  const struct { int code; int object; } cases[] = {
    {TILE_EMPTY, OBJ_GROUND}, {TILE_TREE, OBJ_TREE}, {TILE_KEY, OBJ_KEY},
    {TILE_GATE_OPEN, OBJ_GATE_OPEN}, {TILE_PIPE_RB_WE, OBJ_PIPE_RB_WE},
    {TILE_SPINPIPE_NS, OBJ_SPINPIPE_NS}, {TILE_PIPE_FLOOR_WE, OBJ_PIPE_FLOOR_WE},
    {TILE_TREE_FROM_N, OBJ_TREE_FROM_N}, {TILE_TREE_FROM_E, OBJ_TREE_FROM_E},
  };
  for (auto c : cases) EXPECT_EQ(tile[c.code].image, dfil[c.object].dat) << "code " << c.code;
  for (int a = 0; a < NUM_TILES; a++) {
    ASSERT_NE(tile[a].image, nullptr) << "code " << a;
    // Starting at a + 1 compares each pair once; two codes sharing one picture object would fail.
    for (int b = a + 1; b < NUM_TILES; b++) EXPECT_NE(tile[a].image, tile[b].image) << a << " and " << b;
  }
}

}  // namespace
