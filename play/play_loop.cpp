#include "play/play_loop.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/pause_screen.h"
#include "shell/course_sequence.h"

// The pause screen over a washed-out board; paused time is not counted.
static void pause(PlayState &p) {
  set_pallete(lightPal);
  short choice = pauseScreen();
  if (choice == PAUSE_RESTART) {
    restartLevel();
    clear_to_color(screen, COLOUR_BACKGROUND);
  } else if (choice == PAUSE_QUIT) {
    quitPlaying();
    clear_to_color(screen, COLOUR_BACKGROUND);
  }
  set_pallete(basePal);
  resumeClock(p, rawclock());
}

void playLoopPass(PlayState &p) {
  int clockFlags = clockAndSpin(p, thisCourse, rawclock());
  if (clockFlags & PASS_SECONDS) printLevelTime(p.levelSeconds);

  if (p.redraw) {
    waitRetrace();
    if (delayTime > 0) rest(delayTime);
    redrawBoard(p, thisCourse);
    p.redraw = false;
  }

  if (key[KEY_ESC]) {
    pause(p);
    if (!playing) return;
  }

  DirKeys keys = {key[KEY_UP] != 0, key[KEY_LEFT] != 0, key[KEY_RIGHT] != 0, key[KEY_DOWN] != 0};
  int moveFlags = moveAndArrive(p, thisCourse, keys);
  if (moveFlags & PASS_MOVES) printNrMoves(p.moves);
  // The gates opening counts one key more, which is never shown.
  if (moveFlags & PASS_KEYS) printNrKeys(p.keysTaken < thisCourse.keys ? p.keysTaken : thisCourse.keys);
  if (moveFlags & PASS_FINISHED) {
    finishLevel(p.levelSeconds);
    fadeFrom(basePal, lightPal, 4);
    endOfLevel();
    return;
  }

  // Nothing to draw and nothing under way: give the processor back for a moment
  // instead of polling the keys flat out.
  if (clockFlags == 0 && moveFlags == 0 && !p.moving && !p.redraw) idleRest();
}

void playLoop(PlayState &p) {
  while (playing) playLoopPass(p);
}
