/*
 * Lets the player choose a tile from a grid of pictures. The pictures are drawn once; after that
 * each key press only wipes and redraws the frame and the name, which lie outside the pictures.
 * Slots count from 1, and rowOf and columnOf turn them into grid places, while slotCode turns them
 * into tile codes. The caller's arguments are written only when a tile is chosen.
 */
#include "editor/tile_picker.h"

#include "editor/tile_names.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "play/rules/course.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

namespace {
const int SLOTS_LEFT = 159;
const int SLOTS_TOP = 196;
// One pixel is left between neighbouring pictures, where the frame lines run.
const int SLOT_PITCH = CELL_SIZE + 1;
const int NAME_Y = 168;
// The erased lines run between the side strips.
const int ERASE_LEFT = 60;
const int ERASE_RIGHT = 579;

int rowOf(int slot) { return slot > PICKER_ROW ? 1 : 0; }
// Slot 13 is column 12 of row 0; slot 14 is column 14 - 1 - 13 = 0 of row 1.
int columnOf(int slot) { return slot - 1 - PICKER_ROW * rowOf(slot); }

// The frame of a slot stands one pixel around its picture.
void drawSlotFrame(int slot, int colour) {
  int left = SLOTS_LEFT - 1 + SLOT_PITCH * columnOf(slot);
  int top = SLOTS_TOP - 1 + SLOT_PITCH * rowOf(slot);
  hline(screen, left, top, left + 24, colour);
  hline(screen, left, top + 25, left + 24, colour);
  vline(screen, left, top, top + 25, colour);
  vline(screen, left + 25, top, top + 25, colour);
}

// Wipes every frame and the name: the lines between and around the slots and the
// name's row.
void eraseFrameAndName() {
  // Only the gaps around the pictures are painted over, so the tiles need no redrawing.
  for (int row = 0; row <= 2; row++) hline(screen, ERASE_LEFT, SLOTS_TOP - 1 + SLOT_PITCH * row, ERASE_RIGHT, COLOUR_BACKGROUND);
  for (int k = 0; k <= 17; k++) {
    int x = SLOTS_LEFT - 1 + SLOT_PITCH * k;
    vline(screen, x, SLOTS_TOP - 1, SLOTS_TOP + 2 * SLOT_PITCH, COLOUR_BACKGROUND);
  }
  rectfill(screen, ERASE_LEFT, NAME_Y, ERASE_RIGHT, NAME_Y + 16, COLOUR_BACKGROUND);
}
}  // namespace

// The codes 23 to 28 are skipped: slot 23 becomes 23 + 6 = 29, and slot 26 becomes 32.
unsigned char slotCode(unsigned char slot) { return slot <= TILE_SPINPIPE_WE ? slot : slot + (TILE_START_N - 23); }

short selectTile(unsigned char &position, unsigned char &code) {
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  for (int slot = 1; slot <= PICKER_SLOTS; slot++)
    drawTileAt(SLOTS_LEFT + SLOT_PITCH * columnOf(slot), SLOTS_TOP + SLOT_PITCH * rowOf(slot), slotCode(slot));

  // A position outside 1 to 26 starts the frame at slot 1.
  int slot = position >= 1 && position <= PICKER_SLOTS ? position : 1;
  for (;;) {
    eraseFrameAndName();
    drawSlotFrame(slot, COLOUR_TEXT);
    textprintf_centre(screen, pfont, 320, NAME_Y, COLOUR_TEXT, "%s", TILE_NAMES[slotCode(slot)].pickerName);

    int key = waitKey().code;
    // Tested before the switch, whose default would take Esc for a choice.
    if (quitRequested() || key == KEY_ESC) return 0;
    switch (key) {
      case KEY_UP:
        if (rowOf(slot) == 1) slot -= PICKER_ROW;
        break;
      case KEY_DOWN:
        if (rowOf(slot) == 0) slot += PICKER_ROW;
        break;
      case KEY_LEFT:
        if (columnOf(slot) > 0) slot--;
        break;
      case KEY_RIGHT:
        // Stops at column 12, so Right on slot 13 does not run on into slot 14.
        if (columnOf(slot) < PICKER_ROW - 1) slot++;
        break;
      default:
        position = slot;
        code = slotCode(slot);
        return 1;
    }
  }
}
