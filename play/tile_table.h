// The tile table of the drawing: the picture of every tile code 0 to 28, taken from
// the data file at start-up, with the code's blocking bits beside it.
#pragma once

#include "play/rules/course.h"

struct RLE_SPRITE;

class TileClass {
public:
  RLE_SPRITE *image;  // belongs to the data file
  unsigned char flags;

  TileClass() { image = nullptr; }
  ~TileClass() {}
};

extern TileClass tile[NUM_TILES];

// Fills row `code` with its picture from the data file and its blocking bits
// (TILE_FLAGS), and takes the tile's marked picture and its marks alone for the
// colour assist where it has them and the data file holds them. Returns 0, or -1 (changing nothing) for a code
// above 28.
int loadTile(unsigned char code);

// The picture the board shows for tile `code`: the marked one while the colour
// assist is on and the tile has one, else tile[code].image.
RLE_SPRITE *tileImage(unsigned char code);

// The marks alone of a coloured pipe while the colour assist is on, which the board
// draws over the crowns of the trees; nullptr for the other tiles, while the assist is
// off, or when the data file does not hold them.
RLE_SPRITE *tileMarks(unsigned char code);
