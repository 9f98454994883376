// Course files: the title and the levels a designer lists, what is refused and why,
// and the level files found beside the course file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/rules/level_file.h"
#include "editor/rules/course_file.h"
#include "support_files.h"

namespace {

// Feeds course texts to courseFromBytes and checks either the title and levels it returns or its
// reason for refusing. Later tests go through real files in a scratch folder: readCourseFile
// parses the course file, and only then can readCourseLevels fill in the bytes of each listed
// level from the files beside it. The last test checks the paths made from a course file's name.
// Most tests walk a table of cases, with the case's text or description as the trace, so a failure
// names its row.
struct Level {
  const char *name;
  short fewestMoves;
};

// An accepted text and what must come out of it, the levels in the order of their lines. A level
// with no number after its name is expected with fewestMoves 0, which cannot be mistaken for a
// stored count because a written 0 is refused.
struct ReadCase {
  const char *what;
  std::string text;
  std::string title;
  std::vector<Level> levels;
};

TEST(CourseFile, ReadsTheTitleAndTheLevelsAroundCommentsAndBlankLines) {
  const ReadCase cases[] = {
    {"plain", "Three in a row\nfirst\nsecond\nthird\n", "Three in a row",
     {{"first", 0}, {"second", 0}, {"third", 0}}},
    {"no line end at the end", "Title\nonly", "Title", {{"only", 0}}},
    {"comments and blank lines anywhere", "# by Ilka\n\n  Deep woods  \n\n# the easy one\nw1\n\n\t\nw_2\n#w3\n",
     "Deep woods", {{"w1", 0}, {"w_2", 0}}},
    {"CR LF line ends", "Windows\r\nLEVEL_01\r\nlevel02\r\n", "Windows", {{"LEVEL_01", 0}, {"level02", 0}}},
    {"fewest moves after a name", "Counted\nfirst 14\nsecond\t\t9999\nthird 1  \n", "Counted",
     {{"first", 14}, {"second", 9999}, {"third", 1}}},
    {"a comment may hold any bytes", "Title\n# d\xc3\xa9j\xc3\xa0 vu\nx\n", "Title", {{"x", 0}}},
    {"a # inside the title is the title's", "No. #1\nx\n", "No. #1", {{"x", 0}}},
    {"a tab inside the title is a blank", "Deep\twoods\nx\n", "Deep woods", {{"x", 0}}},
    // Found by the fuzzer: an indented comment before the title was read as a title
    // starting with #, which a course file cannot hold.
    {"an indented comment", "  # by Ilka\nTitle\n\t# the first\nx\n", "Title", {{"x", 0}}},
    {"the same level twice", "Twice\na\na\n", "Twice", {{"a", 0}, {"a", 0}}},
    {"a title of 56 characters", std::string(56, 't') + "\nx\n", std::string(56, 't'), {{"x", 0}}},
  };
  for (const ReadCase &c : cases) {
    SCOPED_TRACE(c.what);
    CourseFile course;
    std::string error;
    ASSERT_TRUE(courseFromBytes(c.text.data(), c.text.size(), course, error)) << error;
    EXPECT_EQ(course.title, c.title);
    // Stops the test when the counts differ, since the loop below would otherwise index past the
    // levels that were read.
    ASSERT_EQ(course.levels.size(), c.levels.size());
    for (size_t i = 0; i < c.levels.size(); i++) {
      EXPECT_EQ(course.levels[i].name, c.levels[i].name);
      EXPECT_EQ(course.levels[i].fewestMoves, c.levels[i].fewestMoves);
    }
  }
}

std::string manyLevels(int n) {
  std::string text = "Many\n";
  for (int i = 0; i < n; i++) text += "level" + std::to_string(i) + "\n";
  return text;
}

// The row with a zero byte passes its length, 13, because a string made from the literal alone
// would end after "Title" and "fir". Bytes are reported as unsigned values, so \xc3 must appear as
// 195 and not as a negative number.
TEST(CourseFile, RefusesWhatIsNoCourseAndSaysWhy) {
  const struct {
    const char *what;
    std::string text;
    const char *error;
  } cases[] = {
    {"an empty file", "", "no title"},
    {"comments and blank lines only", "# nothing\n\n   \n", "no title"},
    {"a title and no level", "Lonely\n# a\n\n", "no level"},
    {"a title of 57 characters", std::string(57, 't') + "\nx\n", "line 1: title over 56 characters"},
    {"100 levels", manyLevels(100), "line 101: more than 99 levels"},
    {"a zero byte", std::string("Title\nfir\0st\n", 13), "line 2: byte 0 is not text"},
    {"a control character in the title", "Ti\x07tle\nx\n", "line 1: byte 7 is not text"},
    {"a byte above 127 in the title", "D\xc3\xa9j\xc3\xa0 vu\nx\n", "line 1: byte 195 is not text"},
    {"DEL", "Title\nx\x7f\n", "line 2: byte 127 is not text"},
    {"a name with .bru", "Title\nfirst.bru\n", "line 2: \"first.bru\" is no level name"},
    {"a name of 9 characters", "Title\nninechars\n", "line 2: \"ninechars\" is no level name"},
    {"a name with a hyphen", "Title\nmy-level\n", "line 2: \"my-level\" is no level name"},
    {"a path", "Title\n../other\n", "line 2: \"../other\" is no level name"},
    {"moves that are no number", "Title\nx 12a\n", "line 2: \"x 12a\" is no level name"},
    {"moves of 0", "Title\nx 0\n", "line 2: \"x 0\" is no level name"},
    {"moves above 9999", "Title\nx 10000\n", "line 2: \"x 10000\" is no level name"},
    {"a third word", "Title\nx 12 13\n", "line 2: \"x 12 13\" is no level name"},
    {"a long line is quoted cut", "Title\n" + std::string(200, 'z') + "\n",
     "line 2: \"zzzzzzzzzzzz...\" is no level name"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CourseFile course;
    // A title is put in beforehand so that the checks below can tell a course that was cleared on
    // failure from one that was never touched.
    course.title = "left over";
    std::string error;
    EXPECT_FALSE(courseFromBytes(c.text.data(), c.text.size(), course, error));
    // Only the start of the message is compared, so a row may leave out what follows, but a
    // message shorter than the row's text fails.
    EXPECT_EQ(error.substr(0, strlen(c.error)), c.error);
    EXPECT_EQ(course.title, "");
    EXPECT_TRUE(course.levels.empty());
  }
  // 99 levels are a course.
  std::string text = manyLevels(99);
  // The other side of the limit: the last level accepted is number 99, at index 98.
  CourseFile course;
  std::string error;
  ASSERT_TRUE(courseFromBytes(text.data(), text.size(), course, error)) << error;
  EXPECT_EQ(course.levels.size(), 99u);
  EXPECT_EQ(course.levels[98].name, "level98");
}

// A level file holding `title`, the hero in the top left corner facing south.
std::string levelBytes(const std::string &title) {
  // The zero byte ends the title and one byte for each cell follows, so the file for "First" is 6
  // + BOARD_CELLS bytes long.
  std::string bytes = title + '\0';
  for (int cell = 0; cell < BOARD_CELLS; cell++) bytes += (char)(cell == 0 ? 127 : 95);
  return bytes;
}

TEST(CourseFile, ReadsEveryLevelFromTheCourseFilesFolder) {
  std::string dir = scratchDir();
  writeFile(dir + "/a.bru", levelBytes("First"));
  writeFile(dir + "/b.bru", levelBytes("Second"));
  // This file exists but holds no level, so the cases below can tell a bad file from a missing
  // one.
  writeFile(dir + "/broken.bru", "not a level");
  std::string courseFile = writeFile(dir + "/trio.brc", "Trio\na 3\nb\na\n");

  CourseFile course;
  std::string error;
  ASSERT_EQ(readCourseFile(courseFile.c_str(), course, error), COURSE_FILE_READ) << error;
  EXPECT_EQ(course.title, "Trio");
  // -1 means that every listed level was read; any other result is the index of the first that
  // failed.
  EXPECT_EQ(readCourseLevels(courseFile, course), -1);
  ASSERT_EQ(course.levels.size(), 3u);
  EXPECT_EQ(course.levels[0].bytes, levelBytes("First"));
  EXPECT_EQ(course.levels[1].bytes, levelBytes("Second"));
  // A name listed twice gets its bytes in both places.
  EXPECT_EQ(course.levels[2].bytes, levelBytes("First"));

  // The first level that is missing or not a level is named by its index.
  const struct {
    const char *text;
    int failing;
  } cases[] = {
    {"T\na\nmissing\nb\n", 1},
    {"T\nbroken\na\n", 0},
    {"T\na\nb\nA\n", 2},  // names are told apart by case, as the files are
  };
  // The same CourseFile is used for every row, so each read must replace the levels of the row
  // before. If the first row's a, missing and b stayed in front, the second row would fail at
  // index 1 instead of 0.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    writeFile(courseFile, c.text);
    // Reading the course file succeeds even when a level it lists has no file, as the level files
    // are not opened until readCourseLevels.
    ASSERT_EQ(readCourseFile(courseFile.c_str(), course, error), COURSE_FILE_READ) << error;
    EXPECT_EQ(readCourseLevels(courseFile, course), c.failing);
  }
}

// Separates two kinds of refusal: a file the system cannot read, reported in the system's own
// words, and one that was read but is no course, reported with the reason it was refused.
TEST(CourseFile, AFileThatCannotBeReadIsRefusedWithItsReason) {
  std::string dir = scratchDir();
  CourseFile course;
  std::string error;
  EXPECT_EQ(readCourseFile((dir + "/none.brc").c_str(), course, error), COURSE_FILE_UNREADABLE);
  EXPECT_EQ(error, "No such file or directory");
  // A folder exists, so the reason must differ from the one for a missing file.
  mkdir((dir + "/folder.brc").c_str(), 0755);
  EXPECT_EQ(readCourseFile((dir + "/folder.brc").c_str(), course, error), COURSE_FILE_UNREADABLE);
  EXPECT_EQ(error, "Is a directory");
  // A file that opens but holds no course, and one larger than any course could be.
  EXPECT_EQ(readCourseFile(writeFile(dir + "/empty.brc", "").c_str(), course, error), COURSE_FILE_NOT_A_COURSE);
  EXPECT_EQ(error, "no title");
  // The text is a good course followed by one long comment line, 8 bytes over
  // COURSE_FILE_MAX_BYTES in all, so its size is the only ground for refusing it.
  std::string large = "Large\nx\n" + std::string(COURSE_FILE_MAX_BYTES, '#');
  EXPECT_EQ(readCourseFile(writeFile(dir + "/large.brc", large).c_str(), course, error), COURSE_FILE_NOT_A_COURSE);
  EXPECT_EQ(error, "larger than 64 KiB");
  EXPECT_TRUE(course.levels.empty());
}

TEST(CourseFile, LevelAndBestTimesFilesAreNamedAfterTheCourseFile) {
  // A level's path keeps the folder of the course file and swaps the file name for the level's
  // name with .bru; without a folder, none is added.
  EXPECT_EQ(courseLevelFile("trio.brc", "a"), "a.bru");
  EXPECT_EQ(courseLevelFile("/usr/share/games/brumo2/courses/deep.brc", "deep01"),
            "/usr/share/games/brumo2/courses/deep01.bru");
  // Best times go to the current folder, wherever the course file lies.
  EXPECT_EQ(courseHiscoreFile("trio.brc"), "trio.brc.hi");
  EXPECT_EQ(courseHiscoreFile("/usr/share/games/brumo2/courses/deep.brc"), "deep.brc.hi");
}

}  // namespace
