#include "editor/level_editor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/level_file.h"
#include "editor/message.h"
#include "editor/save_dialogue.h"
#include "editor/side_panel.h"
#include "editor/tile_picker.h"
#include "platform/allegro.h"
#include "platform/file_replace.h"
#include "platform/keys.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"

namespace {
const int TITLE_MAX = 56;

bool isStart(unsigned char code) { return code >= TILE_START_N && code <= TILE_START_S; }

unsigned char &cellUnderCursor(EditorState &e) { return e.level.map[BOARD_W * e.cursorY + e.cursorX]; }

// Esc: whether the editor may be left. Unsaved changes are asked about first.
bool mayLeave(EditorState &e) {
  if (e.saved) return true;
  set_pallete(lightPal);
  BITMAP *under = create_bitmap(640, 16);
  if (under) blit(screen, under, 0, MESSAGE_Y, 0, 0, 640, 16);
  message("Want to save before exiting? (Yes/No/Cancel)");
  int answer = waitKeyOf({KEY_Y, KEY_N, KEY_C, KEY_ESC});
  if (under) {
    blit(under, screen, 0, 0, 0, MESSAGE_Y, 640, 16);
    destroy_bitmap(under);
  }
  if (answer == KEY_Y) e.saved = save2File(e.level) != 0;
  set_pallete(basePal);
  if (e.saved || answer == KEY_N) return true;
  // A request to quit while the question waits is answered by mayQuit().
  if (answer != KEY_QUIT_REQUESTED) printInfo(e.currentTile);
  return false;
}

// A signal cannot wait for an answer: a level with unsaved changes goes to a new file
// in the current folder, named on standard error, and never over another file.
void keepUnsavedLevel(const EditorState &e) {
  if (e.saved) return;
  std::string bytes;
  levelFileBytes(e.level, bytes);
  for (int n = 1; n <= 99; n++) {
    char name[16];
    snprintf(name, sizeof name, "rescue%02d%s", n, LEVEL_FILE_EXTENSION);
    if (writeNewFile(name, bytes)) {
      fprintf(stderr, "The level being edited was not saved; it is kept in %s.\n", name);
      return;
    }
    if (errno != EEXIST) break;
  }
  fprintf(stderr, "The level being edited was not saved and could not be kept: %s\n", strerror(errno));
}

// After a quit request: whether the editor is left. The close button asks about
// unsaved changes as Esc does (asked again if it comes again meanwhile), and the game
// then ends unless the player goes back to editing; a signal cannot wait for an
// answer, so the level is kept in a file of its own.
bool mayQuit(EditorState &e) {
  while (onlyCloseRequested() && !e.saved) {
    withdrawClose();
    if (mayLeave(e)) {
      requestClose();
      return true;
    }
    if (!quitRequested()) return false;
  }
  keepUnsavedLevel(e);
  return true;
}

void saveLevel(EditorState &e) {
  set_pallete(lightPal);
  if (save2File(e.level)) e.saved = true;
  set_pallete(basePal);
}

// O: a level file replaces the level at once; the cursor and the tiles stay.
void openLevel(EditorState &e) {
  set_pallete(lightPal);
  std::string name = askFileName("Open file:");
  if (!name.empty()) {
    std::string fileName = name + LEVEL_FILE_EXTENSION;
    if (loadFromFile(e.level, fileName.c_str())) {
      e.saved = true;
    } else {
      textprintf(screen, pfont, FILE_NAME_FIELD_X, MESSAGE_Y, COLOUR_HIGHLIGHT, "%s", fileName.c_str());
      textprintf(screen, pfont, MESSAGE_X, MESSAGE_Y + 24, COLOUR_HIGHLIGHT, " Couldn't open file. ");
      waitKey();
    }
  }
  set_pallete(basePal);
  printInfo(e.currentTile);
}

// T: the title is edited in place; only a different one counts as a change.
void enterTitle(EditorState &e) {
  set_pallete(lightPal);
  message("Title:");
  unsigned char length = TITLE_MAX;
  char *title = kinput(TITLE_FIELD_X, MESSAGE_Y, e.level.title ? e.level.title : "", length, 1, 1);
  if (title) {
    if (!e.level.title || strcmp(title, e.level.title) != 0) e.saved = false;
    releaseTitle(e.level);
    e.level.title = title;
  }
  set_pallete(basePal);
  printInfo(e.currentTile);
}

void removeTile(EditorState &e) {
  unsigned char &cell = cellUnderCursor(e);
  if (cell != TILE_EMPTY) e.saved = false;
  cell = TILE_EMPTY;
}

// Space: the current tile goes under the cursor. The hero's start moves there and
// empties the cell; no tile goes onto the start cell.
void putTile(EditorState &e) {
  unsigned char &cell = cellUnderCursor(e);
  bool onStart = e.cursorX == e.level.startX && e.cursorY == e.level.startY;
  if (isStart(e.currentTile)) {
    unsigned char dir = e.currentTile - TILE_START_N;
    if (!onStart || e.level.startDir != dir) e.saved = false;
    e.level.startX = e.cursorX;
    e.level.startY = e.cursorY;
    e.level.startDir = dir;
    cell = TILE_EMPTY;
    return;
  }
  if (onStart) return;
  if (cell != e.currentTile) e.saved = false;
  cell = e.currentTile;
}

void pickTile(EditorState &e) {
  selectTile(e.pickerPos, e.currentTile);
  printInfo(e.currentTile);
}
}  // namespace

EditorState::EditorState() {
  level.keys = 0;
  level.bestMoves = 0;
  memset(level.map, TILE_EMPTY, sizeof level.map);
  level.startX = 9;
  level.startY = 9;
  level.startDir = DIR_SOUTH;
}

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

bool editorKey(EditorState &e, int code) {
  if (quitRequested()) return !mayQuit(e);
  switch (code) {
    case KEY_ESC:
      if (mayLeave(e)) return false;
      break;
    case KEY_S: saveLevel(e); break;
    case KEY_O: openLevel(e); break;
    case KEY_UP:
      if (e.cursorY > 0) e.cursorY--;
      break;
    case KEY_LEFT:
      if (e.cursorX > 0) e.cursorX--;
      break;
    case KEY_RIGHT:
      if (e.cursorX < BOARD_W - 1) e.cursorX++;
      break;
    case KEY_DOWN:
      if (e.cursorY < BOARD_H - 1) e.cursorY++;
      break;
    case KEY_T: enterTitle(e); break;
    case KEY_DEL: removeTile(e); break;
    case KEY_SPACE: putTile(e); break;
    case KEY_ENTER: pickTile(e); break;
  }
  return !quitRequested() || !mayQuit(e);
}

bool editingPass(EditorState &e) {
  drawEditorBoard(e);
  return editorKey(e, waitKey() >> 8);
}

int levelEditor() {
  EditorState e;
  set_pallete(basePal);
  printInfo(e.currentTile);
  while (editingPass(e)) {
  }
  releaseTitle(e.level);
  return 0;
}
