#include <cstring>

#include "play/course.h"

void setTitle(const char *text) {
  thisCourse.title = new char[strlen(text) + 1];
  strcpy(thisCourse.title, text);
}

int loadCourse(short level) {
  if (level >= NUM_LEVELS) return -1;
  return -1;  // the level data comes with the built-in course
}
