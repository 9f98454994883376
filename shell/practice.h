// Practice from the title menu: the list of every level that can be practised, each
// chosen level played as practice (play/practice_play.h), and the list again, until
// Esc leaves it. Nothing of it writes a file.
#pragma once
#include <string>
#include <vector>

#include "play/rules/level_check.h"
#include "screens/practice_list.h"
#include "screens/rules/played_course.h"

// A level that can be practised: what loads it, the line the panel shows for it, and
// its row in the list.
struct PracticeLevel {
  CourseEntry entry;
  std::string panelLine;
  PracticeRow row;
};

// Every level that can be practised, in the list's order: the built-in course's as far
// as the player has reached (level 1, and level k + 1 once level k was finished: its
// best run is kept and holds), then every level of each course that came with the game
// and of each course in the current folder, then the level files of the current folder.
// Each row shows the best run kept of its level, where one is kept and holds.
std::vector<PracticeLevel> practiceLevels();

// The fewest moves of the levels whose files store none, worked out one level after
// another by the level check, a stretch at a time (check_run.h).
struct FewestMovesWork {
  size_t next = 0;  // the level looked at
  LevelCheck check;
  bool checking = false;
};

// One stretch of that work on `levels`: a level's fewest moves, once found, go into its
// entry (so that its attempt shows them at once) and its row. Returns true while more
// levels are to be checked.
bool workOnFewestMoves(std::vector<PracticeLevel> &levels, FewestMovesWork &work);

// The list and practice, until Esc leaves the list or a quit is requested; the fewest
// moves of own levels are worked out while the list waits.
void practice();
