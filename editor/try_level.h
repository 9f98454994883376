// P in the editor: the level on the board, saved or not, played as the course plays a
// level, without anything of the try reaching the course or the best times.
#pragma once
#include <string>

#include "play/rules/course.h"

// Plays `level` from its start with the real play loop: the title banner (its title, or
// `fileName` when it has none), the clock, the pause screen and the level-end banner.
// "Restart level" tries again; finishing, "Quit playing" or a quit request end the
// try. The screen is left cleared under the game palette for the editor to draw again. `fileName` also stands where a level's number
// would; empty for a level never saved or opened. When the board is that file as it
// was `saved`, a finished try is recorded as a run of that own level and kept as its
// best run when it is that (play/rules/kept_runs.h), as playing the file would keep it.
void tryLevel(const CourseClass &level, const std::string &fileName, bool saved);
