// Practice from the title menu: the list of every level that can be practised, each
// chosen level played as practice (play/practice_play.h), and the list again, until
// Esc leaves it. Nothing of it writes a file.
#pragma once
#include <string>
#include <vector>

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

// The list and practice, until Esc leaves the list or a quit is requested.
void practice();
