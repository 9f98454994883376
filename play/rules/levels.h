// The built-in course as play takes it: one level at a time into thisCourse.
#pragma once

#include "play/rules/course.h"

// Copies built-in level `level` (0 to 10) into thisCourse and returns 0; for a level
// above 10 returns -1 and changes nothing.
int loadCourse(short level);
// The same into `course`, whose title is replaced.
int loadCourseLevel(CourseClass &course, short level);

// Gives thisCourse a fresh copy of `text` as its title, releasing the one before.
void setTitle(const char *text);
