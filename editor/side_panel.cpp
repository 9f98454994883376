/*
 * Redraws the panel from scratch: background and frame first, then the current tile, the headings,
 * the commands from EDITOR_COMMANDS and the tile's name.
 */
#include "editor/side_panel.h"

#include "editor/editor_commands.h"
#include "editor/tile_names.h"
#include "platform/allegro.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

namespace {
// The panel's own lines above the commands.
const struct {
  int y;
  const char *text;
} HEADING[] = {{16, "Brumo 2"}, {32, "level editor"}, {80, "Commands:"}};
}  // namespace

void printInfo(unsigned char code) {
  text_mode(COLOUR_BACKGROUND);
  rectfill(screen, DIVIDER_X, 0, 639, 479, COLOUR_BACKGROUND);
  drawFrame();
  int accent = accentColour();

  drawTileAt(PREVIEW_X, PREVIEW_Y, code);

  for (const auto &line : HEADING) textprintf(screen, pfont, PANEL_LEFT_X, line.y, COLOUR_TEXT, "%s", line.text);
  for (const EditorCommand &command : EDITOR_COMMANDS) {
    // A command without a line of text takes no room in the panel.
    if (!command.line) continue;
    textprintf(screen, pfont, PANEL_LEFT_X, command.y, COLOUR_TEXT, "%s", command.line);
    // Printed at the same spot as the line just drawn, to cover its start, so it must come second.
    textprintf(screen, pfont, PANEL_LEFT_X, command.y, accent, "%s", command.keyWord);
    if (command.more) textprintf(screen, pfont, PANEL_LEFT_X, command.moreY, COLOUR_TEXT, "%s", command.more);
  }
  textprintf_centre(screen, pfont, 559, 376, COLOUR_TEXT, "Tile:");
  // The bound keeps the index inside the table. Codes such as 0 and 23 have a null name and get no
  // caption.
  const char *name = code <= TILE_START_S ? TILE_NAMES[code].shortName : nullptr;
  if (name) textprintf_centre(screen, pfont, 560, 432, COLOUR_TEXT, "%s", name);
}
