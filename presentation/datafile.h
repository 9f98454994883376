// The packed data file brumo2.dat: where each object stands, and the program-wide
// pointers taken from it at start-up.
#pragma once

struct DATAFILE;
struct RGB;
struct FONT;

const char DATA_FILE_NAME[] = "brumo2.dat";
const int DATA_OBJECTS = 66;

// Object positions in the data file.
enum {
  OBJ_TREE_FROM_E = 0,
  OBJ_TREE_FROM_N = 1,
  OBJ_TREE_FROM_S = 2,
  OBJ_TREE_FROM_W = 3,
  OBJ_GATE_CLOSED = 4,
  OBJ_MENU_FOOT_NIGHT = 5,
  OBJ_MENU_FOOT_DAY = 6,
  OBJ_HERO_EAST = 7,        // 7 to 11
  OBJ_FONT = 12,
  OBJ_DIVIDER_NIGHT = 13,
  OBJ_SIDE_STRIP = 14,
  OBJ_DIVIDER_DAY = 15,
  OBJ_GROUND = 16,
  OBJ_KEY = 17,
  OBJ_MENU_LEFT_2 = 18,     // also the fifth picture of the left column
  OBJ_MENU_LEFT_4 = 19,
  OBJ_MENU_LEFT_3 = 20,
  OBJ_MENU_LEFT_1 = 21,
  OBJ_NIGHT_PICTURE = 22,
  OBJ_HERO_NORTH = 23,      // 23 to 27
  OBJ_GATE_OPEN = 28,
  OBJ_PALETTE = 29,
  OBJ_PIPE_FLOOR_NS = 30,
  OBJ_PIPE_B_NS = 31,
  OBJ_PIPE_G_NS = 32,
  OBJ_PIPE_GB_NS = 33,
  OBJ_PIPE_R_NS = 34,
  OBJ_PIPE_RB_NS = 35,
  OBJ_PIPE_RG_NS = 36,
  OBJ_SPINPIPE_NS = 37,
  OBJ_PIPE_FLOOR_WE = 38,
  OBJ_PIPE_B_WE = 39,
  OBJ_PIPE_G_WE = 40,
  OBJ_PIPE_GB_WE = 41,
  OBJ_PIPE_R_WE = 42,
  OBJ_PIPE_RB_WE = 43,
  OBJ_PIPE_RG_WE = 44,
  OBJ_SPINPIPE_WE = 45,
  OBJ_MENU_LEFT_6 = 46,
  OBJ_MENU_RIGHT_3 = 47,
  OBJ_MENU_RIGHT_2 = 48,
  OBJ_MENU_RIGHT_1 = 49,
  OBJ_HERO_SOUTH = 50,      // 50 to 54
  OBJ_STUB = 55,
  OBJ_DAY_PICTURE = 56,
  OBJ_SWITCH_BLUE = 57,
  OBJ_SWITCH_GREEN = 58,
  OBJ_SWITCH_RED = 59,
  OBJ_TREE = 60,
  OBJ_HERO_WEST = 61        // 61 to 65
};

extern DATAFILE *dfil;
extern RGB *basePal;
extern FONT *pfont;

// Walks the chunk structure of a packed data file under `password` without building
// any object: magic, object count, every object's properties and data chunk. Returns
// nonzero when the file is whole, 0 when it is missing, cut short, damaged or locked
// with another password. The library's loader crashes on a cut file; this check
// comes first.
int dataFileIsWhole(const char *fileName, const char *password);

// Checks the file and loads it with the password set for that one call. Returns the
// loaded file, or null when it is missing, broken or locked with another password.
DATAFILE *openDataFile(const char *fileName, const char *password);
