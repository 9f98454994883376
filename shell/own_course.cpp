/*
 * Builds a Course from the player's files, with the bytes of its levels held in memory. Both open
 * functions fill `course` only after every read has succeeded, so a failure leaves the caller's
 * course as it was and sets only `problem`. A slash in the file name decides two things: where the
 * levels lie and whether best runs are kept. playedCourses() works backwards, from the best times
 * files to the courses they belong to.
 */
#include "shell/own_course.h"

#include <cstring>

#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "play/rules/course.h"
#include "play/rules/level_check.h"

// An own file's best runs are kept beside the game's files when it lies in the current
// folder; one that came with the game keeps none there.
static bool inThisFolder(const char *fileName) { return !strchr(fileName, '/'); }

const char *shownFileName(const char *fileName) {
  const char *slash = strrchr(fileName, '/');
  return slash ? slash + 1 : fileName;
}

bool openOwnCourse(const char *fileName, Course &course, std::string &problem) {
  CourseFile file;
  std::string error;
  int read = readCourseFile(fileName, file, error);
  if (read != COURSE_FILE_READ) {
    problem = read == COURSE_FILE_NOT_A_COURSE ? "Not a course: " + error + "." : "Couldn't open file.";
    return false;
  }
  // A result of 0 or more is the index of the level that failed, so 0 is a failure too.
  int failed = readCourseLevels(fileName, file);
  if (failed >= 0) {
    problem = "Couldn't open level " + file.levels[failed].name + LEVEL_FILE_EXTENSION + ".";
    return false;
  }
  course = Course();
  course.title = file.title;
  for (const CourseLevel &own : file.levels) {
    CourseEntry entry;
    entry.file = own.name + LEVEL_FILE_EXTENSION;
    entry.bytes = own.bytes;
    entry.fewestMoves = own.fewestMoves > 0 ? own.fewestMoves : FEWEST_MOVES_CHECKED;
    course.levels.push_back(entry);
  }
  course.hiscoreFile = courseHiscoreFile(fileName);
  // The run behind each row names the course by its file; its levels lie beside it.
  course.runCourse = shownFileName(fileName);
  const char *slash = strrchr(fileName, '/');
  // The root keeps its slash: /a.brc gives the folder /, while dir/a.brc gives dir.
  if (slash) course.levelsFolder.assign(fileName, slash == fileName ? 1 : slash - fileName);
  course.keepsRuns = inThisFolder(fileName);
  return true;
}

bool openOwnLevel(const char *fileName, Course &course, std::string &problem) {
  // This level is built only to prove that the bytes make one; the course keeps the bytes.
  CourseEntry entry;
  CourseClass level;
  bool read = readLevelFileBytes(fileName, entry.bytes) &&
              levelFromBytes(level, (const unsigned char *)entry.bytes.data(), entry.bytes.size());
  releaseTitle(level);
  if (!read) {
    problem = "Couldn't open file.";
    return false;
  }
  entry.file = fileName;
  entry.fewestMoves = FEWEST_MOVES_CHECKED;
  course = Course();
  course.levels.push_back(entry);
  course.panelLine = shownFileName(fileName);
  course.keepsRuns = inThisFolder(fileName);
  return true;
}

std::vector<Course> playedCourses(const std::string &shipped) {
  std::vector<Course> courses = {builtInCourse()};
  std::vector<std::string> stems;
  addFileStems(".", (std::string(COURSE_FILE_EXTENSION) + COURSE_HISCORE_SUFFIX).c_str(), stems);
  for (const std::string &stem : stems) {
    std::string file = stem + COURSE_FILE_EXTENSION;
    // A course in the current folder goes before a shipped one of the same name.
    if (!levelFileExists(file.c_str()) && !shipped.empty()) file = shipped + "/" + file;
    Course course;
    std::string problem;
    if (openOwnCourse(file.c_str(), course, problem)) courses.push_back(course);
  }
  return courses;
}
