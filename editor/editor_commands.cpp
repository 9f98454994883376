#include "editor/editor_commands.h"

#include <cstring>
#include <string>

#include "editor/check_level.h"
#include "editor/rules/level_file.h"
#include "editor/message.h"
#include "editor/save_dialogue.h"
#include "editor/tile_picker.h"
#include "editor/try_level.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/save_under.h"
#include "presentation/text_input.h"

namespace {
bool isStart(unsigned char code) { return code >= TILE_START_N && code <= TILE_START_S; }

unsigned char &cellUnderCursor(EditorState &e) { return e.level.map[BOARD_W * e.cursorY + e.cursorX]; }

// Before every change to the board or the title: U can take it back, and the level
// differs from its file.
void change(EditorState &e) {
  rememberChange(e.history, e.level);
  e.saved = false;
}

// Esc: the editor is left, unsaved changes asked about first.
CommandResult leave(EditorState &e) {
  if (e.saved) return LEAVE_EDITOR;
  WashedOut washedOut;
  SaveUnder under(0, MESSAGE_Y, 640, 16);
  message("Want to save before exiting? (Yes/No/Cancel)");
  int answer = waitKeyOf({KEY_Y, KEY_N, KEY_C, KEY_ESC});
  under.putBack();
  if (answer == KEY_Y) e.saved = save2File(e.level) != 0;
  if (e.saved || answer == KEY_N) return LEAVE_EDITOR;
  // A request to quit while the question waits is answered by the editor's loop.
  return answer == KEY_QUIT_REQUESTED ? KEEP_EDITING : REDRAW_PANEL;
}

// S: once saved, the level is checked, and the answer stays over the board until the
// next key (a level that cannot be finished yet is saved all the same).
CommandResult saveLevel(EditorState &e) {
  WashedOut washedOut;
  if (save2File(e.level, &e.fileName)) {
    e.saved = true;
    std::string answer;
    if (checkLevel(e.level, answer)) e.note = answer;
  }
  return KEEP_EDITING;
}

// O: a level file replaces the level at once; the cursor and the tiles stay.
CommandResult openLevel(EditorState &e) {
  WashedOut washedOut;
  std::string name = askFileName("Open file:");
  if (!name.empty()) {
    std::string fileName = name + LEVEL_FILE_EXTENSION;
    if (loadFromFile(e.level, fileName.c_str())) {
      e.saved = true;
      e.fileName = fileName;
      forgetHistory(e.history);
    } else {
      textprintf(screen, pfont, FILE_NAME_FIELD_X, MESSAGE_Y, COLOUR_HIGHLIGHT, "%s", fileName.c_str());
      textprintf(screen, pfont, MESSAGE_X, MESSAGE_Y + 24, COLOUR_HIGHLIGHT, " Couldn't open file. ");
      waitKey();
    }
  }
  return REDRAW_PANEL;
}

// T: the title is edited in place; only a different one counts as a change.
CommandResult enterTitle(EditorState &e) {
  WashedOut washedOut;
  message("Title:");
  unsigned char length = LEVEL_TITLE_MAX;
  char *title = kinput(TITLE_FIELD_X, MESSAGE_Y, e.level.title ? e.level.title : "", length, 1, 1);
  if (title) {
    if (!e.level.title || strcmp(title, e.level.title) != 0) change(e);
    releaseTitle(e.level);
    e.level.title = title;
  }
  return REDRAW_PANEL;
}

CommandResult pickTile(EditorState &e) {
  selectTile(e.pickerPos, e.currentTile);
  return REDRAW_PANEL;
}

// Space: the current tile goes under the cursor. The hero's start moves there and
// empties the cell; no tile goes onto the start cell.
CommandResult putTile(EditorState &e) {
  unsigned char &cell = cellUnderCursor(e);
  bool onStart = e.cursorX == e.level.startX && e.cursorY == e.level.startY;
  if (isStart(e.currentTile)) {
    unsigned char dir = e.currentTile - TILE_START_N;
    if (!onStart || e.level.startDir != dir) change(e);
    e.level.startX = e.cursorX;
    e.level.startY = e.cursorY;
    e.level.startDir = dir;
    cell = TILE_EMPTY;
  } else if (!onStart) {
    if (cell != e.currentTile) change(e);
    cell = e.currentTile;
  }
  return KEEP_EDITING;
}

CommandResult removeTile(EditorState &e) {
  unsigned char &cell = cellUnderCursor(e);
  if (cell != TILE_EMPTY) change(e);
  cell = TILE_EMPTY;
  return KEEP_EDITING;
}

// P: the level as it stands is played; the editor comes back as it was.
CommandResult playLevel(EditorState &e) {
  tryLevel(e.level, e.fileName, e.saved);
  return REDRAW_PANEL;
}

// V: the answer waits on the message line for a key; Esc stops the check unanswered.
CommandResult checkBoard(EditorState &e) {
  WashedOut washedOut;
  text_mode(COLOUR_BACKGROUND);
  std::string answer;
  if (checkLevel(e.level, answer)) {
    message(answer.c_str());
    waitKey();
  }
  return KEEP_EDITING;
}

// U and R: taking a change back, or putting it back, is a change of its own.
CommandResult undo(EditorState &e) {
  if (undoChange(e.history, e.level)) e.saved = false;
  return KEEP_EDITING;
}
CommandResult redo(EditorState &e) {
  if (redoChange(e.history, e.level)) e.saved = false;
  return KEEP_EDITING;
}

// The cursor stops at the board's edges.
CommandResult cursorUp(EditorState &e) {
  if (e.cursorY > 0) e.cursorY--;
  return KEEP_EDITING;
}
CommandResult cursorLeft(EditorState &e) {
  if (e.cursorX > 0) e.cursorX--;
  return KEEP_EDITING;
}
CommandResult cursorRight(EditorState &e) {
  if (e.cursorX < BOARD_W - 1) e.cursorX++;
  return KEEP_EDITING;
}
CommandResult cursorDown(EditorState &e) {
  if (e.cursorY < BOARD_H - 1) e.cursorY++;
  return KEEP_EDITING;
}
}  // namespace

const std::vector<EditorCommand> EDITOR_COMMANDS = {
  {KEY_O, openLevel, "O", 104, "O - Open"},
  {KEY_S, saveLevel, "S", 120, "S - Save"},
  {KEY_ESC, leave, "ESC", 136, "ESC - quit"},
  {KEY_T, enterTitle, "T", 152, "T - Title"},
  {KEY_ENTER, pickTile, "Enter", 172, "Enter -", 186, "select tile"},
  {KEY_SPACE, putTile, "Space", 206, "Space -", 222, "put tile"},
  {KEY_DEL, removeTile, "Del", 242, "Del - remove tile"},
  {KEY_P, playLevel, "P", 262, "P - Play"},
  {KEY_V, checkBoard, "V", 278, "V - Check"},
  {KEY_U, undo, "U", 294, "U - Undo"},
  {KEY_R, redo, "R", 310, "R - Redo"},
  {KEY_UP, cursorUp},
  {KEY_LEFT, cursorLeft},
  {KEY_RIGHT, cursorRight},
  {KEY_DOWN, cursorDown},
};

const EditorCommand *findEditorCommand(int key) {
  for (const EditorCommand &command : EDITOR_COMMANDS)
    if (command.key == key) return &command;
  return nullptr;
}
