#include "play/attempt.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/level_end.h"
#include "screens/title_banner.h"

// The fewest moves the panel shows: the attempt's, or the check's once it has found them.
static short fewestMovesShown(const Attempt &a, const LevelCheck *check) {
  if (a.fewestMoves != FEWEST_MOVES_CHECKED) return a.fewestMoves;
  return check && check->verdict == CHECK_FINISHABLE ? check->moves : 0;
}

// thisCourse becomes a fresh copy of the attempt's level. Its title is its own; the
// banner releases it.
static void freshLevel(const Attempt &a, const LevelCheck *check) {
  releaseTitle(thisCourse);
  thisCourse = *a.level;
  thisCourse.title = nullptr;
  replaceTitle(thisCourse, a.title.c_str());
  thisCourse.keys = keysOnBoard(*a.level);
  thisCourse.bestMoves = fewestMovesShown(a, check);
}

void drawAttempt(PlayState &p, const Attempt &a, const LevelCheck *check) {
  freshLevel(a, check);
  drawPlayScreen(p);
  printLevelLine(a.panelLine.c_str());
  printBestMoves();
}

void setUpAttempt(PlayState &p, const Attempt &a, LevelCheck *check) {
  drawAttempt(p, a, check);
  if (a.banners) {
    printLevelTitle(check && check->verdict == CHECK_WORKING ? check : nullptr);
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
  LevelCheck check;
  if (a.fewestMoves == FEWEST_MOVES_CHECKED) startCheckRun(check, *a.level);
  for (bool first = true;; first = false) {
    if (!first) restMs(100);
    if (quitRequested()) return {PLAY_QUIT, 0, 0};
    setUpAttempt(p, a, a.fewestMoves == FEWEST_MOVES_CHECKED ? &check : nullptr);
    PlayOutcome outcome = playLoop(p);
    if (outcome != PLAY_RESTART) return endAttempt(outcome, p, a);
  }
}
