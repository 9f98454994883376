// The banner that closes a finished level.
#pragma once

#include <string>

#include "platform/waits.h"

// " You made it! " over the middle of the board, in the text background that play
// has set, until a key is pressed (at most `limitNs`, as waitKey()); returns that key.
// The text stays on the screen.
Keystroke endOfLevel(long long limitNs = NO_TIME_LIMIT);

// Under the banner, in the same colour and background: the course's time against the
// run kept at this level's end ("-0:03.2"), and " Faster than your best " for a level
// played faster than its best run kept. Empty and false draw nothing.
void printSplit(const std::string &split, bool faster);
