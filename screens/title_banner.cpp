#include "screens/title_banner.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/save_under.h"
#include "presentation/status_panel.h"

Keystroke printLevelTitle(const char *title, LevelCheck *fewestMoves, long long limitNs) {
  const int top = 216;
  int w = text_length(pfont, title) + 32;
  int h = 32;
  int left = BOARD_CENTRE_X - w / 2;
  // Without memory for the covered area the banner still shows; the board under it is
  // repainted by the next redraws of its cells instead.
  SaveUnder under(left, top, w, h);

  // The plate is only text backgrounds: blanks around the title in colour 11 on 11,
  // one character wider in the middle rows.
  text_mode(COLOUR_BACKGROUND);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top, COLOUR_BACKGROUND, " %s ", title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 16, COLOUR_BACKGROUND, " %s ", title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 8, COLOUR_BACKGROUND, "  %s  ", title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 8, COLOUR_HIGHLIGHT, " %s ", title);

  Keystroke k;
  if (fewestMoves) {
    LevelCheck &check = *fewestMoves;
    k = waitKeyWorking(
        [&check] {
          if (workOnCheck(check) == CHECK_FINISHABLE) printBestMoves(check.moves);
          return check.verdict == CHECK_WORKING;
        },
        limitNs);
  } else {
    k = waitKey(limitNs);
  }
  fadeFrom(lightPal, basePal, 4);
  restMs(100);
  under.putBack();
  return k;
}
