// The built-in course. Each map is written as 20 lines of 20 letters (legend in
// course_data.h) and turned into tile codes by the compiler, so the table holds plain bytes.
#include "play/course_data.h"

namespace {

// Tile code of one map letter; 255 for a letter outside the legend.
constexpr unsigned char tileCode(char c) {
  // Being constexpr, this runs while the program is compiled, so the letters cost nothing at run
  // time. Case matters: 'B' and 'b' are different tiles.
  switch (c) {
    case '.': return TILE_EMPTY;
    case 'T': return TILE_TREE;
    case 'S': return TILE_STUB;
    case 'K': return TILE_KEY;
    case 'G': return TILE_GATE_CLOSED;
    case 'O': return TILE_GATE_OPEN;
    case '1': return TILE_SWITCH_RED;
    case '2': return TILE_SWITCH_GREEN;
    case '3': return TILE_SWITCH_BLUE;
    // For most pipes the capital letter lies north-south and the small one west-east. Green
    // departs from this: 'I' and '-' look like the pipe they stand for.
    case 'R': return TILE_PIPE_R_NS;
    case 'r': return TILE_PIPE_R_WE;
    case 'I': return TILE_PIPE_G_NS;
    case '-': return TILE_PIPE_G_WE;
    case 'B': return TILE_PIPE_B_NS;
    case 'b': return TILE_PIPE_B_WE;
    case 'Y': return TILE_PIPE_RG_NS;
    case 'y': return TILE_PIPE_RG_WE;
    case 'M': return TILE_PIPE_RB_NS;
    case 'm': return TILE_PIPE_RB_WE;
    case 'C': return TILE_PIPE_GB_NS;
    case 'c': return TILE_PIPE_GB_WE;
    case 'X': return TILE_SPINPIPE_NS;
    case 'x': return TILE_SPINPIPE_WE;
    // The markers point the way the hero faces. Their codes follow the order of the direction
    // codes, so code minus TILE_START_N gives the direction: '<' is 30, and 30 - 29 = 1, DIR_WEST.
    case '^': return TILE_START_N;
    case '<': return TILE_START_W;
    case '>': return TILE_START_E;
    case 'v': return TILE_START_S;
    // 255 fits an unsigned char and lies well above the highest tile code, 32, so it cannot be
    // taken for a tile.
    default: return 255;
  }
}

// The eleven maps, one string a row, north row first.
constexpr const char *LEVEL_ROWS[NUM_LEVELS][BOARD_H] = {
  {  // 1: Welcome to the world of Brumo
    "....................",
    "....................",
    "....................",
    ".......T............",
    "...T---.------T.....",
    "...ITT.G.TTTTTI.....",
    "...ITv....T...I.....",
    "...IT......K..I.....",
    "...IT......S..I.....",
    "...IT....S....I.....",
    "...ITTT.......I.....",
    "...I.TT.......I.....",
    "...T----------T.....",
    "...................T",
    "....................",
    "...T......T........T",
    "T......T.....T...T..",
    "....................",
    "TT.T.T..TT.T..TT.TT.",
    "TTT.TTTTT.T.TT.TTT.T",
  },
  {  // 2: What's that spinning thing?
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "........v..G........",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "K...................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 3: Now there are two keys...
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "........v...........",
    "....................",
    "............G.......",
    "....................",
    "....................",
    "....................",
    "....................",
    "KK..................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 4: Deja vu?
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "...G................",
    ".........^..........",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "KK..................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 5: Follow the Way of Brumo
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "..........v.........",
    "...........G........",
    "....................",
    "....................",
    "....................",
    "....................",
    "K...................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 6: Little brother
    "....................",
    ".............G......",
    "...........v........",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "KK..................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 7: Brumo is trapped!
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "..........v.........",
    "....................",
    "....................",
    "..........G.........",
    "....................",
    "K...................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 8: The level of long moves
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "........v...........",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    ".................G..",
    "KKK.................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 9: In the deep forest
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "KK.>................",
    "....................",
    "....................",
    "........G...........",
    "....................",
    "....................",
  },
  {  // 10: Is this reality?
    "....................",
    "....................",
    "..........v.........",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "......G.............",
    "K...................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
  },
  {  // 11: One hundred and one key
    "...................G",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    ".........v..........",
    "....................",
    "....................",
    "....................",
    "KKKKKKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKKKKKK",
    "K...................",
  },
};

// Cells are numbered row by row from the north-west corner, the same order as BOARD_W * y + x
// elsewhere.
constexpr unsigned char codeAt(int level, int cell) {
  // The quotient picks the row and the remainder the letter. Cell 85 of level index 0 is row 4,
  // column 5 of "...T---.------T.....", a '-', which gives TILE_PIPE_G_WE, 12.
  return tileCode(LEVEL_ROWS[level][cell / BOARD_W][cell % BOARD_W]);
}

// Every row 20 letters from the legend, exactly one start marker, exactly one
// closed gate and no open gate.
constexpr bool mapIsWellFormed(int level) {
  // Both counts run over the whole map, so they are compared only at the end. Keys are not
  // counted: a map without one would pass.
  int starts = 0, closedGates = 0;
  for (int y = 0; y < BOARD_H; y++) {
    // A map with fewer than 20 strings leaves null pointers here. Reading through one is not
    // allowed in a constant expression, so that mistake also stops the build.
    const char *row = LEVEL_ROWS[level][y];
    for (int x = 0; x < BOARD_W; x++) {
      // The end of a short row has to be caught before the next letter is read. With 19 letters,
      // row[19] is the terminator and the map is refused there, without a read past the string.
      if (row[x] == '\0') return false;
      unsigned char code = tileCode(row[x]);
      // 255 must be turned away before the start test below, which it would pass as a number above
      // 29. 'O' has a tile code but is refused here, so every built-in level begins with its gate
      // closed.
      if (code == 255 || code == TILE_GATE_OPEN) return false;
      // The four start markers, 29 to 32, are the highest tile codes, so one comparison covers
      // them all. A new tile code above 32 would be counted as a start.
      if (code >= TILE_START_N) starts++;
      if (code == TILE_GATE_CLOSED) closedGates++;
    }
    // This index is within the string, since the loop has just found 20 letters that are not the
    // terminator. A 21st letter would otherwise go unnoticed, as codeAt() never reads beyond
    // column 19.
    if (row[BOARD_W] != '\0') return false;
  }
  // In the first map these are the 'v' in row 6, column 5, and the 'G' in row 5, column 7. A
  // second marker or gate fails the map just as a missing one does.
  return starts == 1 && closedGates == 1;
}

constexpr bool allMapsWellFormed() {
  // The first bad map ends the search, so several mistakes have to be found one build at a time.
  for (int level = 0; level < NUM_LEVELS; level++)
    if (!mapIsWellFormed(level)) return false;
  return true;
}
// A mistake in a map thus stops the build instead of reaching the game. The message does not say
// which level is wrong, so look first at the map edited last.
static_assert(allMapsWellFormed(), "a course map is malformed");

}  // namespace

// The macros spell out one codeAt() call for each cell, because an array initialiser cannot
// contain a loop. The arguments are pasted in without parentheses, which is harmless for the plain
// sums passed here.
#define CELLS_10(l, c) codeAt(l, c), codeAt(l, c + 1), codeAt(l, c + 2), codeAt(l, c + 3), \
  codeAt(l, c + 4), codeAt(l, c + 5), codeAt(l, c + 6), codeAt(l, c + 7), codeAt(l, c + 8), codeAt(l, c + 9)
// The offsets add up through the levels of macro: CELLS_100(l, 100) ends with CELLS_10(l, 100 +
// 90), whose last call is codeAt(l, 199), row 9, column 19.
#define CELLS_100(l, c) CELLS_10(l, c), CELLS_10(l, c + 10), CELLS_10(l, c + 20), CELLS_10(l, c + 30), \
  CELLS_10(l, c + 40), CELLS_10(l, c + 50), CELLS_10(l, c + 60), CELLS_10(l, c + 70), CELLS_10(l, c + 80), \
  CELLS_10(l, c + 90)
// The braces make the 400 values one row of COURSE_MAPS, and the four offsets cover cells 0 to 399
// once each.
#define CELLS_400(l) { CELLS_100(l, 0), CELLS_100(l, 100), CELLS_100(l, 200), CELLS_100(l, 300) }

// Every value is a constant expression, so the table is filled before any code runs. A new level
// needs its own CELLS_400 line: the assertion above looks at LEVEL_ROWS only, and a row left out
// here would be zero-filled, a board of TILE_EMPTY. Start markers stay in the table as codes 29 to
// 32, past the last row of the tile table, so they must not be used to index it.
const unsigned char COURSE_MAPS[NUM_LEVELS][BOARD_CELLS] = {
  CELLS_400(0), CELLS_400(1), CELLS_400(2), CELLS_400(3), CELLS_400(4), CELLS_400(5),
  CELLS_400(6), CELLS_400(7), CELLS_400(8), CELLS_400(9), CELLS_400(10)
};

#undef CELLS_400
#undef CELLS_100
#undef CELLS_10

// The order is that of the maps, and nothing in the build checks it; a title left out at the end
// would be a null pointer. The last title depends on its map, which holds five full rows of 20
// keys and one more, 101 in all.
const char *const COURSE_TITLES[NUM_LEVELS] = {
  "Welcome to the world of Brumo",
  "What's that spinning thing?",
  "Now there are two keys...",
  "Deja vu?",
  "Follow the Way of Brumo",
  "Little brother",
  "Brumo is trapped!",
  "The level of long moves",
  "In the deep forest",
  "Is this reality?",
  "One hundred and one key",
};

// Index 0 is the first level, so the 8 belongs to "Welcome to the world of Brumo". A change to a
// map does not update its number here.
const short COURSE_BEST_MOVES[NUM_LEVELS] = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// An entry belongs to the map with the same index. When levels are added or reordered, this table,
// the maps, the titles and the move counts have to change together.
const char *const COURSE_SOLUTIONS[NUM_LEVELS] = {
  "",
  "",
  "",
  "",
  "",
  "",
  "",
  "",
  "",
  "",
  "",
};
