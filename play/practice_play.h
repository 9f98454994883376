// Practice on the screen: play as in the course, with the keys of practice (undo, redo
// and the hint: U, R, H and the gamepad's buttons for them), the rests of the try, the
// search from where Brumo stands run between the passes, the hint's arrow over the
// board and practice's lines on the panel. Nothing of it writes a file.
#pragma once

#include "play/rules/practice.h"

// What the panel shows of practice, below the level's own lines (x, y of each line).
const int PRACTICE_LINE_Y = 216;    // "Practice"
const int MOVES_LEFT_Y = 248;       // "N moves left", after the hint key
const int DEAD_END_Y = 280;         // "No way to finish from here" on two lines, and the undo key
const int PRACTICE_KEYS_Y = 408;    // the keys of practice, one a line

// One try at practice; `search` lives along the tries at the level.
struct Practice {
  PracticeSearch *search = nullptr;
  TryRests rests;
  bool hintAsked = false;  // the hint key was pressed at this rest
  int arrowCell = -1;      // the cell the arrow is drawn on, -1 none
  bool arrowWaits = false;  // drawn as a wait first
  int movesLeftShown = -1;
  bool deadEndShown = false;
};

// Practice's lines of the panel that stand through the try: "Practice" and its keys.
void drawPracticePanel();

// The try's start, at its first rest (the board set up, the tick reading `setUp`):
// its rests begin, and the search from there.
void startPractice(Practice &p, PracticeSearch &search, Board &b, const Recording &rec, long setUp);

// After a pass at the tick reading `reading` that moved as `moveFlags` says: a move
// come to rest is noted and searched from; the keys of practice are acted on (undo and
// redo take play up at another rest, the board and the panel drawn afresh); the hint's
// arrow and the panel's lines follow what is known of where Brumo stands.
void practicePass(Practice &p, Board &b, Recording &rec, int moveFlags, long reading);

// What the keystroke `code` does in practice (the game's own key it stands for, as
// practicePass() takes it from the buffer): KEY_U undo, KEY_R redo, KEY_H the hint.
void practiceKey(Practice &p, Board &b, Recording &rec, int code);

// A stretch of the search under way, if there is one (then true): instead of the play
// loop's idle wait, the picture shown and the display handled in between.
bool practiceWork(Practice &p, Board &b);
