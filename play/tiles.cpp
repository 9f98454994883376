#include "platform/allegro.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"

TileClass tile[NUM_TILES];

// Data file object of each tile's picture.
static const int TILE_OBJECT[NUM_TILES] = {
  OBJ_GROUND, OBJ_TREE, OBJ_STUB, OBJ_KEY, OBJ_GATE_CLOSED, OBJ_GATE_OPEN,
  OBJ_SWITCH_RED, OBJ_SWITCH_GREEN, OBJ_SWITCH_BLUE,
  OBJ_PIPE_R_NS, OBJ_PIPE_R_WE, OBJ_PIPE_G_NS, OBJ_PIPE_G_WE, OBJ_PIPE_B_NS, OBJ_PIPE_B_WE,
  OBJ_PIPE_RG_NS, OBJ_PIPE_RG_WE, OBJ_PIPE_RB_NS, OBJ_PIPE_RB_WE, OBJ_PIPE_GB_NS, OBJ_PIPE_GB_WE,
  OBJ_SPINPIPE_NS, OBJ_SPINPIPE_WE, OBJ_PIPE_FLOOR_NS, OBJ_PIPE_FLOOR_WE,
  OBJ_TREE_FROM_N, OBJ_TREE_FROM_W, OBJ_TREE_FROM_S, OBJ_TREE_FROM_E
};

int loadTile(unsigned char code) {
  if (code >= NUM_TILES) return -1;
  tile[code].image = dfil ? (RLE_SPRITE *)dfil[TILE_OBJECT[code]].dat : nullptr;
  tile[code].flags = TILE_FLAGS[code];
  return 0;
}
