// The banner with the level's title that opens every attempt.
#pragma once

#include "platform/waits.h"

struct LevelCheck;

// Shows `title` over the middle of the board on the washed-out screen, waits for a
// key (at most `limitNs`, as waitKey()), fades from the washed-out palette to the game
// palette and puts back what the banner covered. Leaves the text background at colour
// 11. Returns the key that ended the wait (code KEY_QUIT_REQUESTED for none).
// With `fewestMoves`, a check of the level under way, the banner works on it while it
// waits (waitKeyWorking()): once the check finds the fewest moves, they go onto the
// panel ("out of N necessary"). A key ends the wait all the same; the check is left as
// far as it got.
Keystroke printLevelTitle(const char *title, LevelCheck *fewestMoves = nullptr, long long limitNs = NO_TIME_LIMIT);
