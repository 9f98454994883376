// The banner with the level's title that opens every attempt.
#pragma once

struct LevelCheck;

// Shows thisCourse.title over the middle of the board on the washed-out screen and
// releases the title; waits for a key, fades from the washed-out palette to the game
// palette and puts back what the banner covered. Leaves the text background at
// colour 11.
// With `fewestMoves`, a check of the level under way, the banner works on it while it
// waits: once the check finds the fewest moves, they go into thisCourse.bestMoves and
// onto the panel ("out of N necessary"). A key ends the wait all the same; the check
// is left as far as it got.
void printLevelTitle(LevelCheck *fewestMoves = nullptr);
