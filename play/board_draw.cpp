#include "play/board_draw.h"

#include "platform/allegro.h"
#include "platform/colour_assist.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"

RLE_SPRITE *brumoPic[4][HERO_FRAMES];

// First of the five pictures of each direction in the data file, by direction code.
static const int HERO_OBJECT[4] = {OBJ_HERO_NORTH, OBJ_HERO_WEST, OBJ_HERO_EAST, OBJ_HERO_SOUTH};

// The picture (1 to 5) that each frame of a slide through one cell shows.
static const int FRAME_PICTURE[HERO_FRAMES] = {1, 2, 2, 3, 3, 2, 1, 4, 4, 5, 5, 4};

int loadBrumoImage(unsigned char direction, unsigned char frame) {
  if (direction > 3 || frame >= HERO_FRAMES) return -1;
  int first = 0;
  while (FRAME_PICTURE[first] != FRAME_PICTURE[frame]) first++;
  if (first < frame) {
    brumoPic[direction][frame] = brumoPic[direction][first];
  } else {
    int object = HERO_OBJECT[direction] + FRAME_PICTURE[frame] - 1;
    brumoPic[direction][frame] = dfil ? (RLE_SPRITE *)dfil[object].dat : nullptr;
  }
  return 0;
}

void drawTile(short x, short y, unsigned char code) {
  draw_rle_sprite(screen, tileImage(code), CELL_SIZE * x, CELL_SIZE * y);
}

static unsigned char cellAt(const CourseClass &course, int x, int y) { return course.map[BOARD_W * y + x]; }

// Layers 1 and 2: the ground, then the pipe's floor or the cell's own picture.
static void drawLower(const CourseClass &course, int x, int y) {
  unsigned char code = cellAt(course, x, y);
  drawTile(x, y, TILE_EMPTY);
  if (code == TILE_EMPTY) return;
  if (isPipe(code)) {
    drawTile(x, y, pipeFloorOf(code));
  } else {
    drawTile(x, y, code);
  }
}

// Layer 4: the pipe itself, then the crowns of the trees around the cell, and over
// them the colour assist's marks of the pipe, which no crown may hide.
static void drawUpper(const CourseClass &course, int x, int y) {
  unsigned char code = cellAt(course, x, y);
  if (isPipe(code)) drawTile(x, y, code);
  if (y > 0 && cellAt(course, x, y - 1) == TILE_TREE) drawTile(x, y, TILE_TREE_FROM_N);
  if (x > 0 && cellAt(course, x - 1, y) == TILE_TREE) drawTile(x, y, TILE_TREE_FROM_W);
  if (x < BOARD_W - 1 && cellAt(course, x + 1, y) == TILE_TREE) drawTile(x, y, TILE_TREE_FROM_E);
  if (y < BOARD_H - 1 && cellAt(course, x, y + 1) == TILE_TREE) drawTile(x, y, TILE_TREE_FROM_S);
  if (RLE_SPRITE *marks = tileMarks(code)) draw_rle_sprite(screen, marks, CELL_SIZE * x, CELL_SIZE * y);
}

void drawTileAt(int px, int py, unsigned char code) {
  draw_rle_sprite(screen, tileImage(TILE_EMPTY), px, py);
  if (code >= TILE_START_N && code <= TILE_START_S) {
    draw_rle_sprite(screen, brumoPic[code - TILE_START_N][0], px, py);
    return;
  }
  if (code == TILE_EMPTY) return;
  if (isPipe(code)) draw_rle_sprite(screen, tileImage(pipeFloorOf(code)), px, py);
  draw_rle_sprite(screen, tileImage(code), px, py);
}

static void drawHero(const PlayState &p, int frame) {
  draw_rle_sprite(screen, brumoPic[p.heroDir][frame], heroPixelX(p), heroPixelY(p));
}

// The colour assist's switches as the board was last drawn whole.
static int drawnWithSwitches = 0;

bool markBoardIfAssistSwitched(PlayState &p) {
  if (drawnWithSwitches == colourAssistSwitches()) return false;
  drawnWithSwitches = colourAssistSwitches();
  for (bool &flag : p.dirty) flag = true;
  return true;
}

void drawBoard(PlayState &p, const CourseClass &course) {
  drawnWithSwitches = colourAssistSwitches();
  for (int y = 0; y < BOARD_H; y++) {
    for (int x = BOARD_W - 1; x >= 0; x--) {
      p.dirty[BOARD_W * y + x] = false;
      drawLower(course, x, y);
    }
  }
  drawHero(p, 0);
  for (int y = 0; y < BOARD_H; y++) {
    for (int x = 0; x < BOARD_W; x++) drawUpper(course, x, y);
  }
}

void markGhostCells(PlayState &p, const PlayState &ghost) {
  for (int y = ghost.heroY - 1; y <= ghost.heroY + 1; y++)
    for (int x = ghost.heroX - 1; x <= ghost.heroX + 1; x++)
      if (x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H) p.dirty[BOARD_W * y + x] = true;
}

// Whether a cell around the hero of `ghost` (the ghost's, or the player's) is to be
// painted.
static bool ghostCellsDirty(const PlayState &p, const PlayState &ghost) {
  for (int y = ghost.heroY - 1; y <= ghost.heroY + 1; y++)
    for (int x = ghost.heroX - 1; x <= ghost.heroX + 1; x++)
      if (x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H && p.dirty[BOARD_W * y + x]) return true;
  return false;
}

// The ghost's hero, faint: every other pixel of his picture, as a checkerboard.
static void drawGhost(const PlayState &ghost) {
  static BITMAP *picture = create_bitmap(CELL_SIZE, CELL_SIZE);
  if (!picture) return;
  clear_to_color(picture, bitmap_mask_color(picture));
  draw_rle_sprite(picture, brumoPic[ghost.heroDir][ghost.step / 2], 0, 0);
  int px = heroPixelX(ghost), py = heroPixelY(ghost);
  for (int y = 0; y < CELL_SIZE; y++)
    for (int x = (y & 1); x < CELL_SIZE; x += 2) {
      int colour = getpixel(picture, x, y);
      if (colour != bitmap_mask_color(picture)) putpixel(screen, px + x, py + y, colour);
    }
}

void redrawBoard(PlayState &p, const CourseClass &course, const PlayState *ghost) {
  // The ghost's cells and the hero's are painted whole where either's are touched:
  // neither picture is left cut by the other's repaint.
  for (int round = 0; ghost && round < 2; round++) {
    if (ghostCellsDirty(p, *ghost)) markGhostCells(p, *ghost);
    if (ghostCellsDirty(p, p)) markGhostCells(p, p);
  }
  for (int y = 0; y < BOARD_H; y++) {
    for (int x = BOARD_W - 1; x >= 0; x--) {
      if (p.dirty[BOARD_W * y + x]) drawLower(course, x, y);
    }
  }
  if (ghost && p.dirty[BOARD_W * ghost->heroY + ghost->heroX]) drawGhost(*ghost);
  if (p.dirty[BOARD_W * p.heroY + p.heroX]) drawHero(p, p.step / 2);
  for (int y = 0; y < BOARD_H; y++) {
    for (int x = 0; x < BOARD_W; x++) {
      bool &flag = p.dirty[BOARD_W * y + x];
      if (!flag) continue;
      drawUpper(course, x, y);
      flag = false;
    }
  }
}
