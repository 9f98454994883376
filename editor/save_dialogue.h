// Saving the editor's level as a level file, with the questions on the message line.
#pragma once

#include <string>

#include "play/rules/course.h"

// Asks for a file name and writes the level as that name plus ".bru" in the current
// folder, asking first before it replaces a file that is there. A level without a
// title is refused. `course` is a copy: it shares the caller's title and frees
// nothing. Draws over the board with the text background 11.
//
// Returns 1 when the whole file was written, and then puts its name (with ".bru") in
// `fileName` when one is given; 0 when nothing was written: no title, Esc at the
// name, the overwrite refused, or a file that could not be written (said on the
// screen until a key; a file that was there before is left whole).
short save2File(CourseClass course, std::string *fileName = nullptr);
