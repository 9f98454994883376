// The banner that closes a finished level.
#pragma once

#include "platform/waits.h"

// " You made it! " over the middle of the board, in the text background that play
// has set, until a key is pressed (at most `limitNs`, as waitKey()); returns that key.
// The text stays on the screen.
Keystroke endOfLevel(long long limitNs = NO_TIME_LIMIT);
