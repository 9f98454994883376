/*
 * Prints the closing lines of a finished level straight onto the screen. Only the banner waits for
 * a key, so lines meant to be seen with it must be drawn first.
 */
#include "screens/level_end.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

Keystroke endOfLevel(long long limitNs) {
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, 224, COLOUR_HIGHLIGHT, " You made it! ");
  return waitKey(limitNs);
}

void printSplit(const std::string &split, bool faster) {
  if (!split.empty()) textprintf_centre(screen, pfont, BOARD_CENTRE_X, 248, COLOUR_HIGHLIGHT, " %s ", split.c_str());
  if (faster) textprintf_centre(screen, pfont, BOARD_CENTRE_X, 272, COLOUR_HIGHLIGHT, " Faster than your best ");
}
