// The level editor: the board on the left, where tiles and the hero's start are put
// cell by cell, and the side panel on the right. Levels leave it only as saved files.
#pragma once

#include "play/course.h"

// What one run of the editor works on. Invariants: the level always has a start, the
// start cell is always empty ground, and editing puts only codes 0 to 22 into the map
// (an opened file may hold 23 to 28, which are kept as they are).
struct EditorState {
  CourseClass level;           // owns its title; released when the editor is left
  unsigned char cursorX = 0;   // the cell under the edit cursor
  unsigned char cursorY = 0;
  unsigned char currentTile = TILE_TREE;  // what Space puts down: 1 to 22, or 29 to 32 for the start
  unsigned char pickerPos = 1;            // the tile picker's slot, kept for its next call
  bool saved = true;           // no change since the level was begun, saved or opened

  // An empty board with the hero at (9, 9) facing south, and no title.
  EditorState();
};

// Paints the board as the editor shows it: every cell with its tile (a pipe on its
// floor; no tree crowns), the hero at rest on his start cell and the cursor's outline.
void drawEditorBoard(const EditorState &e);

// Does what the key with scancode `code` commands, prompts and questions included.
// Returns false when the editor is to be left (also once the game is asked to quit,
// without asking about unsaved changes).
bool editorKey(EditorState &e, int code);

// One editing pass: the board is painted, then one fresh key is waited for and done.
// Returns false when the editor is to be left.
bool editingPass(EditorState &e);

// Runs the editor from an empty board until the player leaves it; returns 0.
int levelEditor();
