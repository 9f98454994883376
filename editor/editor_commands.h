// The level editor's commands, one table: the key of each, the words the side panel
// shows for it, and what it does. The editor looks keys up in it and the side panel
// prints its words, so a command added here is both handled and listed.
#pragma once

#include <vector>

#include "editor/editor_state.h"

// What the editor does once a command is done.
enum CommandResult {
  KEEP_EDITING,  // go on; the next pass paints the board
  REDRAW_PANEL,  // go on, drawing the side panel again first (a prompt or the picker covered it)
  LEAVE_EDITOR
};

struct EditorCommand {
  int key;  // the scancode (KEY_* name)
  CommandResult (*run)(EditorState &e);
  // How the side panel lists it, left-aligned (nothing for the cursor keys): `line`
  // at `y` with its first letters, `keyWord`, again in the accent colour over it, and
  // `more` on a second line at `moreY` where the words do not fit on one.
  const char *keyWord = nullptr;
  int y = 0;
  const char *line = nullptr;
  int moreY = 0;
  const char *more = nullptr;
};

// Every command, in the order the panel lists them; a new one goes below the last
// listed line.
extern const std::vector<EditorCommand> EDITOR_COMMANDS;

// The command of scancode `key`, or nullptr: such keys do nothing.
const EditorCommand *findEditorCommand(int key);
