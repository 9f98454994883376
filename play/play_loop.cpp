#include "play/play_loop.h"

#include <algorithm>
#include <climits>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/ghost_switch.h"
#include "platform/key_roles.h"
#include "platform/keyboard.h"
#include "platform/rules/ticks.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "play/practice_play.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/pause_screen.h"

void drawPlayScreen(Board &b) {
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(lightPal);
  resetPlay(b.play, b.level);
  drawFrame();
  waitRetrace();
  drawBoard(b.play, b.level);
  b.play.redraw = false;
  text_mode(COLOUR_BACKGROUND);
  printLevelTime(0);
  printNrKeys(0, b.level.keys);
  printNrMoves(0);
}

// The watcher's keys, each acting as it goes down: Left and Right change the speed,
// Space pauses or goes on; the panel shows what they chose. Returns the key that acted,
// KEY_ESC for Esc held or a quit, 0 for none.
static int watchKeys(WatchControls &c) {
  if (keyHeld(KEY_ESC) || quitRequested()) return KEY_ESC;
  const int keys[3] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE};
  for (int i = 0; i < 3; i++) {
    bool held = keyHeld(keys[i]), pressed = held && !c.down[i];
    c.down[i] = held;
    if (!pressed) continue;
    if (keys[i] == KEY_LEFT && c.speed > 1) c.speed /= 2;
    if (keys[i] == KEY_RIGHT && c.speed < WATCH_SPEED_MAX) c.speed *= 2;
    if (keys[i] == KEY_SPACE) c.paused = !c.paused;
    printWatchSpeed(c.speed, c.paused);
    return keys[i];
  }
  return 0;
}

// Waits for the moment of the watched pass at `reading`: its ticks after the origin's
// at the chosen speed, never while paused. A change of speed or pause goes on from the
// pass last shown. False when Esc or a quit stops the watch.
static bool watchUntil(Watch &w, long reading) {
  WatchControls atPace;
  WatchControls &c = w.controls ? *w.controls : atPace;
  for (;;) {
    long ahead = ((reading - w.originTick) % TICKS_IN_A_DAY + TICKS_IN_A_DAY) % TICKS_IN_A_DAY;
    long long moment = c.paused ? LLONG_MAX : w.originNs + (long long)(ahead * 1e9 / TICKS_PER_SECOND / c.speed);
    int acted = 0;
    if (waitUnless(moment, [&] {
          acted = w.controls ? watchKeys(c) : keyHeld(KEY_ESC) || quitRequested() ? KEY_ESC : 0;
          return acted != 0;
        }))
      return true;
    if (acted == KEY_ESC) return false;
    w.originNs = steadyNs();
    w.originTick = w.shownTick;
  }
}

// The start of a pass: its tick reading. The player's pass comes at once and reads the
// clock; a run's pass comes at the moment its reading came in play, after the first.
// False when no pass is to come: a quit, Esc while a run is watched, or its tokens at
// their end.
static bool passComes(PassSource &s, const Board &b, PassInput &in) {
  if (!s.watch) {
    if (quitRequested()) return false;
    in = {rawclock(), NO_KEYS, -1};
    return true;
  }
  Watch &w = *s.watch;
  if (nextPass(w.cursor, b.play, in) != 1) return false;
  // Nothing is watched of the time before the first move: its passes come at once.
  if (w.originNs < 0 || !b.play.clockRunning) {
    w.originNs = steadyNs();
    w.originTick = in.reading;
  }
  bool came = watchUntil(w, in.reading);
  w.shownTick = in.reading;
  return came;
}

// The ghost's hero as the board shows it: null while the switch is off.
static const PlayState *ghostDrawn(const PassSource &s) {
  return s.ghost && ghostOn() && ghostShown(*s.ghost) ? &s.ghost->board.play : nullptr;
}

// The ghost's passes due by the player's clock. Where its hero moved while drawn, or
// the switch put it on or took it off the board, its cells before and after are
// painted again at the next redraw; with the switch off nothing of it is drawn.
static void stepGhostOf(Board &b, PassSource &s) {
  if (!s.ghost) return;
  PlayState was = s.ghost->board.play;
  bool drawnBefore = s.ghostDrawnLast;
  bool moved = stepGhost(*s.ghost, b.play);
  s.ghostDrawnLast = ghostDrawn(s) != nullptr;
  if (!moved && s.ghostDrawnLast == drawnBefore) return;
  if (!s.ghostDrawnLast && !drawnBefore) return;
  if (drawnBefore) markGhostCells(b.play, was);
  if (s.ghostDrawnLast) markGhostCells(b.play, s.ghost->board.play);
  b.play.redraw = true;
}

// The clock and the spinpipes at the pass's reading, then the redraw of what changed on
// the next retrace, the ghost drawn where it is given. Returns the clock's PASS_ flags.
// A run watched faster than it was played draws every pass without waiting for the
// display's beat, which would hold it to its pace: the picture is the same.
static int clockAndRedraw(Board &b, long reading, bool paced, const PlayState *ghost) {
  int clockFlags = clockAndSpin(b.play, b.level, reading);
  if (clockFlags & PASS_SECONDS) printLevelTime(b.play.levelSeconds);
  if (markBoardIfAssistSwitched(b.play)) b.play.redraw = true;

  if (b.play.redraw) {
    if (paced) {
      waitRetrace();
      restMs(delayTime);
    }
    redrawBoard(b.play, b.level, ghost);
    b.play.redraw = false;
  }
  return clockFlags;
}

// The pause screen over a washed-out board; paused time is not counted. `resumedAt`
// is the tick reading the clock resumes from.
static PlayOutcome pause(long &resumedAt) {
  set_pallete(lightPal);
  short choice = pauseScreen();
  PlayOutcome outcome = choice == PAUSE_RESTART ? PLAY_RESTART : choice == PAUSE_QUIT ? PLAY_QUIT : PLAY_ON;
  if (outcome != PLAY_ON) clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
  resumedAt = rawclock();
  return outcome;
}

// The rest of the pass's inputs, after its redraw: the player's pause and direction
// keys. A run's came with its reading; a pause in it is no part of the run, so its
// play goes on at once.
static PlayOutcome keysOfPass(PassSource &s, PassInput &in) {
  if (s.watch) {
    if (in.resumeAt >= 0) {
      s.watch->originNs = steadyNs();
      s.watch->originTick = in.resumeAt;
    }
    return PLAY_ON;
  }
  // A player who leaves the window (another window taken, the desktop switched)
  // finds the game paused, as if Esc had been pressed.
  if (keyHeld(KEY_ESC) || takeFocusLoss()) {
    PlayOutcome outcome = pause(in.resumeAt);
    if (outcome != PLAY_ON) return outcome;
  }
  in.keys = {keyHeld(KEY_UP), keyHeld(KEY_LEFT), keyHeld(KEY_RIGHT), keyHeld(KEY_DOWN)};
  return PLAY_ON;
}

// The end of a pass: the keys or a slide step, and the panel's counters.
static int moveAndShow(Board &b, DirKeys keys) {
  int moveFlags = moveAndArrive(b.play, b.level, keys);
  if (moveFlags & PASS_MOVES) printNrMoves(b.play.moves);
  // The gates opening counts one key more, which is never shown.
  if (moveFlags & PASS_KEYS) printNrKeys(b.play.keysTaken < b.level.keys ? b.play.keysTaken : b.level.keys, b.level.keys);
  return moveFlags;
}

PlayOutcome playLoopPass(Board &b, PassSource &s) {
  PassInput in;
  if (!passComes(s, b, in)) return PLAY_QUIT;
  bool paced = !s.watch || !s.watch->controls || s.watch->controls->speed == 1;
  int clockFlags = clockAndRedraw(b, in.reading, paced, ghostDrawn(s));
  PlayOutcome outcome = keysOfPass(s, in);
  if (outcome != PLAY_ON) return outcome;
  if (in.resumeAt >= 0) resumeClock(b.play, in.resumeAt);
  int moveFlags = moveAndShow(b, in.keys);
  if (s.record) recordPass(*s.record, in, b.play, b.level);
  if (moveFlags & PASS_FINISHED) return PLAY_FINISHED;
  if (s.practice) practicePass(*s.practice, b, *s.record, moveFlags, in.reading);
  stepGhostOf(b, s);

  // Nothing to draw and nothing under way: nothing changes until a key goes down or
  // up, or the clock or the spinpipes are due; a ghost on the board is looked at every
  // beat of the display. (A run's next pass waits for its own moment.)
  if (!s.watch && clockFlags == 0 && moveFlags == 0 && !b.play.moving && !b.play.redraw &&
      !(s.practice && practiceWork(*s.practice, b))) {
    long long until = steadyNsAtTick(nextTickOfNote(b.play, rawclock()));
    if (ghostDrawn(s)) until = std::min(until, steadyNs() + 1000000000LL / PASSES_PER_SECOND);
    idleUntil(until);
  }
  return PLAY_ON;
}

PlayOutcome playLoop(Board &b, PassSource &s) {
  // In play the pause keys act as Esc; a watched run is stopped by Esc itself.
  KeysFor keys(s.watch ? KEYS_OF_THE_PLAYER : KEYS_IN_PLAY);
  // Only leaving the window during play pauses it.
  forgetFocusLoss();
  PlayOutcome outcome;
  do outcome = playLoopPass(b, s);
  while (outcome == PLAY_ON);
  return outcome;
}
