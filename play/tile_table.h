// The tile table of the drawing: the picture of every tile code 0 to 28, taken from
// the data file at start-up, with the code's blocking bits beside it.
#pragma once

#include "play/course.h"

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
// (TILE_FLAGS). Returns 0, or -1 (changing nothing) for a code above 28.
int loadTile(unsigned char code);
