// The built-in course. Each map is written as 20 lines of 20 letters (legend in
// level_text.h) and turned into tile codes by the compiler, so the table holds plain bytes.
#include "play/rules/course_data.h"
#include "play/rules/level_text.h"

namespace {

// Tile code of one map letter; 255 for a letter outside the built-in legend (which
// has no pipe floors or tree overhangs).
constexpr unsigned char tileCode(char c) {
  // The code stays an int until both tests below are done, since an unsigned char could not show a
  // negative result.
  int code = codeOfLetter(c);
  // The range is closed at both ends and counts on the codes from TILE_PIPE_FLOOR_NS to
  // TILE_TREE_FROM_E being consecutive. A tile renumbered into it would be refused in every map
  // that uses it, and the build would stop at the static_assert.
  if (code < 0 || (code >= TILE_PIPE_FLOOR_NS && code <= TILE_TREE_FROM_E)) return 255;
  return (unsigned char)code;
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
    "TTTTTTTTTTTTTTTTTTTT",
    "TTTTTT.....TTTTTTTTT",
    "TTTT......T.....TTTT",
    "TTT..............TTT",
    "TT.....T...........T",
    "TT..............T..T",
    "T...................",
    "T.......v..G........",
    "T...........T.......",
    "TT......T....T......",
    "T...T..............T",
    "TT............T...TT",
    "TTTTTTTTTTTXTTTTTTTT",
    "TT.......T.......TTT",
    "TT.............T..TT",
    "TT....T...........TT",
    "TTT..T.......T...TTT",
    "TTTT...........TTTTT",
    "TTTTTTT..K..TTTTTTTT",
    "TTTTTTTTTTTTTTTTTTTT",
  },
  {  // 3: Now there are two keys...
    "TTTT.........T..TTTT",
    "TT..T..T........TTTT",
    "T....TT..T..T......T",
    "T.T..T..T....T.....T",
    "..T...T.T...T...T.T.",
    "....T..T......TT....",
    ".......T............",
    "...T....v......T....",
    "....T.T.....T.......",
    "T..........TGT......",
    "T....T..T..TR......T",
    ".1..............T...",
    ".T..T...TT..........",
    "T.....T.............",
    "...T..............TT",
    "....K.........K...T.",
    "...T.T.........T....",
    "T.T.T......T.......T",
    "TT........T.....TTTT",
    "TTTT....T.T...TTTTTT",
  },
  {  // 4: Deja vu?
    ".....TTT.......TTT..",
    "TT........TT........",
    "2T....T.T.2T....T.T.",
    "TT.TT.T.T.TT.TT.T.T.",
    "T.2.....T.T.2.....T.",
    "TTT...TT22TTT...TT22",
    ".....T2TT......T2TT.",
    "...GTTTT......TTTT..",
    "TT2...TTT^TT2...TTTT",
    "2TT..TTT..2TT..TTTK.",
    ".....TTT.......TST..",
    "TT.S......TT........",
    "2T....T.T.2T..K.T.T.",
    "TT.TT.T.T.TT.TT.T.T.",
    "T.2.....T.T.2.....T.",
    "TTT...TT22TTT...TT22",
    ".....T2TT......T2TT.",
    "....TTTS......TTTT..",
    "TT2...TTTTTT2...TTTT",
    "2TT..TTT..2TT..TTT..",
  },
  {  // 5: Follow the Way of Brumo
    "TTTTTTTTTTTTTTTTTTTT",
    "TTTT...TTTTTTTTTTTTT",
    "TTT......SSSSSSS..TT",
    "TT..........31..S.TT",
    "TT.......S.SSSS.S..T",
    "T........S3STTS.S..T",
    "T........S.STTS.S.TT",
    "TT.......S.STTS.S.TT",
    "TT........vSTTSBS.TT",
    "T.........SGSTS.S.TT",
    "TT........S.STS.S..T",
    "TT........S.SSS.S..T",
    "T.........S.KR..S.TT",
    "T..........SSSSS..TT",
    "T.................TT",
    "TT.................T",
    "TT.................T",
    "TT................TT",
    "TTTTTTT.TTTTTT..TTTT",
    "TTTTTTTTTTTTTTTTTTTT",
  },
  {  // 6: Little brother
    "T.T...T.S......S...T",
    "ST..T...S....GSS.S.T",
    "S...TS..r..v...ST...",
    ".S..ST.TS.S....S..T.",
    ".T.TT..TSSSSSrSST.S.",
    "TST.S.....S.T..TST.T",
    "TST...SSS.S.S....S..",
    "T..T...TT....T...TSS",
    ".T....1.S....T......",
    ".TSK....SKSS...S....",
    "S.T..T.......T.T..T.",
    "TS...T...T..T..STTT.",
    "..TS...TS.S.TT..TTS.",
    "S..S........ST.S....",
    "..TTT...TTT.........",
    "S.....T........T..T.",
    "T.TT.......T..T.T...",
    "TS...........T..T.TT",
    ".T.T.T.........STTS.",
    ".T..ST.T..S.T.....SS",
  },
  {  // 7: Brumo is trapped!
    "..TTT.TT....TT.....T",
    ".....T..T...........",
    "T..T.......T........",
    ".T..T.....T.T.T....T",
    "..TTT..T.T....T...TT",
    "......T...T...T.TT..",
    ".....T.T.T..T...TT..",
    ".....T.TTTTyTT.TTT.T",
    "TT......T..3.R..T...",
    ".T.TT...T.v..T....T.",
    "...TT...T112ST..TT..",
    "....T.T.I....T...TTT",
    "T.......TTGTcT..TT..",
    "..TT...K.......T..TT",
    "......T.....T..T....",
    "T.T.TT.TTT...T......",
    "T..T.....T..........",
    ".TT.T......T..T.TT.T",
    "...TT....T..T.T.TT..",
    ".......T...T.....T..",
  },
  {  // 8: The level of long moves
    "TTT.T.TTTT.TTTTT..TT",
    "T............T.....T",
    "T.T.....T.....TT.T.T",
    ".....K...T...T....TT",
    "....T...T..........T",
    "T.....T.v..T.T..TT..",
    "T....r..T.......T...",
    "T.......K...T......T",
    "T...TT...r.......K.T",
    "T.......T.......T..T",
    "T....T.........T...T",
    "T...T.T.T.1...T....T",
    "Tb......T.S..r...T.T",
    "T.T.....T..T..TT.G.T",
    "T..T...........T....",
    ".I.TT.....T...T....T",
    "T............T..T...",
    "TT.....b....T.S....T",
    "T....ST.......T3..TT",
    "TTTTTT.T.TT.TTTTTTT.",
  },
  {  // 9: In the deep forest
    "T.TT...TTTT.T..T..T.",
    "TT..TTTT.T...TTTTT.T",
    "TT.T.TT.TTTTT.TTTTTT",
    ".TT.TTTTT.T.TT..TTTT",
    "TTT.TT.T.TTTTTTTTTTT",
    "TT.TTT..TTTTTTTTT.TT",
    "T.T.T...T......T..TT",
    ".T.TT.T..T.T...T.T..",
    ".TTTT......T.TT.T..T",
    "3......TTTTTTTT...TT",
    "m..TT.TT.T.TTT.TTT.T",
    "TT.TTTTTTT.TT.TTTT..",
    "TT...TTTTTT.T.TTTT..",
    ".TT...TT.TTT.TTTTT.T",
    "TKT>T.1RT.T...TT....",
    "T.B.TT...K.rTTTTT.TT",
    ".T.T..TTT..T.TTTTTTT",
    "TT.TTTTTG.TTT.T.T.T.",
    "T...TTTT..TTT..TTTT.",
    ".TT...TT.T..TTTT..TT",
  },
  {  // 10: Is this reality?
    ".T......T..T......T.",
    "T.TT...T.TT.T...TT.T",
    "..TTTT.TT.vTT.TTTT..",
    "T.....TT....TT.....T",
    "...T...3-..-....T...",
    ".T.TT..........TT.T.",
    ".TT.T....TT....T.TT.",
    ".T..T.rI.....r.T..T.",
    "TTTT...S....S.K.TTTT",
    "...T21T......T12T...",
    "T.T..T.B....B.T..T.T",
    ".T...T.TT..TT.T...T.",
    "..TT..rSTTTTSr..TT..",
    "...T.TGTT..TT.T.T...",
    ".T.T.T.TT..TT.T.T.T.",
    ".T....T..TT..T....T.",
    ".T.TT....TT....TT.T.",
    "..T.TTT......TTT.T..",
    "T.TTT.T.TTTT.T.TTT.T",
    "TTT...TT....TT...TTT",
  },
  {  // 11: One hundred and one key
    "KKKKKKKKKKKKKKKKKKKG",
    "XTTTTTTTTTTTTTTTTTTT",
    "KKKKKKKKKxKKKKKKKKKK",
    "TTTTTTTTTTTTTTTTTTTX",
    "KKKKKxKKKKKKKKKKKKKK",
    "XTTTTTTTTTTTTTTTTTTT",
    "KKKKKKKKKKKKKKxKKKKK",
    "TTTTTTTTTTTTTTTTTTTX",
    "KKKKKKKKKKKKKKKKKKKK",
    "rTTTTTTTTTTTTTTTTTTT",
    ".B....T..v..K....TT.",
    ".T......T.T.TT.....T",
    "T..T....T..........X",
    "T......3..TT.T1...T.",
    "...TTX.T....TT..T.TT",
    "X.XT.KS.T...T......T",
    "....T1.....T.......T",
    "..T......ST...1S.TST",
    ".S..........T.K.....",
    "X....T.T..RK-K2.T.T.",
  },
};

// Cells are counted along the rows from the north-west corner: on a board 20 wide, cell 67 is row
// 67 / 20 = 3 and column 67 % 20 = 7, which in level 0 is the T in the fourth string.
constexpr unsigned char codeAt(int level, int cell) {
  return tileCode(LEVEL_ROWS[level][cell / BOARD_W][cell % BOARD_W]);
}

// Every row 20 letters from the legend, exactly one start marker, exactly one
// closed gate and no open gate.
constexpr bool mapIsWellFormed(int level) {
  int starts = 0, closedGates = 0;
  for (int y = 0; y < BOARD_H; y++) {
    // A map with fewer than BOARD_H strings leaves null pointers in its last rows. Reading a
    // letter through one is not a constant expression, so such a map stops the build as well.
    const char *row = LEVEL_ROWS[level][y];
    for (int x = 0; x < BOARD_W; x++) {
      // A short row is caught at its terminator, before a larger x would read beyond the string.
      if (row[x] == '\0') return false;
      unsigned char code = tileCode(row[x]);
      // This test has to come before the count of start markers: 255 is also >= TILE_START_N, so a
      // wrong letter would otherwise be taken for a start.
      if (code == 255 || code == TILE_GATE_OPEN) return false;
      // Counts on the start markers having the highest tile codes; a new tile numbered above them
      // would be counted as a start too.
      if (code >= TILE_START_N) starts++;
      if (code == TILE_GATE_CLOSED) closedGates++;
    }
    // The loop looked at BOARD_W letters only, so without this a row of 21 would pass and lose its
    // last letter. Index BOARD_W is within the string, because none of the letters before it was
    // the terminator.
    if (row[BOARD_W] != '\0') return false;
  }
  return starts == 1 && closedGates == 1;
}

constexpr bool allMapsWellFormed() {
  for (int level = 0; level < NUM_LEVELS; level++)
    if (!mapIsWellFormed(level)) return false;
  return true;
}
// Without this check a mistyped letter would reach COURSE_MAPS as the plain byte 255, for nothing
// after this point looks at the codes.
static_assert(allMapsWellFormed(), "a course map is malformed");

}  // namespace

// An array initialiser needs one expression for each element, so these macros write out the 400
// calls of codeAt(). Their arguments stand without brackets, which holds because c is only added
// to: the last cell becomes codeAt(l, 300 + 90 + 9), cell 399, row 19 and column 19.
#define CELLS_10(l, c) codeAt(l, c), codeAt(l, c + 1), codeAt(l, c + 2), codeAt(l, c + 3), \
  codeAt(l, c + 4), codeAt(l, c + 5), codeAt(l, c + 6), codeAt(l, c + 7), codeAt(l, c + 8), codeAt(l, c + 9)
#define CELLS_100(l, c) CELLS_10(l, c), CELLS_10(l, c + 10), CELLS_10(l, c + 20), CELLS_10(l, c + 30), \
  CELLS_10(l, c + 40), CELLS_10(l, c + 50), CELLS_10(l, c + 60), CELLS_10(l, c + 70), CELLS_10(l, c + 80), \
  CELLS_10(l, c + 90)
// The four hundreds have to match BOARD_CELLS. On a larger board the cells left over would be
// filled with 0 without an error, while a smaller one gives too many initialisers and does not
// compile.
#define CELLS_400(l) { CELLS_100(l, 0), CELLS_100(l, 100), CELLS_100(l, 200), CELLS_100(l, 300) }

// The place in this list is the level's index, so the order has to follow LEVEL_ROWS. If
// NUM_LEVELS grows without another CELLS_400 here, the new map is all zeros, and the static_assert
// does not notice, since it checks the letters and not this table.
const unsigned char COURSE_MAPS[NUM_LEVELS][BOARD_CELLS] = {
  CELLS_400(0), CELLS_400(1), CELLS_400(2), CELLS_400(3), CELLS_400(4), CELLS_400(5),
  CELLS_400(6), CELLS_400(7), CELLS_400(8), CELLS_400(9), CELLS_400(10)
};

#undef CELLS_400
#undef CELLS_100
#undef CELLS_10

// In the order of the maps, like the two tables after it. A missing entry would compile and be a
// null pointer.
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

// Waits cost no move: level 2 has 6 here, and its solution holds six direction keys beside w35.
const short COURSE_BEST_MOVES[NUM_LEVELS] = {8, 6, 11, 24, 5, 20, 11, 57, 42, 26, 0};

// Each string fits only the map at the same index, so a changed tile or rule of movement can call
// for a new one. In level 2, w35 begins once the hero is idle after E and lets 35 passes go by,
// 35/60 or about 0.58 s, before S is pressed.
const char *const COURSE_SOLUTIONS[NUM_LEVELS] = {
  "E S E N E S W N",
  "S E w35 S W E N",
  "S W S W E S W E S W N",
  "N E S E S W S E N E N W S W N W S W N W N W S E",
  "N E S W N",
  "W S E S N W S W E S W N W S E S E N W N",
  "E N W S E S W E S W N",
  "E S W N E S W S N E N W S W N W S E N W S W E S W N W N W N E W S E S E N W S E N W S E N W S W S E N E S W S E N",
  "N E S E S E W N W N W N W N S N S E S E S W S W N S E N E S E S E S W N S E S W S W N",
  "S E S E S N W N W N E S N S W N E N E W E S E S W S",
  "W S N E S W N S E W N W S N W N E w55 N w46 W w60 N w49 E w56 N W N E E",
};
