// The board's layers on a memory screen, checked against reference pictures built
// here by drawing the expected sprites in the expected order.
#include <gtest/gtest.h>

#include "board_text.h"
#include "platform/allegro.h"
#include "play/board_draw.h"
#include "play/rules/rules.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "support.h"

namespace {
// First data file object of each direction's five hero pictures.
const int HERO_OBJECT[4] = {OBJ_HERO_NORTH, OBJ_HERO_WEST, OBJ_HERO_EAST, OBJ_HERO_SOUTH};

RLE_SPRITE *heroPicture(int direction, int picture) {
  return (RLE_SPRITE *)dfil[HERO_OBJECT[direction] + picture - 1].dat;
}

// Number of pixels in which two bitmaps differ within a rectangle.
int differences(BITMAP *a, BITMAP *b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

int cellDifferences(BITMAP *a, BITMAP *b, int cx, int cy) {
  return differences(a, b, CELL_SIZE * cx, CELL_SIZE * cy, CELL_SIZE, CELL_SIZE);
}

void layTile(BITMAP *b, int cx, int cy, int code) {
  draw_rle_sprite(b, tile[code].image, CELL_SIZE * cx, CELL_SIZE * cy);
}

class BoardDraw : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    for (int d = 0; d < 4; d++)
      for (int f = 0; f < HERO_FRAMES; f++) ASSERT_EQ(loadBrumoImage(d, f), 0);
    ref = create_bitmap(640, 480);
    clear_to_color(ref, 0);
  }
  void TearDown() override {
    if (ref) destroy_bitmap(ref);
    ScreenTest::TearDown();
  }

  // Loads a board with the hero's start marker `hero` put at (x, y), and puts him
  // there at rest.
  void board(std::vector<std::string> rows, int x, int y, char hero) {
    if ((int)rows.size() <= y) rows.resize(y + 1);
    if ((int)rows[y].size() <= x) rows[y].resize(x + 1, '.');
    rows[y][x] = hero;
    courseFromText(course, rows);
    resetPlay(play, course);
  }

  // Places the hero `step` pixels out of cell (x, y) toward `dir`, as a slide does.
  void heroAt(int x, int y, int dir, int step) {
    play.heroX = x;
    play.heroY = y;
    play.heroDir = dir;
    play.step = step;
    EXPECT_EQ(heroPixelX(play), CELL_SIZE * x + (dir == DIR_EAST ? step : dir == DIR_WEST ? -step : 0));
    EXPECT_EQ(heroPixelY(play), CELL_SIZE * y + (dir == DIR_SOUTH ? step : dir == DIR_NORTH ? -step : 0));
  }

  void markDirty(int x, int y) { play.dirty[BOARD_W * y + x] = true; }

  CourseClass course;
  PlayState play{};
  BITMAP *ref = nullptr;
};

TEST_F(BoardDraw, HeroFramesFollowTheFrameTable) {
  // Pictures 1 to 5 for frames 0 to 11, the same in every direction.
  const int picture[HERO_FRAMES] = {1, 2, 2, 3, 3, 2, 1, 4, 4, 5, 5, 4};
  for (int d = 0; d < 4; d++)
    for (int f = 0; f < HERO_FRAMES; f++)
      EXPECT_EQ(brumoPic[d][f], heroPicture(d, picture[f])) << "direction " << d << " frame " << f;
}

TEST_F(BoardDraw, LoadBrumoImageRefusesFramesOutsideTheTable) {
  const struct { int direction, frame; } outside[] = {{4, 0}, {0, 12}, {255, 255}};
  RLE_SPRITE *before[4][HERO_FRAMES];
  memcpy(before, brumoPic, sizeof before);
  for (auto c : outside) EXPECT_EQ(loadBrumoImage(c.direction, c.frame), -1) << c.direction << "," << c.frame;
  EXPECT_EQ(memcmp(before, brumoPic, sizeof before), 0);
}

TEST_F(BoardDraw, SlidingShowsFramesOneToElevenThenRests) {
  // An eastward slide from (5, 5) into (6, 5): both cells are marked in every step.
  const int picture[HERO_FRAMES] = {1, 2, 2, 3, 3, 2, 1, 4, 4, 5, 5, 4};
  board({}, 5, 5, '>');
  drawBoard(play, course);
  for (int step = 0; step <= 22; step += 2) {
    heroAt(5, 5, DIR_EAST, step);
    markDirty(5, 5);
    markDirty(6, 5);
    redrawBoard(play, course);

    layTile(ref, 5, 5, TILE_EMPTY);
    layTile(ref, 6, 5, TILE_EMPTY);
    draw_rle_sprite(ref, heroPicture(DIR_EAST, picture[step / 2]), 120 + step, 120);
    EXPECT_EQ(cellDifferences(screen, ref, 5, 5) + cellDifferences(screen, ref, 6, 5), 0) << "step " << step;
  }
}

// In a pipe cell the hero lies between the pipe's floor and the pipe: wherever the
// pipe is opaque it shows, else the hero, else the floor, else the ground.
TEST_F(BoardDraw, HeroPassesUnderPipes) {
  const struct {
    const char *name;
    std::vector<std::string> rows;
    int heroX, heroY, dir, step;
    int cellX, cellY;  // the pipe cell looked at
  } cases[] = {
    {"at rest in a west-east pipe", {"", "", "", "", "", ".....r"}, 5, 5, DIR_EAST, 0, 5, 5},
    {"at rest in a north-south pipe", {"", "", "", "", "", ".....R"}, 5, 5, DIR_NORTH, 0, 5, 5},
    {"sliding east into a pipe", {"", "", "", "", "", "......c"}, 5, 5, DIR_EAST, 12, 6, 5},
    {"sliding south out of a spinpipe", {"", "", "", "", "", ".....X"}, 5, 5, DIR_SOUTH, 10, 5, 5},
  };
  BITMAP *layer = create_bitmap(CELL_SIZE, CELL_SIZE);
  auto layerPixels = [&](RLE_SPRITE *s, int dx, int dy) {
    std::vector<int> px(CELL_SIZE * CELL_SIZE);
    clear_to_color(layer, 0);
    draw_rle_sprite(layer, s, dx, dy);
    for (int i = 0; i < CELL_SIZE * CELL_SIZE; i++) px[i] = getpixel(layer, i % CELL_SIZE, i / CELL_SIZE);
    return px;
  };
  int pipeOverHero = 0, heroOverFloor = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    board(c.rows, 0, 19, 'v');  // the hero is then placed in the pipe
    heroAt(c.heroX, c.heroY, c.dir, c.step);
    clear_to_color(screen, 0);
    if (c.step == 0) {
      drawBoard(play, course);
    } else {
      markDirty(c.heroX, c.heroY);
      markDirty(c.heroX + (c.dir == DIR_EAST) - (c.dir == DIR_WEST), c.heroY + (c.dir == DIR_SOUTH) - (c.dir == DIR_NORTH));
      redrawBoard(play, course);
    }
    int code = course.map[BOARD_W * c.cellY + c.cellX];
    int left = CELL_SIZE * c.cellX, top = CELL_SIZE * c.cellY;
    std::vector<int> ground = layerPixels(tile[TILE_EMPTY].image, 0, 0);
    std::vector<int> floor = layerPixels(tile[(code & 1) ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE].image, 0, 0);
    std::vector<int> hero = layerPixels(brumoPic[c.dir][c.step / 2], heroPixelX(play) - left, heroPixelY(play) - top);
    std::vector<int> pipe = layerPixels(tile[code].image, 0, 0);
    int wrong = 0;
    for (int i = 0; i < CELL_SIZE * CELL_SIZE; i++) {
      int expected = pipe[i] ? pipe[i] : hero[i] ? hero[i] : floor[i] ? floor[i] : ground[i];
      wrong += getpixel(screen, left + i % CELL_SIZE, top + i / CELL_SIZE) != expected;
      pipeOverHero += pipe[i] && hero[i] && pipe[i] != hero[i];
      heroOverFloor += hero[i] && floor[i] && hero[i] != floor[i] && !pipe[i];
    }
    EXPECT_EQ(wrong, 0);
  }
  destroy_bitmap(layer);
  // The artwork must let the cases tell the layers apart.
  EXPECT_GT(pipeOverHero, 0);
  EXPECT_GT(heroOverFloor, 0);
}

// Cells and the tiles expected in them, bottom to top.
struct CellLayers {
  int x, y;
  std::vector<int> tiles;
};

TEST_F(BoardDraw, TreeCrownsReachIntoTheirNeighbours) {
  const struct {
    const char *name;
    std::vector<std::string> rows;
    std::vector<CellLayers> cells;  // every other cell is bare ground
  } cases[] = {
    {"a tree in the north-west corner",
     {"T"},
     {{0, 0, {0, TILE_TREE}}, {1, 0, {0, TILE_TREE_FROM_W}}, {0, 1, {0, TILE_TREE_FROM_N}}}},
    {"a tree in the south-east corner",
     {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "...................T"},
     {{19, 19, {0, TILE_TREE}}, {18, 19, {0, TILE_TREE_FROM_E}}, {19, 18, {0, TILE_TREE_FROM_S}}}},
    {"trees on all four sides of a key",
     {"", "", "", "", ".....T", "....TKT", ".....T"},
     {{5, 5, {0, TILE_KEY, TILE_TREE_FROM_N, TILE_TREE_FROM_W, TILE_TREE_FROM_E, TILE_TREE_FROM_S}},
      {5, 4, {0, TILE_TREE}}, {4, 5, {0, TILE_TREE}}, {6, 5, {0, TILE_TREE}}, {5, 6, {0, TILE_TREE}},
      {5, 3, {0, TILE_TREE_FROM_S}}, {4, 4, {0, TILE_TREE_FROM_E, TILE_TREE_FROM_S}},
      {6, 4, {0, TILE_TREE_FROM_W, TILE_TREE_FROM_S}}, {3, 5, {0, TILE_TREE_FROM_E}},
      {7, 5, {0, TILE_TREE_FROM_W}}, {4, 6, {0, TILE_TREE_FROM_N, TILE_TREE_FROM_E}},
      {6, 6, {0, TILE_TREE_FROM_N, TILE_TREE_FROM_W}}, {5, 7, {0, TILE_TREE_FROM_N}}}},
    {"two trees side by side, a pipe under a crown",
     {"", "", "", "", "", ".....TT", ".....R"},
     {{5, 5, {0, TILE_TREE, TILE_TREE_FROM_E}}, {6, 5, {0, TILE_TREE, TILE_TREE_FROM_W}},
      {4, 5, {0, TILE_TREE_FROM_E}}, {7, 5, {0, TILE_TREE_FROM_W}},
      {5, 4, {0, TILE_TREE_FROM_S}}, {6, 4, {0, TILE_TREE_FROM_S}},
      {5, 6, {0, TILE_PIPE_FLOOR_NS, TILE_PIPE_R_NS, TILE_TREE_FROM_N}}, {6, 6, {0, TILE_TREE_FROM_N}}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    board(c.rows, 15, 15, 'v');  // away from the trees
    drawBoard(play, course);

    for (int y = 0; y < BOARD_H; y++)
      for (int x = 0; x < BOARD_W; x++) layTile(ref, x, y, TILE_EMPTY);
    for (const CellLayers &cell : c.cells)
      for (int t : cell.tiles) layTile(ref, cell.x, cell.y, t);
    draw_rle_sprite(ref, brumoPic[DIR_SOUTH][0], 15 * CELL_SIZE, 15 * CELL_SIZE);

    for (int y = 0; y < BOARD_H; y++)
      for (int x = 0; x < BOARD_W; x++) EXPECT_EQ(cellDifferences(screen, ref, x, y), 0) << "cell " << x << "," << y;
  }
}

// The game's pictures of the upper layer hardly overlap, so their order shows only
// with pictures that do: nested squares, each smaller than the one drawn before it,
// so that every one stays visible exactly when they come in the order pipe, then the
// crowns from N, W, E and S.
TEST_F(BoardDraw, UpperLayerComesInTheOrderPipeNorthWestEastSouth) {
  const int order[5] = {TILE_PIPE_R_NS, TILE_TREE_FROM_N, TILE_TREE_FROM_W, TILE_TREE_FROM_E, TILE_TREE_FROM_S};
  RLE_SPRITE *saved[5], *probe[5];
  for (int i = 0; i < 5; i++) {
    BITMAP *b = create_bitmap(CELL_SIZE, CELL_SIZE);
    clear_to_color(b, 0);
    rectfill(b, 2 * i, 2 * i, CELL_SIZE - 1 - 2 * i, CELL_SIZE - 1 - 2 * i, 200 + i);
    probe[i] = get_rle_sprite(b);
    destroy_bitmap(b);
    saved[i] = tile[order[i]].image;
    tile[order[i]].image = probe[i];
  }
  board({"", "", "", "", ".....T", "....TRT", ".....T"}, 15, 15, 'v');
  drawBoard(play, course);
  for (int i = 0; i < 5; i++) tile[order[i]].image = saved[i];

  layTile(ref, 5, 5, TILE_EMPTY);
  for (int i = 0; i < 5; i++) draw_rle_sprite(ref, probe[i], 120, 120);
  EXPECT_EQ(cellDifferences(screen, ref, 5, 5), 0);
  for (int i = 0; i < 5; i++) destroy_rle_sprite(probe[i]);
}

TEST_F(BoardDraw, RedrawRepaintsExactlyTheMarkedCells) {
  const struct {
    const char *name;
    std::vector<std::pair<int, int>> marked;
    bool heroShown;
  } cases[] = {
    {"cells far from the hero", {{0, 0}, {9, 4}, {19, 19}, {8, 6}}, false},
    {"cells beside the hero but not his own", {{9, 7}, {11, 7}, {10, 6}, {10, 8}}, false},
    {"the hero's cell among others", {{10, 7}, {1, 18}}, true},
    {"nothing", {}, false},
  };
  // Trees, pipes and a key around the hero at (10, 7), facing west.
  board({"T", "", "", "", "", "........T", "........Rc.", "........TT.K", "........-"}, 10, 7, '<');
  drawBoard(play, course);
  blit(screen, ref, 0, 0, 0, 0, 640, 480);  // the full draw is the reference for repainted cells
  BITMAP *withoutHero = create_bitmap(640, 480);
  blit(ref, withoutHero, 0, 0, 0, 0, 640, 480);
  layTile(withoutHero, 10, 7, TILE_EMPTY);
  layTile(withoutHero, 10, 7, TILE_TREE_FROM_W);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const int SCRIBBLE = 7;
    clear_to_color(screen, SCRIBBLE);
    for (auto cell : c.marked) markDirty(cell.first, cell.second);
    redrawBoard(play, course);
    for (int y = 0; y < BOARD_H; y++) {
      for (int x = 0; x < BOARD_W; x++) {
        bool marked = false;
        for (auto cell : c.marked) marked |= cell.first == x && cell.second == y;
        if (!marked) {
          int n = 0;
          for (int py = 0; py < CELL_SIZE; py++)
            for (int px = 0; px < CELL_SIZE; px++) n += getpixel(screen, x * CELL_SIZE + px, y * CELL_SIZE + py) != SCRIBBLE;
          EXPECT_EQ(n, 0) << "unmarked cell " << x << "," << y << " was painted";
        } else {
          BITMAP *expected = (x == 10 && y == 7 && !c.heroShown) ? withoutHero : ref;
          EXPECT_EQ(cellDifferences(screen, expected, x, y), 0) << "marked cell " << x << "," << y;
        }
      }
    }
    for (int i = 0; i < BOARD_CELLS; i++) ASSERT_FALSE(play.dirty[i]) << "flag " << i << " left set";
  }
  destroy_bitmap(withoutHero);
}

TEST_F(BoardDraw, FullDrawClearsEveryDirtyFlag) {
  board({"TT", "K"}, 3, 3, '^');
  for (int i = 0; i < BOARD_CELLS; i++) play.dirty[i] = i % 3 == 0;
  drawBoard(play, course);
  for (int i = 0; i < BOARD_CELLS; i++) EXPECT_FALSE(play.dirty[i]) << i;
}
}  // namespace
