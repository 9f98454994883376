/*
 * Copies one level's title, best moves and map from the course tables into the shared thisCourse.
 */
#include "play/levels.h"

#include "play/course.h"
#include "play/course_data.h"

void setTitle(const char *text) { replaceTitle(thisCourse, text); }

int loadCourse(short level) {
  if (level >= NUM_LEVELS) return -1;
  setTitle(COURSE_TITLES[level]);
  thisCourse.bestMoves = COURSE_BEST_MOVES[level];
  settleMap(COURSE_MAPS[level], thisCourse);
  return 0;
}
