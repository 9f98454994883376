#include "screens/title_banner.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "play/rules/course.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/save_under.h"
#include "presentation/status_panel.h"

// The banner's wait while the check goes on between the display's rests: the first key
// typed ends it, but not the auto-repeat of a key held down since before the banner,
// as with waitKey(). Once the check has decided, the banner waits as it always does.
static void waitKeyChecking(LevelCheck &check, int (*wait)()) {
  clear_keybuf();
  bool held[KEY_MAX];
  for (int code = 0; code < KEY_MAX; code++) held[code] = key[code] != 0;
  while (check.verdict == CHECK_WORKING) {
    if (quitRequested()) return;
    if (workOnCheck(check) == CHECK_FINISHABLE) {
      thisCourse.bestMoves = check.moves;
      printBestMoves();
    }
    for (int code = 0; code < KEY_MAX; code++) held[code] = held[code] && key[code];
    while (keypressed())
      if (!held[(readKey() >> 8) & 0x7f]) return;
  }
  wait();
}

void printLevelTitle(LevelCheck *fewestMoves, int (*wait)()) {
  const int top = 216;
  int w = text_length(pfont, thisCourse.title) + 32;
  int h = 32;
  int left = BOARD_CENTRE_X - w / 2;
  // Without memory for the covered area the banner still shows; the board under it is
  // repainted by the next redraws of its cells instead.
  SaveUnder under(left, top, w, h);

  // The plate is only text backgrounds: blanks around the title in colour 11 on 11,
  // one character wider in the middle rows.
  text_mode(COLOUR_BACKGROUND);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top, COLOUR_BACKGROUND, " %s ", thisCourse.title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 16, COLOUR_BACKGROUND, " %s ", thisCourse.title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 8, COLOUR_BACKGROUND, "  %s  ", thisCourse.title);
  textprintf_centre(screen, pfont, BOARD_CENTRE_X, top + 8, COLOUR_HIGHLIGHT, " %s ", thisCourse.title);

  releaseTitle(thisCourse);

  if (fewestMoves) {
    waitKeyChecking(*fewestMoves, wait);
  } else {
    wait();
  }
  fadeFrom(lightPal, basePal, 4);
  restMs(100);
  under.putBack();
}
