// The play loop on the screen: the rules' passes with their drawing, the status
// panel's counters, the pause screen and the end of the level around them.
#pragma once

#include "play/rules.h"

// One pass over thisCourse: clock and spinpipes, a redraw on the next retrace when
// something changed, the pause screen while Esc is held, then the direction keys or
// one slide step. Restarting, quitting or finishing clear `playing`.
void playLoopPass(PlayState &p);

// Runs passes while the attempt goes on.
void playLoop(PlayState &p);
