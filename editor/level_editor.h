// The level editor: the board on the left, where tiles and the hero's start are put
// cell by cell, and the side panel on the right. Levels leave it only as saved files.
#pragma once
#include <string>

#include "editor/editor_state.h"

// Paints the board as the editor shows it: every cell with its tile (a pipe on its
// floor; no tree crowns), the hero at rest on his start cell and the cursor's outline.
void drawEditorBoard(const EditorState &e);

// Does what the key with scancode `code` commands, prompts and questions included.
// Returns false when the editor is to be left. Once the window's close button asks to
// quit, unsaved changes are asked about as Esc asks (going back to editing withdraws
// the request); once a signal does, the editor is left at once and unsaved changes
// are kept in a new file, the first of the rescue names that is free, named on
// standard error; e.lost is set when none could be written.
bool editorKey(EditorState &e, int code);

// Rescue file `n` (1 on): "rescue01.bru" to "rescue99.bru", then "rescu100.bru" and
// on, the word cut short so that the name keeps to eight characters and the editor's
// O opens it.
std::string rescueFileName(int n);

// One editing pass: the board is painted, then one fresh key is waited for and done.
// Returns false when the editor is to be left.
bool editingPass(EditorState &e);

// Runs the editor from an empty board until the player leaves it. Returns 0; 1 when
// a quit request left unsaved changes that could not be kept in any file.
int levelEditor();
