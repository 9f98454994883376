// The play loop on the screen: the rules' passes with their drawing, the status
// panel's counters and the pause screen. Each pass takes its inputs from a source, the
// player's keys or a run's tokens; everything after that is the same. The loop tells
// its caller how the try ended; what follows is the caller's.
#pragma once

#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

enum PlayOutcome {
  PLAY_ON,        // the attempt goes on
  PLAY_FINISHED,  // the level is finished; its shown seconds are in levelSeconds
  PLAY_RESTART,   // the player chose "Restart level"
  PLAY_QUIT       // the player chose "Quit playing", Esc stopped a watched run, the
                  // run's tokens ended first, or the game is asked to end
};

// The screen of a fresh try at `board.level`, up to the title banner: the play state
// reset, then under the washed-out palette the frame, the whole board, and the panel's
// clock, keys and moves at 0. The text background is colour 11 afterwards.
void drawPlayScreen(Board &board);

// A run's tokens played on the screen: each pass comes at the moment its tick reading
// came in play, after the first (a pause in the run is skipped).
struct Watch {
  ReplayCursor cursor;      // started on the tokens and the play state (startReplay)
  long long originNs = -1;  // the steady moment of originTick; -1 before the first pass
  long originTick = 0;
};

// Where the passes take their inputs: the player's keys (the clock read as the pass
// comes, the pause screen while Esc is held, the direction keys held), each pass
// recorded in `record` when it is set; or, with `watch`, a run's tokens at their pace,
// which Esc held stops.
struct Practice;
struct PassSource {
  Watch *watch = nullptr;
  Recording *record = nullptr;
  // Practice (play/practice_play.h): the player's keys and the recording, with undo,
  // redo and the hint after each pass, and the search run instead of the idle wait.
  Practice *practice = nullptr;
};

// One pass over the board: its inputs from `source`, the clock and the spinpipes, a
// redraw on the next retrace when something changed, then the direction keys or one
// slide step, and the panel's counters. A pass of the player's that changes nothing
// ends in a wait until something may (a key, the clock's next second, the spinpipes'
// beat).
PlayOutcome playLoopPass(Board &board, PassSource &source);

// Runs passes while the try goes on; returns how it ended.
PlayOutcome playLoop(Board &board, PassSource &source);
