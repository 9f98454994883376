// The banner that closes a finished level.
#pragma once

#include "platform/waits.h"

// " You made it! " over the middle of the board, in the text background that play
// has set, until a key is pressed (or `wait` returns). The text stays on the screen.
void endOfLevel(int (*wait)() = waitKey);
