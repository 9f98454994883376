// The level record, the tile table and the codes that the rules, the drawing and the
// editor share. Nothing here draws; the tile pictures are only pointers.
#pragma once

struct RLE_SPRITE;

const int BOARD_W = 20;
const int BOARD_H = 20;
const int BOARD_CELLS = BOARD_W * BOARD_H;
const int CELL_SIZE = 24;
const int NUM_LEVELS = 11;

enum {
  DIR_NORTH = 0,
  DIR_WEST = 1,
  DIR_EAST = 2,
  DIR_SOUTH = 3
};

enum {
  BLOCK_N = 1,
  BLOCK_W = 2,
  BLOCK_E = 4,
  BLOCK_S = 8
};

enum {
  TILE_EMPTY = 0,
  TILE_TREE = 1,
  TILE_STUB = 2,
  TILE_KEY = 3,
  TILE_GATE_CLOSED = 4,
  TILE_GATE_OPEN = 5,
  TILE_SWITCH_RED = 6,
  TILE_SWITCH_GREEN = 7,
  TILE_SWITCH_BLUE = 8,
  TILE_PIPE_R_NS = 9,
  TILE_PIPE_R_WE = 10,
  TILE_PIPE_G_NS = 11,
  TILE_PIPE_G_WE = 12,
  TILE_PIPE_B_NS = 13,
  TILE_PIPE_B_WE = 14,
  TILE_PIPE_RG_NS = 15,
  TILE_PIPE_RG_WE = 16,
  TILE_PIPE_RB_NS = 17,
  TILE_PIPE_RB_WE = 18,
  TILE_PIPE_GB_NS = 19,
  TILE_PIPE_GB_WE = 20,
  TILE_SPINPIPE_NS = 21,
  TILE_SPINPIPE_WE = 22,
  TILE_PIPE_FLOOR_NS = 23,
  TILE_PIPE_FLOOR_WE = 24,
  TILE_TREE_FROM_N = 25,
  TILE_TREE_FROM_W = 26,
  TILE_TREE_FROM_S = 27,
  TILE_TREE_FROM_E = 28,
  TILE_START_N = 29,
  TILE_START_W = 30,
  TILE_START_E = 31,
  TILE_START_S = 32
};

const int NUM_TILES = 29;  // codes 0 to 28 have a row in the tile table

class CourseClass {
public:
  short keys;
  short bestMoves;
  unsigned char map[BOARD_CELLS];
  char *title;
  unsigned char startX;
  unsigned char startY;
  unsigned char startDir;

  CourseClass() { title = nullptr; }
  ~CourseClass() {}
};

class TileClass {
public:
  RLE_SPRITE *image;
  unsigned char flags;

  TileClass() { image = nullptr; }
  ~TileClass() {}
};

extern TileClass tile[NUM_TILES];
extern CourseClass thisCourse;

// Blocking bits of every tile code 0 to 28.
extern const unsigned char TILE_FLAGS[NUM_TILES];

// Fills row `code` of the tile table with its picture from the data file and its
// blocking bits. Returns 0, or -1 (changing nothing) for a code above 28. With no
// data file open the picture stays null, which is all the rules and the solver need.
int loadTile(unsigned char code);

// Copies built-in level `level` (0 to 10) into thisCourse and returns 0; for a level
// above 10 returns -1 and changes nothing.
int loadCourse(short level);

// Stores a fresh copy of `text` in thisCourse.title without freeing the old one.
void setTitle(const char *text);
