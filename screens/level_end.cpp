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
