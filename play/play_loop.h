// The play loop on the screen: the rules' passes with their drawing, the status
// panel's counters and the pause screen. It tells its caller how the attempt ended;
// what follows is the caller's.
#pragma once

#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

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
// one slide step. With `record`, the pass is recorded there.
PlayOutcome playLoopPass(PlayState &p, Recording *record = nullptr);

// Runs passes while the attempt goes on; returns how it ended.
PlayOutcome playLoop(PlayState &p, Recording *record = nullptr);

// A recording played on the screen: the passes its tokens give, each at the moment
// its tick reading came in play (a pause in it is skipped).
struct Watch {
  ReplayCursor cursor;      // started on the tokens and the play state (startReplay)
  long long originNs = -1;  // the steady moment of originTick; -1 before the first pass
  long originTick = 0;
};

// One pass of a watched recording, drawn as play draws it. PLAY_ON, PLAY_FINISHED, or
// PLAY_QUIT when Esc is held, a quit is requested or the tokens end first.
PlayOutcome watchLoopPass(PlayState &p, Watch &w);
PlayOutcome watchLoop(PlayState &p, Watch &w);
