// The play loop on the screen: the rules' passes with their drawing, the status
// panel's counters and the pause screen. It tells its caller how the attempt ended;
// what follows is the caller's.
#pragma once

#include "play/rules.h"

enum PlayOutcome {
  PLAY_ON,        // the attempt goes on
  PLAY_FINISHED,  // the level is finished; its shown seconds are in levelSeconds
  PLAY_RESTART,   // the player chose "Restart level"
  PLAY_QUIT       // the player chose "Quit playing", or the game is asked to end
};

// The screen of a fresh attempt at thisCourse, up to the title banner: the play state
// reset, then under the washed-out palette the frame, the whole board, and the
// panel's clock, keys and moves at 0. The text background is colour 11 afterwards.
void drawPlayScreen(PlayState &p);

// One pass over thisCourse: clock and spinpipes, a redraw on the next retrace when
// something changed, the pause screen while Esc is held, then the direction keys or
// one slide step.
PlayOutcome playLoopPass(PlayState &p);

// Runs passes while the attempt goes on; returns how it ended.
PlayOutcome playLoop(PlayState &p);
