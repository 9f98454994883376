#include "shell/own_course.h"

#include <vector>

#include "editor/level_file.h"
#include "play/course.h"
#include "play/course_file.h"
#include "shell/course_sequence.h"

namespace {
CourseFile ownCourse;
// Each level's fewest moves once known; -1 before its first attempt.
std::vector<short> fewestMoves;
}  // namespace

bool openOwnCourse(const char *fileName, std::string &problem) {
  closeOwnCourse();
  std::string error;
  int read = readCourseFile(fileName, ownCourse, error);
  if (read != COURSE_FILE_READ) {
    problem = read == COURSE_FILE_NOT_A_COURSE ? "Not a course: " + error + "." : "Couldn't open file.";
    return false;
  }
  int failed = readCourseLevels(fileName, ownCourse);
  if (failed >= 0) {
    problem = "Couldn't open level " + ownCourse.levels[failed].name + LEVEL_FILE_EXTENSION + ".";
    closeOwnCourse();
    return false;
  }
  fewestMoves.assign(ownCourse.levels.size(), -1);
  for (size_t i = 0; i < ownCourse.levels.size(); i++)
    if (ownCourse.levels[i].fewestMoves > 0) fewestMoves[i] = ownCourse.levels[i].fewestMoves;
  return true;
}

int loadOwnCourseLevel(short index) {
  if (index < 0 || (size_t)index >= ownCourse.levels.size()) return -1;
  const std::string &bytes = ownCourse.levels[index].bytes;
  levelFromBytes(thisCourse, (const unsigned char *)bytes.data(), bytes.size());
  if (fewestMoves[index] < 0) fewestMoves[index] = fewestMovesOf(thisCourse);
  thisCourse.bestMoves = fewestMoves[index];
  return 0;
}

short ownCourseLevels() { return (short)ownCourse.levels.size(); }

const std::string &ownCourseTitle() { return ownCourse.title; }

void closeOwnCourse() {
  ownCourse = CourseFile();
  fewestMoves.clear();
}
