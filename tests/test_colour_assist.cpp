// The colour assist: the switches and pipes carry a mark of their colour's shape while
// it is on, and the board is drawn as always while it is off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/art.h"
#include "platform/allegro.h"
#include "platform/colour_assist.h"
#include "play/board_draw.h"
#include "play/rules/rules.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "small_datafile.h"
#include "support.h"

namespace {

// Every tile whose colour carries its meaning, by kind: what a player must tell apart.
const std::vector<std::vector<int>> KINDS = {
    {TILE_SWITCH_RED, TILE_SWITCH_GREEN, TILE_SWITCH_BLUE},
    {TILE_PIPE_R_NS, TILE_PIPE_G_NS, TILE_PIPE_B_NS},
    {TILE_PIPE_R_WE, TILE_PIPE_G_WE, TILE_PIPE_B_WE},
    {TILE_PIPE_RG_NS, TILE_PIPE_RB_NS, TILE_PIPE_GB_NS},
    {TILE_PIPE_RG_WE, TILE_PIPE_RB_WE, TILE_PIPE_GB_WE},
};

// Where each coloured tile lies on the test board: a kind a row, every other cell.
int cellX(int index) { return 1 + 2 * index; }
int cellY(int kind) { return 1 + 2 * kind; }

// A palette entry turned to grey as a player sees it who cannot tell the pipe colours
// apart: the three colours' shades of one step are one grey; every other entry keeps
// its own lightness.
int greyOf(int entry) {
  auto lightness = [](int e) { return 0.299 * basePal[e].r + 0.587 * basePal[e].g + 0.114 * basePal[e].b; };
  const Ramp ramps[3] = {PIPE_RED, PIPE_GREEN, PIPE_BLUE};
  for (const Ramp &r : ramps)
    if (entry >= r.first && entry < r.first + r.count) {
      int step = entry - r.first;
      double sum = 0;
      for (const Ramp &each : ramps) sum += lightness(each.first + step);
      return (int)std::lround(sum / 3);
    }
  return (int)std::lround(lightness(entry));
}

class ColourAssist : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    for (int d = 0; d < 4; d++)
      for (int f = 0; f < HERO_FRAMES; f++) ASSERT_EQ(loadBrumoImage(d, f), 0);
    setColourAssist(false);
    for (unsigned char &cell : course.map) cell = TILE_EMPTY;
    for (size_t k = 0; k < KINDS.size(); k++)
      for (size_t i = 0; i < KINDS[k].size(); i++) course.map[BOARD_W * cellY(k) + cellX(i)] = KINDS[k][i];
    course.startX = 19;
    course.startY = 19;
    course.startDir = DIR_SOUTH;
    resetPlay(play, course);
  }
  void TearDown() override {
    setColourAssist(false);
    ScreenTest::TearDown();
  }

  // A copy of the screen's board.
  BITMAP *boardPicture() {
    BITMAP *b = create_bitmap(BOARD_W * CELL_SIZE, BOARD_H * CELL_SIZE);
    blit(screen, b, 0, 0, 0, 0, b->w, b->h);
    return b;
  }

  // The cell as a player who cannot tell the pipe colours apart sees it.
  std::vector<int> greyCell(BITMAP *b, int cx, int cy) {
    std::vector<int> grey;
    for (int y = 0; y < CELL_SIZE; y++)
      for (int x = 0; x < CELL_SIZE; x++) grey.push_back(greyOf(getpixel(b, CELL_SIZE * cx + x, CELL_SIZE * cy + y)));
    return grey;
  }

  CourseClass course;
  PlayState play{};
};

TEST_F(ColourAssist, TurnedToGreyEveryColourOfAKindStillLooksItsOwn) {
  for (bool on : {false, true}) {
    setColourAssist(on);
    drawBoard(play, course);
    BITMAP *b = boardPicture();
    for (size_t k = 0; k < KINDS.size(); k++)
      for (size_t i = 0; i < KINDS[k].size(); i++)
        for (size_t j = i + 1; j < KINDS[k].size(); j++) {
          bool same = greyCell(b, cellX(i), cellY(k)) == greyCell(b, cellX(j), cellY(k));
          // Without the marks, the colour alone tells them apart: turned to grey they
          // are one picture, which is what the assist is for.
          EXPECT_EQ(same, !on) << "tiles " << KINDS[k][i] << " and " << KINDS[k][j] << (on ? " with" : " without")
                               << " the colour assist";
        }
    destroy_bitmap(b);
  }
}

TEST_F(ColourAssist, OnlyTheColouredTilesChangeAndOffIsThePictureAsAlways) {
  drawBoard(play, course);
  BITMAP *off = boardPicture();
  // Off: each cell as the tile table's own pictures make it.
  BITMAP *ref = create_bitmap(off->w, off->h);
  for (int y = 0; y < BOARD_H; y++)
    for (int x = 0; x < BOARD_W; x++) {
      int code = course.map[BOARD_W * y + x];
      draw_rle_sprite(ref, tile[TILE_EMPTY].image, CELL_SIZE * x, CELL_SIZE * y);
      if (isPipe(code)) draw_rle_sprite(ref, tile[pipeFloorOf(code)].image, CELL_SIZE * x, CELL_SIZE * y);
      if (code != TILE_EMPTY) draw_rle_sprite(ref, tile[code].image, CELL_SIZE * x, CELL_SIZE * y);
    }
  draw_rle_sprite(ref, brumoPic[DIR_SOUTH][0], CELL_SIZE * 19, CELL_SIZE * 19);
  EXPECT_EQ(differences(off, ref), 0);

  setColourAssist(true);
  drawBoard(play, course);
  BITMAP *on = boardPicture();
  for (int y = 0; y < BOARD_H; y++)
    for (int x = 0; x < BOARD_W; x++) {
      int code = course.map[BOARD_W * y + x];
      bool coloured = code >= TILE_SWITCH_RED && code <= TILE_PIPE_GB_WE;
      int changed = 0;
      for (int py = 0; py < CELL_SIZE; py++)
        for (int px = 0; px < CELL_SIZE; px++)
          changed += getpixel(on, CELL_SIZE * x + px, CELL_SIZE * y + py) != getpixel(off, CELL_SIZE * x + px, CELL_SIZE * y + py);
      if (coloured) {
        EXPECT_GT(changed, 10) << "tile " << code << " carries no mark";
        // A mark and its outline cover 7 x 6 pixels at most, and a pipe has two.
        EXPECT_LE(changed, 2 * 7 * 6) << "tile " << code << " is more than marked";
        EXPECT_NE(tileImage(code), tile[code].image);
      } else {
        EXPECT_EQ(changed, 0) << "cell " << x << ", " << y << " (tile " << code << ")";
      }
    }
  // The spinpipes, gates, keys, trees and the rest keep their one picture.
  for (int code : {TILE_EMPTY, TILE_TREE, TILE_KEY, TILE_GATE_CLOSED, TILE_SPINPIPE_NS, TILE_PIPE_FLOOR_WE})
    EXPECT_EQ(tileImage(code), tile[code].image) << code;
  destroy_bitmap(on);
  destroy_bitmap(ref);
  destroy_bitmap(off);
}

TEST_F(ColourAssist, ASwitchDuringPlayRedrawsTheWholeBoardOnce) {
  drawBoard(play, course);
  EXPECT_FALSE(markBoardIfAssistSwitched(play));
  toggleColourAssist();
  EXPECT_TRUE(colourAssistOn());
  ASSERT_TRUE(markBoardIfAssistSwitched(play));
  for (bool flag : play.dirty) ASSERT_TRUE(flag);
  redrawBoard(play, course);
  BITMAP *redrawn = boardPicture();
  EXPECT_FALSE(markBoardIfAssistSwitched(play)) << "one switch, one redraw";
  drawBoard(play, course);
  BITMAP *fresh = boardPicture();
  EXPECT_EQ(differences(redrawn, fresh), 0);
  // Switched on and off again before the next pass: the board is drawn again all the
  // same, as it is now.
  toggleColourAssist();
  toggleColourAssist();
  EXPECT_TRUE(markBoardIfAssistSwitched(play));
  destroy_bitmap(fresh);
  destroy_bitmap(redrawn);
}

TEST_F(ColourAssist, EachSwitchIsKeptOnceOnTheGamesOwnThread) {
  static std::vector<bool> kept;
  kept.clear();
  setColourAssistHook([](bool on) { kept.push_back(on); });
  keepColourAssistSwitch();
  EXPECT_TRUE(kept.empty()) << "nothing switched yet";
  toggleColourAssist();
  keepColourAssistSwitch();
  keepColourAssistSwitch();
  toggleColourAssist();
  toggleColourAssist();
  keepColourAssistSwitch();
  // Setting it at start-up from the settings is no switch of the player's.
  setColourAssist(false);
  keepColourAssistSwitch();
  setColourAssistHook(nullptr);
  EXPECT_EQ(kept, (std::vector<bool>{true, true}));
}
TEST_F(ColourAssist, ADataFileWithoutTheMarkedPicturesPlaysWithThePlainOnes) {
  // The 66 objects every data file holds; the nested one has something else where the
  // first marked picture would stand.
  for (bool nested : {false, true}) {
    const std::string name = scratchDir() + "/small.dat";
    ASSERT_TRUE(writeSmallDataFile(name, {F_WRITE_NOPACK, false, nested}));
    DATAFILE *small = openDataFile(name.c_str(), BRUMO_DATA_PASSWORD);
    ASSERT_NE(small, nullptr);
    DATAFILE *built = dfil;
    dfil = small;
    for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
    EXPECT_FALSE(dataFileHolds(OBJ_SWITCH_RED_MARKED));
    EXPECT_TRUE(dataFileHolds(OBJ_PALETTE));
    setColourAssist(true);
    for (int code = 0; code < NUM_TILES; code++) EXPECT_EQ(tileImage(code), tile[code].image) << code;
    dfil = built;
    unload_datafile(small);
  }
  for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
  EXPECT_NE(tileImage(TILE_SWITCH_RED), tile[TILE_SWITCH_RED].image);
}
}  // namespace
