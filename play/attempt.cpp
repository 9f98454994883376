#include "play/attempt.h"

#include <cstdio>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "play/practice_play.h"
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

// How long a banner stands: until the player goes on, or a while for a watched run.
static long long bannerLimit(const Attempt &a) { return a.runTokens ? WATCH_BANNER_NS : NO_TIME_LIMIT; }

// Esc at a banner stops a watched run.
static bool watchStopped(const Attempt &a, Keystroke k) { return a.runTokens && k.code == KEY_ESC; }

void drawAttempt(Board &b, const Attempt &a, const LevelCheck *check) {
  b.level = *a.level;
  b.level.title = nullptr;
  b.level.keys = keysOnBoard(*a.level);
  drawPlayScreen(b);
  printLevelLine(a.panelLine.c_str());
  printBestMoves(fewestMovesShown(a, check));
  if (a.runTokens && a.watching) {
    printWatchLines(a.watching->player, a.watching->total);
    printWatchSpeed(a.watching->speed, a.watching->paused);
  }
  if (a.practice) drawPracticePanel();
}

long setUpAttempt(Board &b, const Attempt &a, LevelCheck *check) {
  drawAttempt(b, a, check);
  if (a.banners) {
    LevelCheck *working = check && check->verdict == CHECK_WORKING ? check : nullptr;
    if (watchStopped(a, printLevelTitle(a.title.c_str(), working, bannerLimit(a)))) return -1;
  } else {
    set_pallete(basePal);
  }
  long reading = rawclock();
  b.play.spinBeat = spinBeatOf(reading);
  return reading;
}

AttemptEnd endAttempt(PlayOutcome outcome, const Board &b, const Attempt &a) {
  if (outcome == PLAY_FINISHED && a.banners) {
    fadeFrom(basePal, lightPal, 4);
    if (a.splits) {
      SplitShown shown = splitAt(*a.splits, a.splitLevel, a.ticksBefore, (long)b.play.levelTicks);
      printSplit(shown.split, shown.faster);
    }
    if (watchStopped(a, endOfLevel(bannerLimit(a)))) outcome = PLAY_QUIT;
  }
  return {outcome, b.play.moves, b.play.levelSeconds, "", (long)b.play.levelTicks};
}

// The check of the fewest moves, started when the attempt asks for it.
static LevelCheck *checkIfAsked(const Attempt &a, LevelCheck &check) {
  if (a.fewestMoves != FEWEST_MOVES_CHECKED) return nullptr;
  startCheckRun(check, *a.level);
  return &check;
}

AttemptEnd playAttempt(const Attempt &a) {
  LevelCheck check;
  LevelCheck *fewest = checkIfAsked(a, check);
  // What the solver found is kept along the tries.
  PracticeSearch search;
  for (bool first = true;; first = false) {
    if (!first) restMs(100);
    if (quitRequested()) return {PLAY_QUIT, 0, 0, ""};
    Board b;
    long setUp = setUpAttempt(b, a, fewest);
    if (setUp < 0) return {PLAY_QUIT, 0, 0, ""};
    // The passes come from the run watched, or from the player's keys, each try
    // recorded from the level as it stands before play.
    PassSource source;
    Watch watch;
    Recording record;
    Practice practice;
    if (a.runTokens) {
      startReplay(watch.cursor, a.runTokens, b.play);
      watch.controls = a.watching;
      source.watch = &watch;
    } else {
      startRecording(record, b.level, setUp);
      source.record = &record;
      if (a.practice) {
        startPractice(practice, search, b, record, setUp);
        source.practice = &practice;
      }
    }
    Ghost ghost;
    if (!a.runTokens && !a.ghostTokens.empty()) {
      startGhost(ghost, *a.level, a.ghostTokens);
      source.ghost = &ghost;
    }
    PlayOutcome outcome = playLoop(b, source);
    if (outcome == PLAY_RESTART) continue;
    AttemptEnd end = endAttempt(outcome, b, a);
    if (outcome == PLAY_FINISHED && !a.runTokens) {
      if (record.exact) {
        end.tokens = recordedTokens(record);
      } else {
        fprintf(stderr, "The level was finished, but its run could not be recorded as played; it is not kept.\n");
      }
    }
    return end;
  }
}
