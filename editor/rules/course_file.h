// Course files: a designer's levels played one after another as a course, with a
// clock over the whole and best times of its own. A course file NAME.brc is plain
// text beside the level files it names:
//
//   Three in a row          the course's title: the first line that is not blank
//   # a comment             and not a comment
//   first                   a level file, named as the prompt takes it (first.bru)
//   second 14               ... and its fewest moves, when the designer has proven them
//
// Blank lines and lines starting with # (after blanks, if any) are skipped; a course
// holds 1 to 99 levels.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

const char COURSE_FILE_EXTENSION[] = ".brc";
const int COURSE_LEVELS_MAX = 99;
// As long as a level title the editor takes.
const int COURSE_TITLE_MAX = 56;
// Fewest moves stored after a level's name: 1 to this.
const int COURSE_MOVES_MAX = 9999;
// A course file is read up to this size; a larger file is no course file.
const size_t COURSE_FILE_MAX_BYTES = 64 * 1024;
// The best times of a course are kept in the current folder, in a file named after
// the course file with this added: forest.brc keeps them in forest.brc.hi.
const char COURSE_HISCORE_SUFFIX[] = ".hi";

struct CourseLevel {
  std::string name;       // the level file's name without ".bru"
  short fewestMoves = 0;  // as stored after the name; 0 when none is
  std::string bytes;      // the level file's bytes, once read (readCourseLevels)
};

struct CourseFile {
  std::string title;
  std::vector<CourseLevel> levels;
};

// Reads a course from the bytes of its file. Returns false, with `course` emptied and
// `error` saying in a few words what and on which line ("line 4: ..."), for bytes that
// are not text (control characters; bytes above 127 anywhere but in a comment), no
// title, a title longer than 56 characters, a line that is not a level name with or
// without its fewest moves, more than 99 levels or none.
bool courseFromBytes(const char *bytes, size_t size, CourseFile &course, std::string &error);

// The same from the file `fileName`. Returns COURSE_FILE_READ; COURSE_FILE_UNREADABLE
// for a file that cannot be opened or read, a folder, a named pipe or anything but a
// plain file (platform/rules/file_read), with the reason in `error`;
// COURSE_FILE_NOT_A_COURSE for one that courseFromBytes refuses or that is larger
// than COURSE_FILE_MAX_BYTES.
enum { COURSE_FILE_READ = 0, COURSE_FILE_UNREADABLE = 1, COURSE_FILE_NOT_A_COURSE = 2 };
int readCourseFile(const char *fileName, CourseFile &course, std::string &error);

// The file of level `levelName` of the course in `courseFileName`: in the course
// file's folder, with ".bru" added.
std::string courseLevelFile(const std::string &courseFileName, const std::string &levelName);

// Reads the file of every level of the course into its `bytes`. Returns -1 when each
// is a level the game can play; otherwise the index of the first level whose file is
// missing, cannot be read or is not a level file.
int readCourseLevels(const std::string &courseFileName, CourseFile &course);

// The name of the file in the current folder that keeps the best times of the
// course in `courseFileName`: its last part with COURSE_HISCORE_SUFFIX added.
std::string courseHiscoreFile(const std::string &courseFileName);

