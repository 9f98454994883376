#include "editor/level_editor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/editor_commands.h"
#include "editor/rules/level_file.h"
#include "editor/message.h"
#include "editor/side_panel.h"
#include "platform/allegro.h"
#include "platform/rules/file_replace.h"
#include "platform/key_roles.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

void drawEditorBoard(const EditorState &e) {
  for (int y = 0; y < BOARD_H; y++)
    for (int x = 0; x < BOARD_W; x++) drawTileAt(CELL_SIZE * x, CELL_SIZE * y, e.level.map[BOARD_W * y + x]);
  draw_rle_sprite(screen, brumoPic[e.level.startDir][0], CELL_SIZE * e.level.startX, CELL_SIZE * e.level.startY);

  int left = CELL_SIZE * e.cursorX, top = CELL_SIZE * e.cursorY;
  int right = left + CELL_SIZE - 1, bottom = top + CELL_SIZE - 1;
  hline(screen, left, top, right, COLOUR_TEXT);
  vline(screen, left, top, bottom, COLOUR_TEXT);
  hline(screen, left, bottom, right, COLOUR_TEXT);
  vline(screen, right, top, bottom, COLOUR_TEXT);
}

namespace {
// The longest run of rescue names tried: "rescue01.bru" to "res99999.bru".
const int RESCUE_NAMES = 99999;

// A signal cannot wait for an answer: a level with unsaved changes goes to a new file
// in the current folder, named on standard error, and never over another file. The
// level is lost (e.lost) only when no file could be written.
void keepUnsavedLevel(EditorState &e) {
  if (e.saved) return;
  std::string bytes;
  levelFileBytes(e.level, bytes);
  for (int n = 1; n <= RESCUE_NAMES; n++) {
    std::string name = rescueFileName(n);
    if (writeNewFile(name.c_str(), bytes)) {
      fprintf(stderr, "The level being edited was not saved; it is kept in %s.\n", name.c_str());
      return;
    }
    if (errno != EEXIST) break;
  }
  e.lost = true;
  fprintf(stderr, "The level being edited was not saved and could not be kept: %s\n", strerror(errno));
}

// After a quit request: whether the editor is left. The close button asks Esc's exit
// question about unsaved changes (again if it comes again meanwhile), and the game
// then ends unless the player goes back to editing; a signal cannot wait for an
// answer, so the level is kept in a file of its own.
bool mayQuit(EditorState &e) {
  while (onlyCloseRequested() && !e.saved) {
    withdrawClose();
    CommandResult answer = findEditorCommand(KEY_ESC)->run(e);
    if (answer == LEAVE_EDITOR) {
      requestClose();
      return true;
    }
    if (!quitRequested()) {
      if (answer == REDRAW_PANEL) printInfo(e.currentTile);
      return false;
    }
  }
  keepUnsavedLevel(e);
  return true;
}
}  // namespace

std::string rescueFileName(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 2) digits = "0" + digits;
  size_t word = digits.size() < LEVEL_NAME_MAX ? LEVEL_NAME_MAX - digits.size() : 0;
  return std::string("rescue").substr(0, word) + digits + LEVEL_FILE_EXTENSION;
}

bool editorKey(EditorState &e, int code) {
  if (quitRequested()) return !mayQuit(e);
  if (const EditorCommand *command = findEditorCommand(code)) {
    CommandResult result = command->run(e);
    if (result == LEAVE_EDITOR) return false;
    if (result == REDRAW_PANEL) printInfo(e.currentTile);
  }
  return !quitRequested() || !mayQuit(e);
}

bool editingPass(EditorState &e) {
  drawEditorBoard(e);
  if (!e.note.empty()) {
    message(e.note.c_str());
    e.note.clear();
  }
  return editorKey(e, waitKey().code);
}

int levelEditor() {
  // The editor's letters and keys are its own: none stands for another.
  KeysFor editing(KEYS_AS_TYPED);
  EditorState e;
  set_pallete(basePal);
  printInfo(e.currentTile);
  while (editingPass(e)) {
  }
  releaseTitle(e.level);
  return e.lost ? 1 : 0;
}
