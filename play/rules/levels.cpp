/*
 * Fills a course from the built-in tables; the range check comes first, so a refused number leaves
 * title, best moves and map untouched.
 */
#include "play/rules/levels.h"

#include "play/rules/course.h"
#include "play/rules/course_data.h"

void setTitle(const char *text) { replaceTitle(thisCourse, text); }

int loadCourseLevel(CourseClass &course, short level) {
  if (level < 0 || level >= NUM_LEVELS) return -1;
  replaceTitle(course, COURSE_TITLES[level]);
  course.bestMoves = COURSE_BEST_MOVES[level];
  settleMap(COURSE_MAPS[level], course);
  return 0;
}

int loadCourse(short level) { return loadCourseLevel(thisCourse, level); }
