#include "editor/side_panel.h"

#include "editor/tile_names.h"
#include "platform/allegro.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

namespace {
// The panel's lines; a line's key word is printed again over it in the accent colour.
struct PanelLine {
  int y;
  const char *text;
  const char *keyWord;
};

const PanelLine PANEL_LINES[] = {
  {16, "Brumo 2", nullptr},
  {32, "level editor", nullptr},
  {80, "Commands:", nullptr},
  {104, "O - Open", "O"},
  {120, "S - Save", "S"},
  {136, "ESC - quit", "ESC"},
  {152, "T - Title", "T"},
  {172, "Enter -", "Enter"},
  {186, "select tile", nullptr},
  {206, "Space -", "Space"},
  {222, "put tile", nullptr},
  {242, "Del - remove tile", "Del"},
};
}  // namespace

void printInfo(unsigned char code) {
  text_mode(COLOUR_BACKGROUND);
  rectfill(screen, DIVIDER_X, 0, 639, 479, COLOUR_BACKGROUND);
  drawFrame();
  int accent = accentColour();

  drawTileAt(PREVIEW_X, PREVIEW_Y, code);

  for (const PanelLine &line : PANEL_LINES) {
    textprintf(screen, pfont, PANEL_LEFT_X, line.y, COLOUR_TEXT, "%s", line.text);
    if (line.keyWord) textprintf(screen, pfont, PANEL_LEFT_X, line.y, accent, "%s", line.keyWord);
  }
  textprintf_centre(screen, pfont, 559, 376, COLOUR_TEXT, "Tile:");
  const char *name = code <= TILE_START_S ? TILE_NAMES[code].shortName : nullptr;
  if (name) textprintf_centre(screen, pfont, 560, 432, COLOUR_TEXT, "%s", name);
}
