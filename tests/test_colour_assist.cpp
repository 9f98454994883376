// The colour assist: the switches and pipes carry a mark of their colour's shape while
// it is on, and the board is drawn as always while it is off.
#include <gtest/gtest.h>

#include <algorithm>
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

// The colour ramp of each colour a coloured tile shows, as the artwork draws them.
std::vector<Ramp> coloursOf(int code) {
  switch (code) {
    case TILE_SWITCH_RED: case TILE_PIPE_R_NS: case TILE_PIPE_R_WE: return {PIPE_RED};
    case TILE_SWITCH_GREEN: case TILE_PIPE_G_NS: case TILE_PIPE_G_WE: return {PIPE_GREEN};
    case TILE_SWITCH_BLUE: case TILE_PIPE_B_NS: case TILE_PIPE_B_WE: return {PIPE_BLUE};
    case TILE_PIPE_RG_NS: case TILE_PIPE_RG_WE: return {PIPE_RED, PIPE_GREEN};
    case TILE_PIPE_RB_NS: case TILE_PIPE_RB_WE: return {PIPE_RED, PIPE_BLUE};
    default: return {PIPE_GREEN, PIPE_BLUE};
  }
}

// A mark as the board shows it: a group of white pixels that touch, diagonals too.
struct Mark {
  int pixels = 0;
  int left = CELL_SIZE, top = CELL_SIZE, right = -1, bottom = -1;
  bool edgedInInk = true;  // every pixel round it is ink
};

// The marks in cell (cx, cy) of `b`.
std::vector<Mark> marksIn(BITMAP *b, int cx, int cy) {
  auto at = [&](int x, int y) {
    bool inside = x >= 0 && y >= 0 && x < CELL_SIZE && y < CELL_SIZE;
    return inside ? getpixel(b, CELL_SIZE * cx + x, CELL_SIZE * cy + y) : -1;
  };
  std::vector<Mark> marks;
  std::vector<bool> seen(CELL_SIZE * CELL_SIZE, false);
  for (int y = 0; y < CELL_SIZE; y++)
    for (int x = 0; x < CELL_SIZE; x++) {
      if (seen[CELL_SIZE * y + x] || at(x, y) != COLOUR_WHITE) continue;
      Mark m;
      std::vector<std::pair<int, int>> todo = {{x, y}};
      seen[CELL_SIZE * y + x] = true;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        m.pixels++;
        m.left = std::min(m.left, px), m.right = std::max(m.right, px);
        m.top = std::min(m.top, py), m.bottom = std::max(m.bottom, py);
        for (int dy = -1; dy <= 1; dy++)
          for (int dx = -1; dx <= 1; dx++) {
            int nx = px + dx, ny = py + dy, v = at(nx, ny);
            if (v == COLOUR_WHITE && !seen[CELL_SIZE * ny + nx]) {
              seen[CELL_SIZE * ny + nx] = true;
              todo.push_back({nx, ny});
            } else if (v != COLOUR_WHITE && v != -1 && v != COLOUR_INK) {
              m.edgedInInk = false;
            }
          }
      }
      marks.push_back(m);
    }
  return marks;
}

// The pixels of the marks in cell (cx, cy) with their edges: the white ones and the
// ink round them, each with its value.
std::vector<int> markPixels(BITMAP *b, int cx, int cy) {
  std::vector<int> pixels(CELL_SIZE * CELL_SIZE, -1);
  auto at = [&](int x, int y) { return getpixel(b, CELL_SIZE * cx + x, CELL_SIZE * cy + y); };
  for (int y = 0; y < CELL_SIZE; y++)
    for (int x = 0; x < CELL_SIZE; x++) {
      bool nextToWhite = false;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < CELL_SIZE && ny < CELL_SIZE && at(nx, ny) == COLOUR_WHITE) nextToWhite = true;
        }
      if (at(x, y) == COLOUR_WHITE || (nextToWhite && at(x, y) == COLOUR_INK)) pixels[CELL_SIZE * y + x] = at(x, y);
    }
  return pixels;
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

  // Every cell but the coloured tiles' and the hero's is a tree, so that crowns reach
  // over each coloured tile from all four sides.
  void plantTrees() {
    for (int y = 0; y < BOARD_H; y++)
      for (int x = 0; x < BOARD_W; x++) {
        unsigned char &cell = course.map[BOARD_W * y + x];
        if (cell == TILE_EMPTY && !(x == course.startX && y == course.startY)) cell = TILE_TREE;
      }
    resetPlay(play, course);
  }

  // How many pixels of cell (cx, cy) show an entry of ramp r.
  static int pixelsOf(BITMAP *b, int cx, int cy, Ramp r) {
    int n = 0;
    for (int y = 0; y < CELL_SIZE; y++)
      for (int x = 0; x < CELL_SIZE; x++) {
        int v = getpixel(b, CELL_SIZE * cx + x, CELL_SIZE * cy + y);
        n += v >= r.first && v < r.first + r.count;
      }
    return n;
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
        // The marks and a switch's larger button leave two thirds of the cell as it was.
        EXPECT_LE(changed, CELL_SIZE * CELL_SIZE / 3) << "tile " << code << " is more than marked";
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

TEST_F(ColourAssist, TheMarksAddToTheColourAndDoNotTakeItsPlace) {
  drawBoard(play, course);
  BITMAP *off = boardPicture();
  setColourAssist(true);
  drawBoard(play, course);
  BITMAP *on = boardPicture();
  for (size_t k = 0; k < KINDS.size(); k++)
    for (size_t i = 0; i < KINDS[k].size(); i++) {
      int code = KINDS[k][i];
      bool isSwitch = code <= TILE_SWITCH_BLUE;
      for (const Ramp &colour : coloursOf(code)) {
        int before = pixelsOf(off, cellX(i), cellY(k), colour), after = pixelsOf(on, cellX(i), cellY(k), colour);
        ASSERT_GT(before, 0) << "tile " << code;
        // A switch's button grows round its mark, so it keeps all of its colour; a
        // pipe's wall gives up the place of its mark and keeps the rest.
        if (isSwitch)
          EXPECT_GE(after, before) << "the button of switch " << code << " lost its colour to the mark";
        else
          EXPECT_GE(5 * after, 3 * before) << "pipe " << code << " kept " << after << " of " << before
                                           << " pixels of a colour";
      }
    }
  destroy_bitmap(on);
  destroy_bitmap(off);
}

TEST_F(ColourAssist, EachColourShowsAMarkSevenPixelsAcrossEdgedInInk) {
  setColourAssist(true);
  drawBoard(play, course);
  BITMAP *b = boardPicture();
  for (size_t k = 0; k < KINDS.size(); k++)
    for (size_t i = 0; i < KINDS[k].size(); i++) {
      int code = KINDS[k][i];
      std::vector<Mark> marks = marksIn(b, cellX(i), cellY(k));
      ASSERT_EQ(marks.size(), code <= TILE_SWITCH_BLUE ? 1u : 2u) << "tile " << code;
      for (const Mark &m : marks) {
        EXPECT_EQ(m.right - m.left + 1, 7) << "tile " << code;
        EXPECT_EQ(m.bottom - m.top + 1, 7) << "tile " << code;
        // The smallest of the marks, the hollow square, has 24 pixels; the old ones had
        // 13 to 16.
        EXPECT_GE(m.pixels, 24) << "tile " << code;
        EXPECT_TRUE(m.edgedInInk) << "tile " << code << ": a mark must stand out on any colour";
      }
    }
  destroy_bitmap(b);
}

TEST_F(ColourAssist, NoCrownHidesAMark) {
  setColourAssist(true);
  drawBoard(play, course);
  BITMAP *open = boardPicture();
  setColourAssist(false);
  drawBoard(play, course);
  BITMAP *openPlain = boardPicture();
  plantTrees();
  drawBoard(play, course);
  BITMAP *woodsPlain = boardPicture();
  setColourAssist(true);
  drawBoard(play, course);
  BITMAP *woods = boardPicture();
  for (size_t k = 0; k < KINDS.size(); k++)
    for (size_t i = 0; i < KINDS[k].size(); i++) {
      int code = KINDS[k][i];
      std::vector<int> marks = markPixels(open, cellX(i), cellY(k));
      EXPECT_EQ(markPixels(woods, cellX(i), cellY(k)), marks) << "tile " << code << " among trees";
      if (code <= TILE_SWITCH_BLUE) continue;
      // The crowns do reach over the places of a pipe's marks.
      int covered = 0;
      for (int p = 0; p < CELL_SIZE * CELL_SIZE; p++) {
        int x = CELL_SIZE * cellX(i) + p % CELL_SIZE, y = CELL_SIZE * cellY(k) + p / CELL_SIZE;
        covered += marks[p] >= 0 && getpixel(openPlain, x, y) != getpixel(woodsPlain, x, y);
      }
      EXPECT_GT(covered, 0) << "no crown reaches the marks of tile " << code << ": the board shows nothing";
    }
  destroy_bitmap(woods);
  destroy_bitmap(woodsPlain);
  destroy_bitmap(openPlain);
  destroy_bitmap(open);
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
    for (int code = 0; code < NUM_TILES; code++) {
      EXPECT_EQ(tileImage(code), tile[code].image) << code;
      EXPECT_EQ(tileMarks(code), nullptr) << code;
    }
    dfil = built;
    unload_datafile(small);
  }
  for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
  EXPECT_NE(tileImage(TILE_SWITCH_RED), tile[TILE_SWITCH_RED].image);
}

TEST_F(ColourAssist, ADataFileWithTheMarkedPicturesButNotTheMarksAloneShowsThePictures) {
  // As the data file of an older build: the marked pictures, and nothing after them.
  const std::string name = scratchDir() + "/older.dat";
  SmallDataFile how{F_WRITE_NOPACK};
  how.objects = OBJ_MENU_RIGHT_2_MARKED + 1;
  ASSERT_TRUE(writeSmallDataFile(name, how));
  DATAFILE *older = openDataFile(name.c_str(), BRUMO_DATA_PASSWORD);
  ASSERT_NE(older, nullptr);
  DATAFILE *built = dfil;
  dfil = older;
  for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
  setColourAssist(true);
  const std::pair<int, int> marked[] = {{TILE_SWITCH_GREEN, OBJ_SWITCH_GREEN_MARKED},
                                         {TILE_PIPE_R_NS, OBJ_PIPE_R_NS_MARKED},
                                         {TILE_PIPE_GB_WE, OBJ_PIPE_GB_WE_MARKED}};
  for (auto [code, object] : marked) EXPECT_EQ(tileImage(code), (RLE_SPRITE *)older[object].dat) << code;
  for (int code = 0; code < NUM_TILES; code++) EXPECT_EQ(tileMarks(code), nullptr) << code;
  dfil = built;
  unload_datafile(older);
  for (int code = 0; code < NUM_TILES; code++) ASSERT_EQ(loadTile(code), 0);
  EXPECT_NE(tileMarks(TILE_PIPE_GB_WE), nullptr);
  setColourAssist(false);
  EXPECT_EQ(tileMarks(TILE_PIPE_GB_WE), nullptr) << "no marks while the assist is off";
}
}  // namespace
