// The play loop on the screen: the rules' passes with their drawing, the status
// panel's counters and the pause screen. Each pass takes its inputs from a source, the
// player's keys or a run's tokens; everything after that is the same. The loop tells
// its caller how the try ended; what follows is the caller's.
#pragma once
#include <cstdint>
#include <string>

#include "play/rules/ghost.h"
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

const int WATCH_SPEED_MAX = 8;

// What the player watching a run chooses, kept from level to level of the run: Right
// plays it faster (x2, x4, x8), Left slower again, Space pauses and goes on. What the
// panel says of the run: its player (empty for none) and its time.
struct WatchControls {
  int speed = 1;
  bool paused = false;
  bool down[3] = {};  // Left, Right and Space at the last look: a key acts as it goes down
  std::string player;
  int32_t total = 0;
};

// A run's tokens played on the screen: each pass comes at the moment its tick reading
// came in play, after the first, sooner at a higher speed. A pause in the run, and the
// time before its first move, are skipped.
struct Watch {
  ReplayCursor cursor;      // started on the tokens and the play state (startReplay)
  long long originNs = -1;  // the steady moment of originTick; -1 before the first pass
  long originTick = 0;
  long shownTick = 0;       // the reading of the pass last come
  WatchControls *controls = nullptr;  // null: at its pace, Esc the only key
};

// Where the passes take their inputs: the player's keys (the clock read as the pass
// comes, the pause screen while Esc is held, the direction keys held), each pass
// recorded in `record` when it is set; or, with `watch`, a run's tokens at their pace,
// which Esc held stops.
struct Practice;
struct PassSource {
  Watch *watch = nullptr;
  Recording *record = nullptr;
  // The best run kept, played beside the player's passes: drawn faint while the ghost's
  // switch is on; it never changes play.
  Ghost *ghost = nullptr;
  bool ghostDrawnLast = false;  // whether the last pass drew it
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
