// A course of the player's own, a course file and the level files it names, as the
// course sequence plays it: the levels are read once when it starts, so a restart
// or the next level never finds a file gone.
#pragma once
#include <string>

#include "play/rules/course.h"

// Reads the course file `fileName` and every level it names. Returns true when each
// can be played; otherwise false with the one line that tells the player why in
// `problem`: "Couldn't open file." when the course file cannot be read, "Couldn't open
// level NAME.bru." for a level file that is missing or not a level, "Not a course: "
// and the reason for a file that is no course.
bool openOwnCourse(const char *fileName, std::string &problem);

// Reads level `index` of the open course into `level` (its title replaced) with the
// fewest moves stored for it in the course file as its bestMoves, 0 where none are
// stored (the attempt then has the check work them out). Returns 0; -1 past the last
// level, changing nothing.
int loadOwnCourseLevel(CourseClass &level, short index);

// The file of level `index` of the open course, as the course names it: "NAME.bru".
std::string ownCourseLevelFile(short index);

// The open course's number of levels and title.
short ownCourseLevels();
const std::string &ownCourseTitle();

// Lets the open course go.
void closeOwnCourse();
