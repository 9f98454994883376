/*
 * Takes the picture pointers of each tile from the loaded data file and chooses between the plain
 * and the marked picture when asked. loadTile() fills three arrays that share the tile code as
 * index; tileImage() and tileMarks() read them and ask for the colour assist's state on each call,
 * so switching the assist needs no reload. A code has no picture until loadTile() has run for it
 * with the data file loaded.
 */
#include "platform/allegro.h"
#include "platform/colour_assist.h"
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

// The colour assist's picture of the tiles whose colour carries their meaning; 0 for
// the others.
static const int MARKED_OBJECT[NUM_TILES] = {
  0, 0, 0, 0, 0, 0,
  OBJ_SWITCH_RED_MARKED, OBJ_SWITCH_GREEN_MARKED, OBJ_SWITCH_BLUE_MARKED,
  OBJ_PIPE_R_NS_MARKED, OBJ_PIPE_R_WE_MARKED, OBJ_PIPE_G_NS_MARKED, OBJ_PIPE_G_WE_MARKED,
  OBJ_PIPE_B_NS_MARKED, OBJ_PIPE_B_WE_MARKED, OBJ_PIPE_RG_NS_MARKED, OBJ_PIPE_RG_WE_MARKED,
  OBJ_PIPE_RB_NS_MARKED, OBJ_PIPE_RB_WE_MARKED, OBJ_PIPE_GB_NS_MARKED, OBJ_PIPE_GB_WE_MARKED,
  0, 0, 0, 0, 0, 0, 0, 0
};
static RLE_SPRITE *markedImage[NUM_TILES];

// The marks of each coloured pipe alone; 0 for the other tiles.
static const int MARKS_OBJECT[NUM_TILES] = {
  0, 0, 0, 0, 0, 0, 0, 0, 0,
  OBJ_PIPE_R_NS_MARKS, OBJ_PIPE_R_WE_MARKS, OBJ_PIPE_G_NS_MARKS, OBJ_PIPE_G_WE_MARKS,
  OBJ_PIPE_B_NS_MARKS, OBJ_PIPE_B_WE_MARKS, OBJ_PIPE_RG_NS_MARKS, OBJ_PIPE_RG_WE_MARKS,
  OBJ_PIPE_RB_NS_MARKS, OBJ_PIPE_RB_WE_MARKS, OBJ_PIPE_GB_NS_MARKS, OBJ_PIPE_GB_WE_MARKS,
  0, 0, 0, 0, 0, 0, 0, 0
};
static RLE_SPRITE *marksImage[NUM_TILES];

int loadTile(unsigned char code) {
  if (code >= NUM_TILES) return -1;
  // Without a data file the row still gets its flags, but its picture is null.
  tile[code].image = dfil ? (RLE_SPRITE *)dfil[TILE_OBJECT[code]].dat : nullptr;
  tile[code].flags = TILE_FLAGS[code];
  int marked = MARKED_OBJECT[code];
  // In this table 0 means no marked picture. dataFileHolds() is false while dfil is null, so dfil
  // is not indexed then, and a repeated call clears a pointer that no longer applies.
  markedImage[code] = marked && dataFileHolds(marked) ? (RLE_SPRITE *)dfil[marked].dat : nullptr;
  int marks = MARKS_OBJECT[code];
  marksImage[code] = marks && dataFileHolds(marks) ? (RLE_SPRITE *)dfil[marks].dat : nullptr;
  return 0;
}

RLE_SPRITE *tileImage(unsigned char code) {
  // Falls back to the plain picture where no marked one was loaded.
  return colourAssistOn() && markedImage[code] ? markedImage[code] : tile[code].image;
}

RLE_SPRITE *tileMarks(unsigned char code) { return colourAssistOn() ? marksImage[code] : nullptr; }
