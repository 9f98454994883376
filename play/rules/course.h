// The level record and the codes that the rules, the drawing and the editor share.
// Plain data: nothing here draws or needs the graphics library.
#pragma once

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

// One step in each direction, by direction code.
const int DIR_DX[4] = {0, -1, 1, 0};
const int DIR_DY[4] = {-1, 0, 0, 1};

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

// Pipes and spinpipes, 9 to 22: odd codes run north-south, even codes west-east.
inline bool isPipe(unsigned char code) { return code >= TILE_PIPE_R_NS && code <= TILE_SPINPIPE_WE; }
// The ground drawn under a pipe: the floor running the pipe's way.
inline unsigned char pipeFloorOf(unsigned char code) { return (code & 1) ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE; }

// Sides closed by each code 0 to 28: what the rules read, and what the tile table
// of the drawing copies.
const unsigned char TILE_FLAGS[NUM_TILES] = {
  0,                                   // empty ground
  BLOCK_N | BLOCK_W | BLOCK_E | BLOCK_S, // tree
  BLOCK_N | BLOCK_W | BLOCK_E | BLOCK_S, // stub
  0,                                   // key
  BLOCK_N | BLOCK_W | BLOCK_E | BLOCK_S, // closed gate
  BLOCK_N | BLOCK_W | BLOCK_E | BLOCK_S, // open gate: finishing is the rules' own test
  0, 0, 0,                             // red, green, blue switch
  // Pipes in pairs: the odd code runs north-south, the even one west-east.
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // red
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // green
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // blue
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // red&green
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // red&blue
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // green&blue
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // spinpipe
  BLOCK_W | BLOCK_E, BLOCK_N | BLOCK_S,  // pipe floors
  0, 0, 0, 0                           // tree overhangs
};

// A level: its map of tile codes 0 to 28, keys, best moves, title and the hero's start.
// The record owns its title (a heap array or null) but never frees it itself: copies
// share the pointer and free nothing, and the title is released only through
// replaceTitle() and releaseTitle() by the one record that owns it.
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

// The level being played.
extern CourseClass thisCourse;

// Frees the course's title and stores a fresh copy of `text` (null leaves none).
void replaceTitle(CourseClass &course, const char *text);
// Frees the course's title and leaves it null.
void releaseTitle(CourseClass &course);

// Fills map, keys and start of `course` from a stored map of 400 codes 0 to 32: a
// start marker (29 plus the facing) becomes empty ground, and with several markers
// the last one in row order wins. Returns false, changing nothing, when the map has
// no marker or a code above 32.
bool settleMap(const unsigned char stored[BOARD_CELLS], CourseClass &course);

// The keys on the board: what `keys` holds once a level is loaded.
short keysOnBoard(const CourseClass &course);
