#include "play/attempt.h"

#include <algorithm>
#include <cstdio>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "play/rules/recording.h"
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

long setUpAttempt(PlayState &p, const Attempt &a, LevelCheck *check, int (*wait)()) {
  drawAttempt(p, a, check);
  if (a.banners) {
    printLevelTitle(check && check->verdict == CHECK_WORKING ? check : nullptr, wait);
  } else {
    releaseTitle(thisCourse);
    set_pallete(basePal);
  }
  long reading = rawclock();
  p.spinBeat = spinBeatOf(reading);
  return reading;
}

AttemptEnd endAttempt(PlayOutcome outcome, const PlayState &p, const Attempt &a, int (*wait)()) {
  if (outcome == PLAY_FINISHED && a.banners) {
    fadeFrom(basePal, lightPal, 4);
    endOfLevel(wait);
  }
  return {outcome, p.moves, p.levelSeconds, ""};
}

// The check of the fewest moves, started when the attempt asks for it.
static LevelCheck *checkIfAsked(const Attempt &a, LevelCheck &check) {
  if (a.fewestMoves != FEWEST_MOVES_CHECKED) return nullptr;
  startCheckRun(check, *a.level);
  return &check;
}

AttemptEnd playAttempt(const Attempt &a) {
  PlayState p;
  LevelCheck check;
  LevelCheck *fewest = checkIfAsked(a, check);
  Recording record;
  for (bool first = true;; first = false) {
    if (!first) restMs(100);
    if (quitRequested()) return {PLAY_QUIT, 0, 0, ""};
    long setUp = setUpAttempt(p, a, fewest);
    // Each try is recorded from the level as it stands before play.
    startRecording(record, thisCourse, setUp);
    PlayOutcome outcome = playLoop(p, &record);
    if (outcome == PLAY_RESTART) continue;
    AttemptEnd end = endAttempt(outcome, p, a);
    if (outcome == PLAY_FINISHED && record.exact) end.tokens = recordedTokens(record);
    if (outcome == PLAY_FINISHED && !record.exact)
      fprintf(stderr, "The level was finished, but its run could not be recorded as played; it is not kept.\n");
    return end;
  }
}

// How long a banner stands while a run is watched.
static const long long WATCH_BANNER_NS = 3000000000LL;
static bool watchStopped = false;

// A banner's wait while a run is watched: a while, or a key; Esc stops watching.
static int watchBanner() {
  clear_keybuf();
  long long until = steadyNs() + WATCH_BANNER_NS;
  for (long long now; (now = steadyNs()) < until && !quitRequested();) {
    if (keypressed()) {
      int k = readKey();
      if (k >> 8 == KEY_ESC) watchStopped = true;
      return k;
    }
    idleUntil(until);
    // As the watch's own waits: where no keyboard is watched, a sleep moves the clock.
    if (steadyNs() == now) sleepUntilNs(std::min(until, now + 10000000LL));
  }
  return 0;
}

AttemptEnd watchAttempt(const Attempt &a, const char *tokens) {
  PlayState p;
  if (quitRequested()) return {PLAY_QUIT, 0, 0, ""};
  watchStopped = false;
  LevelCheck check;
  LevelCheck *fewest = checkIfAsked(a, check);
  setUpAttempt(p, a, fewest, watchBanner);
  if (watchStopped) return {PLAY_QUIT, 0, 0, ""};
  Watch w;
  startReplay(w.cursor, tokens, p);
  PlayOutcome outcome = watchLoop(p, w);
  AttemptEnd end = endAttempt(outcome, p, a, watchBanner);
  if (watchStopped) end.outcome = PLAY_QUIT;
  return end;
}
