// Taking a new best time into a course's best times, with the player's name.
#pragma once

#include "play/rules/run_file.h"
#include "screens/rules/played_course.h"

struct HiscoreListEntry;

// Puts `newTime` (whole seconds, 0 or more) into `list`, the best times of `course`,
// below every row with the same time or less, but above a row of the same time whose
// kept run took more ticks than `run` (courseRowFor), asks "Enter your name:" at (160, 256) in
// the text background the caller has set, and takes the typed name (1 to 24 printable
// characters; Esc does nothing) for the new row. The caller has seen that the time
// enters the list. A quit request while the name is typed leaves the row with an
// empty name. The list is then written to the course's file at once; where the course
// keeps the runs behind its rows, they move with their rows, and the new row's is
// `run` when it is whole (every level of the course recorded).
void enterHiscore(const Course &course, HiscoreListEntry list[], short newTime, const RunFile &run);
