#include "editor/level_editor.h"

#include "editor/editor_commands.h"
#include "editor/message.h"
#include "editor/side_panel.h"
#include "platform/allegro.h"
#include "platform/keys.h"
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

bool editorKey(EditorState &e, int code) {
  if (quitRequested()) return false;
  if (const EditorCommand *command = findEditorCommand(code)) {
    CommandResult result = command->run(e);
    if (result == LEAVE_EDITOR) return false;
    if (result == REDRAW_PANEL) printInfo(e.currentTile);
  }
  return !quitRequested();
}

bool editingPass(EditorState &e) {
  drawEditorBoard(e);
  if (!e.note.empty()) {
    message(e.note.c_str());
    e.note.clear();
  }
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
