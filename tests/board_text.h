// Small boards drawn as text for the drawing and play tests: the rows from the north
// in the letters of play/level_text.h, where rows and cells left out are empty ground.
#pragma once
#include <string>
#include <vector>

#include "play/rules/course.h"

// Fills map, keys and start of `course` from the picture; the title and best moves
// are left alone. A picture that cannot be read aborts the test run.
void courseFromText(CourseClass &course, const std::vector<std::string> &rows);

// A fresh level record holding the picture, with no title and no best-move count.
CourseClass courseOfText(const std::vector<std::string> &rows);
