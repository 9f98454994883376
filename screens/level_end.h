// The banner that closes a finished level.
#pragma once

// " You made it! " over the middle of the board, in the text background that play
// has set, until a key is pressed. The text stays on the screen.
void endOfLevel();
