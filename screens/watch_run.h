// Watching a kept run: its levels played one after the other on the game's own
// screens, at the pace they were played.
#pragma once
#include <string>

#include "play/rules/run_file.h"

// Plays `run` (own level files looked for in `folder`, empty for the current one):
// each level's title banner, its play on the board and the panel, and the level-end
// banner; the panel says whose run it is, its time and the speed, which Right and Left
// double and halve (x1 to x8) and Space pauses. Esc or a quit request stops it. Returns the number of levels watched to
// their end. The screen and the palette are left as the last level left them.
int watchRun(const RunFile &run, const std::string &folder);
