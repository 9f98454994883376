// The banner with the level's title that opens every attempt.
#pragma once

#include "platform/keys.h"

// Shows thisCourse.title over the middle of the board on the washed-out screen and
// releases the title; waits for a key (or calls `wait`), fades from the washed-out
// palette to the game palette and puts back what the banner covered. Leaves the text
// background at colour 11.
void printLevelTitle(int (*wait)() = waitKey);
