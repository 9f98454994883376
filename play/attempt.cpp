#include "play/attempt.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/level_end.h"
#include "screens/title_banner.h"

// thisCourse becomes a fresh copy of the attempt's level. Its title is its own; the
// banner releases it.
static void freshLevel(const Attempt &a) {
  releaseTitle(thisCourse);
  thisCourse = *a.level;
  thisCourse.title = nullptr;
  replaceTitle(thisCourse, a.title.c_str());
  thisCourse.keys = keysOnBoard(*a.level);
  thisCourse.bestMoves = a.fewestMoves;
}

void drawAttempt(PlayState &p, const Attempt &a) {
  freshLevel(a);
  drawPlayScreen(p);
  printLevelLine(a.panelLine.c_str());
  printBestMoves();
}

void setUpAttempt(PlayState &p, const Attempt &a) {
  drawAttempt(p, a);
  if (a.banners) {
    printLevelTitle();
  } else {
    releaseTitle(thisCourse);
    set_pallete(basePal);
  }
  p.spinBeat = spinBeatOf(rawclock());
}

AttemptEnd endAttempt(PlayOutcome outcome, const PlayState &p, const Attempt &a) {
  if (outcome == PLAY_FINISHED && a.banners) {
    fadeFrom(basePal, lightPal, 4);
    endOfLevel();
  }
  return {outcome, p.moves, p.levelSeconds};
}

AttemptEnd playAttempt(const Attempt &a) {
  PlayState p;
  for (bool first = true;; first = false) {
    if (!first) restMs(100);
    if (quitRequested()) return {PLAY_QUIT, 0, 0};
    setUpAttempt(p, a);
    PlayOutcome outcome = playLoop(p);
    if (outcome != PLAY_RESTART) return endAttempt(outcome, p, a);
  }
}
