#include "play/play_loop.h"

#include <algorithm>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/key_roles.h"
#include "platform/keyboard.h"
#include "platform/rules/ticks.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/pause_screen.h"

void drawPlayScreen(PlayState &p) {
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(lightPal);
  resetPlay(p, thisCourse);
  drawFrame();
  waitRetrace();
  drawBoard(p, thisCourse);
  p.redraw = false;
  text_mode(COLOUR_BACKGROUND);
  printLevelTime(0);
  printNrKeys(0);
  printNrMoves(0);
}

// The pause screen over a washed-out board; paused time is not counted. `resumedAt`
// is the tick reading the clock resumes from.
static PlayOutcome pause(PlayState &p, long &resumedAt) {
  set_pallete(lightPal);
  short choice = pauseScreen();
  PlayOutcome outcome = choice == PAUSE_RESTART ? PLAY_RESTART : choice == PAUSE_QUIT ? PLAY_QUIT : PLAY_ON;
  if (outcome != PLAY_ON) clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
  resumedAt = rawclock();
  resumeClock(p, resumedAt);
  return outcome;
}

// The start of a pass: the clock and the spinpipes at the pass's reading, then the
// redraw of what changed on the next retrace. Returns the clock's PASS_ flags.
static int clockAndRedraw(PlayState &p, long reading) {
  int clockFlags = clockAndSpin(p, thisCourse, reading);
  if (clockFlags & PASS_SECONDS) printLevelTime(p.levelSeconds);
  if (markBoardIfAssistSwitched(p)) p.redraw = true;

  if (p.redraw) {
    waitRetrace();
    restMs(delayTime);
    redrawBoard(p, thisCourse);
    p.redraw = false;
  }
  return clockFlags;
}

// The end of a pass: the keys or a slide step, and the panel's counters.
static int moveAndShow(PlayState &p, DirKeys keys) {
  int moveFlags = moveAndArrive(p, thisCourse, keys);
  if (moveFlags & PASS_MOVES) printNrMoves(p.moves);
  // The gates opening counts one key more, which is never shown.
  if (moveFlags & PASS_KEYS) printNrKeys(p.keysTaken < thisCourse.keys ? p.keysTaken : thisCourse.keys);
  return moveFlags;
}

PlayOutcome playLoopPass(PlayState &p, Recording *record) {
  if (quitRequested()) return PLAY_QUIT;
  PassInput in = {rawclock(), NO_KEYS, -1};
  int clockFlags = clockAndRedraw(p, in.reading);

  // A player who leaves the window (another window taken, the desktop switched)
  // finds the game paused, as if Esc had been pressed.
  if (keyHeld(KEY_ESC) || takeFocusLoss()) {
    PlayOutcome outcome = pause(p, in.resumeAt);
    if (outcome != PLAY_ON) return outcome;
  }

  in.keys = {keyHeld(KEY_UP), keyHeld(KEY_LEFT), keyHeld(KEY_RIGHT), keyHeld(KEY_DOWN)};
  int moveFlags = moveAndShow(p, in.keys);
  if (record) recordPass(*record, in, p, thisCourse);
  if (moveFlags & PASS_FINISHED) return PLAY_FINISHED;

  // Nothing to draw and nothing under way: nothing changes until a key goes down or
  // up, or the clock or the spinpipes are due.
  if (clockFlags == 0 && moveFlags == 0 && !p.moving && !p.redraw) idleUntil(steadyNsAtTick(nextTickOfNote(p, rawclock())));
  return PLAY_ON;
}

PlayOutcome playLoop(PlayState &p, Recording *record) {
  KeysFor play(KEYS_IN_PLAY);
  // Only leaving the window during play pauses it.
  forgetFocusLoss();
  PlayOutcome outcome;
  do outcome = playLoopPass(p, record);
  while (outcome == PLAY_ON);
  return outcome;
}

// Waits until the steady clock reaches `ns`; false when Esc or a quit stops the wait.
static bool watchUntil(long long ns) {
  for (;;) {
    if (keyHeld(KEY_ESC) || quitRequested()) return false;
    long long now = steadyNs();
    if (now >= ns) return true;
    idleUntil(ns);
    // Where no keyboard is watched (the tests), that wait looks for a few milliseconds
    // without moving the clock on: a sleep moves it.
    if (steadyNs() == now) sleepUntilNs(std::min(ns, now + 10000000LL));
  }
}

PlayOutcome watchLoopPass(PlayState &p, Watch &w) {
  PassInput in;
  if (nextPass(w.cursor, p, in) != 1) return PLAY_QUIT;
  // The first pass starts the watch's clock; each reading then comes at its moment
  // after it, as the ticks went by in play.
  if (w.originNs < 0) {
    w.originNs = steadyNs();
    w.originTick = in.reading;
  }
  long ahead = ((in.reading - w.originTick) % TICKS_IN_A_DAY + TICKS_IN_A_DAY) % TICKS_IN_A_DAY;
  if (!watchUntil(w.originNs + (long long)(ahead * 1e9 / TICKS_PER_SECOND))) return PLAY_QUIT;
  clockAndRedraw(p, in.reading);
  if (in.resumeAt >= 0) {
    // The pause is no part of the run: play goes on at once.
    resumeClock(p, in.resumeAt);
    w.originNs = steadyNs();
    w.originTick = in.resumeAt;
  }
  return moveAndShow(p, in.keys) & PASS_FINISHED ? PLAY_FINISHED : PLAY_ON;
}

PlayOutcome watchLoop(PlayState &p, Watch &w) {
  PlayOutcome outcome;
  do outcome = watchLoopPass(p, w);
  while (outcome == PLAY_ON);
  forgetFocusLoss();
  return outcome;
}
