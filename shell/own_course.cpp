#include "shell/own_course.h"

#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "play/rules/course.h"

namespace {
CourseFile ownCourse;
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
  return true;
}

int loadOwnCourseLevel(CourseClass &level, short index) {
  if (index < 0 || (size_t)index >= ownCourse.levels.size()) return -1;
  const CourseLevel &own = ownCourse.levels[index];
  levelFromBytes(level, (const unsigned char *)own.bytes.data(), own.bytes.size());
  level.bestMoves = own.fewestMoves;
  return 0;
}

std::string ownCourseLevelFile(short index) { return ownCourse.levels[index].name + LEVEL_FILE_EXTENSION; }

short ownCourseLevels() { return (short)ownCourse.levels.size(); }

const std::string &ownCourseTitle() { return ownCourse.title; }

void closeOwnCourse() { ownCourse = CourseFile(); }
