// V in the editor, and the answer after a save: whether the level on the board can be
// finished and in how many moves, worked out in stretches while the editor shows that
// it is working, the display stays alive and Esc is watched for.
#pragma once
#include <string>

#include "play/rules/course.h"

// Checks `level` (its keys are counted afresh), showing on the message line how many
// places have been looked at while it works. Returns true with the answer in `answer`
// ("Fewest moves: N", "Cannot be finished: ..." or "Not decided in time"); false when
// Esc stopped it or the game is asked to quit. Other keys meanwhile are dropped; keys
// typed during the last stretch are in the keystroke buffer when it returns, where the
// next wait for a key (waitKey) drops them. The message line is put back as it was
// before the answer comes.
bool checkLevel(const CourseClass &level, std::string &answer);
