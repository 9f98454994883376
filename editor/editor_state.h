// What one run of the level editor works on.
#pragma once

#include <cstring>
#include <string>

#include "editor/edit_history.h"
#include "play/rules/course.h"

// Invariants: the level always has a start, the start cell is always empty ground, and
// editing puts only codes 0 to 22 into the map (an opened file may hold 23 to 28,
// which are kept as they are).
struct EditorState {
  CourseClass level;           // owns its title; released when the editor is left
  unsigned char cursorX = 0;   // the cell under the edit cursor
  unsigned char cursorY = 0;
  unsigned char currentTile = TILE_TREE;  // what Space puts down: 1 to 22, or 29 to 32 for the start
  unsigned char pickerPos = 1;            // the tile picker's slot, kept for its next call
  bool saved = true;           // no change since the level was begun, saved or opened
  EditHistory history;         // the changes U takes back and R puts back
  std::string fileName;        // the file last opened or saved, with ".bru"; empty for none
  std::string note;            // a line shown over the board until the next key
  bool lost = false;           // a quit request left unsaved changes that could not be kept

  // An empty board with the hero at (9, 9) facing south, and no title.
  EditorState() {
    level.keys = 0;
    level.bestMoves = 0;
    memset(level.map, TILE_EMPTY, sizeof level.map);
    level.startX = 9;
    level.startY = 9;
    level.startDir = DIR_SOUTH;
  }
};
