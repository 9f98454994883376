// The player's own courses and levels as the course sequence plays them: a course
// file and the level files it names, or one level file, a course of one. Each is read
// whole into a Course when play starts, so a restart or the next level never finds a
// file gone.
#pragma once
#include <string>
#include <vector>

#include "screens/rules/played_course.h"

// Reads the course file `fileName` and every level it names into `course`: its title,
// its levels with the fewest moves the file stores (the check works out the others),
// its best times in the current folder (courseHiscoreFile()). Returns true when each
// level can be played; otherwise false with the one line that tells the player why in
// `problem`: "Couldn't open file." when the course file cannot be read, "Couldn't open
// level NAME.bru." for a level file that is missing or not a level, "Not a course: "
// and the reason for a file that is no course.
bool openOwnCourse(const char *fileName, Course &course, std::string &problem);

// An own file's name as the game shows it: a file that came with the game without its
// folder.
const char *shownFileName(const char *fileName);

// Reads the level file `fileName` into `course` as a course of one: its file's name
// (without a folder) on the panel, its fewest moves worked out by the check, no best
// times and no ending. False, with "Couldn't open file." in `problem`, when it cannot
// be read as a level.
bool openOwnLevel(const char *fileName, Course &course, std::string &problem);

// The courses whose best times the player has: the built-in course first, then each
// course with a NAME.brc.hi in the current folder, in the order of their names, its
// course file found in the current folder, else among the courses in `shipped` (a
// course whose file cannot be opened now is left out).
std::vector<Course> playedCourses(const std::string &shipped);
