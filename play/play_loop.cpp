#include "play/play_loop.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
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

// The pause screen over a washed-out board; paused time is not counted.
static PlayOutcome pause(PlayState &p) {
  set_pallete(lightPal);
  short choice = pauseScreen();
  PlayOutcome outcome = choice == PAUSE_RESTART ? PLAY_RESTART : choice == PAUSE_QUIT ? PLAY_QUIT : PLAY_ON;
  if (outcome != PLAY_ON) clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
  resumeClock(p, rawclock());
  return outcome;
}

PlayOutcome playLoopPass(PlayState &p) {
  if (quitRequested()) return PLAY_QUIT;
  int clockFlags = clockAndSpin(p, thisCourse, rawclock());
  if (clockFlags & PASS_SECONDS) printLevelTime(p.levelSeconds);

  if (p.redraw) {
    waitRetrace();
    restMs(delayTime);
    redrawBoard(p, thisCourse);
    p.redraw = false;
  }

  // A player who leaves the window (another window taken, the desktop switched)
  // finds the game paused, as if Esc had been pressed.
  if (keyHeld(KEY_ESC) || takeFocusLoss()) {
    PlayOutcome outcome = pause(p);
    if (outcome != PLAY_ON) return outcome;
  }

  DirKeys keys = {keyHeld(KEY_UP), keyHeld(KEY_LEFT), keyHeld(KEY_RIGHT), keyHeld(KEY_DOWN)};
  int moveFlags = moveAndArrive(p, thisCourse, keys);
  if (moveFlags & PASS_MOVES) printNrMoves(p.moves);
  // The gates opening counts one key more, which is never shown.
  if (moveFlags & PASS_KEYS) printNrKeys(p.keysTaken < thisCourse.keys ? p.keysTaken : thisCourse.keys);
  if (moveFlags & PASS_FINISHED) return PLAY_FINISHED;

  // Nothing to draw and nothing under way: nothing changes until a key goes down or
  // up, or the clock or the spinpipes are due.
  if (clockFlags == 0 && moveFlags == 0 && !p.moving && !p.redraw) idleUntil(steadyNsAtTick(nextTickOfNote(p, rawclock())));
  return PLAY_ON;
}

PlayOutcome playLoop(PlayState &p) {
  // Only leaving the window during play pauses it.
  forgetFocusLoss();
  PlayOutcome outcome;
  do outcome = playLoopPass(p);
  while (outcome == PLAY_ON);
  return outcome;
}
