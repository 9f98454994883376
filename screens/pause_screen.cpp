/*
 * Draws a box over the board, lets menuKey() move the choice until one is taken, then restores the
 * pixels saved beforehand.
 */
#include "screens/pause_screen.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/save_under.h"
#include "screens/menu.h"

static const int BOX_X = 156;
static const int BOX_Y = 112;
static const int BOX_W = 168;
static const int BOX_H = 112;

static const char *const BOX_LINES[] = {
  "    Pause    ",
  "                     ",
  "    Resume game      ",
  "    Restart level    ",
  "    Quit playing     ",
  "                     ",
};
// From the third line on, entry n stands at 160 + 16 * n, which drawMarks() relies on.
static const int BOX_LINE_Y[] = {112, 144, 160, 176, 192, 208};

// The marks run just above and just below the chosen entry.
static void drawMarks(int selection) {
  // Wipes all four places a mark can be, as the last choice's are still drawn; selection 1 then
  // gets 176 and 192.
  for (int y = 160; y <= 208; y += 16) hline(screen, 172, y, 307, COLOUR_BACKGROUND);
  hline(screen, 172, 160 + 16 * selection, 307, COLOUR_HIGHLIGHT);
  hline(screen, 172, 176 + 16 * selection, 307, COLOUR_HIGHLIGHT);
}

short pauseScreen() {
  SaveUnder under(BOX_X, BOX_Y, BOX_W, BOX_H);
  for (int i = 0; i < 6; i++) textprintf(screen, pfont, BOX_X, BOX_LINE_Y[i], COLOUR_HIGHLIGHT, "%s", BOX_LINES[i]);

  int selection = PAUSE_RESUME;
  for (;;) {
    drawMarks(selection);
    MenuKey k = menuKey(waitKey().code, selection, 3);
    if (k == MENU_CHOSEN) break;
    if (k == MENU_ESCAPED) {
      restMs(100);
      // The mark may stand on another entry when Esc comes, so the choice is set back.
      selection = PAUSE_RESUME;
      break;
    }
  }

  waitRetrace();
  under.putBack();
  return (short)selection;
}
