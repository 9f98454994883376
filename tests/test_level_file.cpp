// Level files: reading whatever a file holds, and writing what the editor saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <cstring>
#include <string>

#include "editor/rules/level_file.h"
#include "support_files.h"

namespace {

// The bytes of a level file: title, zero byte, 400 map bytes of `fill` with the
// start byte `startByte` at `startCell`.
std::string fileBytes(const std::string &title, int startCell = 0, int startByte = 127, int fill = 95) {
  std::string bytes = title;
  bytes += '\0';
  for (int cell = 0; cell < BOARD_CELLS; cell++) bytes += (char)(cell == startCell ? startByte : fill);
  return bytes;
}

// A record with recognisable contents, to see that a failed read leaves it alone.
void fillRecord(CourseClass &course) {
  course.keys = 7;
  course.bestMoves = 33;
  for (int cell = 0; cell < BOARD_CELLS; cell++) course.map[cell] = cell % 23;
  course.title = new char[4];
  strcpy(course.title, "old");
  course.startX = 4;
  course.startY = 5;
  course.startDir = DIR_WEST;
}

class LevelFile : public ::testing::Test {
 protected:
  std::string dir = scratchDir();
  CourseClass course;
  void SetUp() override { fillRecord(course); }
  void TearDown() override { releaseTitle(course); }
};

TEST_F(LevelFile, RejectedFilesLeaveTheRecordAlone) {
  std::string whole = fileBytes("Cut", 45, 124);
  std::string twoZeros = fileBytes("Zero", 10, 126);
  twoZeros[5 + 200] = '\0';
  struct { const char *what; std::string bytes; } cases[] = {
    {"empty file", ""},
    {"title only", "Title"},
    {"title and its zero", std::string("Title") + '\0'},
    {"one map byte short", whole.substr(0, whole.size() - 1)},
    {"cut in the middle of the map", whole.substr(0, 200)},
    {"byte 94 in the map", fileBytes("Bad", 0, 127, 94)},
    {"byte 128 in the map", fileBytes("Bad", 0, 127, 128)},
    {"byte 255 in the map", fileBytes("Bad", 0, 127, 255)},
    {"a zero byte in the map", twoZeros},
    {"no start marker", fileBytes("No start", 0, 100)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = writeFile(dir + "/bad.bru", c.bytes);
    char *title = course.title;
    EXPECT_EQ(loadFromFile(course, path.c_str()), 0);
    EXPECT_EQ(course.title, title);
    EXPECT_STREQ(course.title, "old");
    EXPECT_EQ(course.keys, 7);
    EXPECT_EQ(course.bestMoves, 33);
    EXPECT_EQ(course.startX, 4);
    EXPECT_EQ(course.startY, 5);
    EXPECT_EQ(course.startDir, DIR_WEST);
    for (int cell = 0; cell < BOARD_CELLS; cell++) ASSERT_EQ(course.map[cell], cell % 23) << cell;
  }
  EXPECT_EQ(loadFromFile(course, (dir + "/missing.bru").c_str()), 0);
  EXPECT_STREQ(course.title, "old");
}

TEST_F(LevelFile, ReadsTitleMapKeysAndStart) {
  std::string bytes = fileBytes("Two keys", 3 * BOARD_W + 17, 125);
  bytes[9 + 0] = (char)(95 + TILE_KEY);
  bytes[9 + 399] = (char)(95 + TILE_KEY);
  bytes[9 + 50] = (char)(95 + TILE_GATE_CLOSED);
  for (int code = 23; code <= 28; code++) bytes[9 + 100 + code] = (char)(95 + code);
  std::string path = writeFile(dir + "/good.bru", bytes);
  ASSERT_EQ(loadFromFile(course, path.c_str()), 1);
  EXPECT_STREQ(course.title, "Two keys");
  EXPECT_EQ(course.keys, 2);
  EXPECT_EQ(course.bestMoves, 33);  // kept
  EXPECT_EQ(course.startX, 17);
  EXPECT_EQ(course.startY, 3);
  EXPECT_EQ(course.startDir, DIR_WEST);
  EXPECT_EQ(course.map[3 * BOARD_W + 17], TILE_EMPTY);
  EXPECT_EQ(course.map[0], TILE_KEY);
  EXPECT_EQ(course.map[399], TILE_KEY);
  EXPECT_EQ(course.map[50], TILE_GATE_CLOSED);
  for (int code = 23; code <= 28; code++) EXPECT_EQ(course.map[100 + code], code);
  EXPECT_EQ(course.map[1], TILE_EMPTY);
}

TEST_F(LevelFile, TitlesUpTo62AreWholeLongerOnesAreCutAt63) {
  std::string t62(62, 'a'), t63(63, 'b'), t70(70, 'c');
  // 62 characters and the zero byte: whole.
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/t62.bru", fileBytes(t62, 5, 127)).c_str()), 1);
  EXPECT_EQ(std::string(course.title), t62);
  EXPECT_EQ(course.startX, 5);
  // 63 characters with no zero byte: the map starts at the 64th byte.
  std::string bytes = t63;
  for (int cell = 0; cell < BOARD_CELLS; cell++) bytes += (char)(cell == 6 ? 126 : 95);
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/t63.bru", bytes).c_str()), 1);
  EXPECT_EQ(std::string(course.title), t63);
  EXPECT_EQ(course.startX, 6);
  EXPECT_EQ(course.startDir, DIR_EAST);
  // 63 characters and then a zero byte: the zero is read as the first map byte.
  EXPECT_EQ(loadFromFile(course, writeFile(dir + "/t63z.bru", fileBytes(t63, 5, 127)).c_str()), 0);
  // 70 characters: the first 63 are the title and the other seven are map bytes ('c'
  // is code 4, a closed gate), then the zero byte stops the read.
  EXPECT_EQ(loadFromFile(course, writeFile(dir + "/t70.bru", fileBytes(t70, 5, 127)).c_str()), 0);
  bytes = t70;
  for (int cell = 7; cell < BOARD_CELLS; cell++) bytes += (char)(cell == 8 ? 124 : 95);
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/t70b.bru", bytes).c_str()), 1);
  EXPECT_EQ(std::string(course.title), t70.substr(0, 63));
  EXPECT_EQ(course.map[0], TILE_GATE_CLOSED);
  EXPECT_EQ(course.map[6], TILE_GATE_CLOSED);
  EXPECT_EQ(course.startX, 8);
  EXPECT_EQ(course.startDir, DIR_NORTH);
}

TEST_F(LevelFile, FirstByteZeroGivesAnEmptyTitle) {
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/notitle.bru", fileBytes("", 0, 127)).c_str()), 1);
  ASSERT_NE(course.title, nullptr);
  EXPECT_STREQ(course.title, "");
}

TEST_F(LevelFile, TheLastOfSeveralStartMarkersWins) {
  std::string bytes = fileBytes("Two starts", 21, 124);
  bytes[11 + 300] = (char)126;
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/starts.bru", bytes).c_str()), 1);
  EXPECT_EQ(course.startX, 300 % BOARD_W);
  EXPECT_EQ(course.startY, 300 / BOARD_W);
  EXPECT_EQ(course.startDir, DIR_EAST);
  EXPECT_EQ(course.map[21], TILE_EMPTY);
  EXPECT_EQ(course.map[300], TILE_EMPTY);
}

TEST_F(LevelFile, ExtraBytesAtTheEndAreIgnored) {
  std::string bytes = fileBytes("Extra", 30, 127) + std::string("\x01\x02garbage\xff", 11);
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/extra.bru", bytes).c_str()), 1);
  EXPECT_STREQ(course.title, "Extra");
  EXPECT_EQ(course.startX, 10);
  EXPECT_EQ(course.startY, 1);
}

TEST_F(LevelFile, WritesTitleZeroAndMapWithTheStartMarkerOverAnyCode) {
  replaceTitle(course, "Saved level");
  for (int cell = 0; cell < BOARD_CELLS; cell++) course.map[cell] = cell % 23;
  course.startX = 2;
  course.startY = 1;  // cell 22 holds code 22: the marker goes over it
  course.startDir = DIR_SOUTH;
  std::string path = dir + "/saved.bru";
  ASSERT_NE(writeLevelFile(course, path.c_str()), 0);
  std::string bytes = readFile(path);
  ASSERT_EQ(bytes.size(), strlen("Saved level") + 401);
  EXPECT_EQ(bytes.substr(0, 11), "Saved level");
  EXPECT_EQ(bytes[11], '\0');
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    int expected = cell == 22 ? 124 + DIR_SOUTH : 95 + cell % 23;
    ASSERT_EQ((unsigned char)bytes[12 + cell], expected) << cell;
  }
  std::string again;
  levelFileBytes(course, again);
  EXPECT_EQ(again, bytes);

  // Read back: the same level, with the start cell as empty ground.
  CourseClass back;
  back.bestMoves = 0;
  ASSERT_EQ(loadFromFile(back, path.c_str()), 1);
  EXPECT_STREQ(back.title, "Saved level");
  EXPECT_EQ(back.startX, 2);
  EXPECT_EQ(back.startY, 1);
  EXPECT_EQ(back.startDir, DIR_SOUTH);
  for (int cell = 0; cell < BOARD_CELLS; cell++)
    ASSERT_EQ(back.map[cell], cell == 22 ? TILE_EMPTY : cell % 23) << cell;
  EXPECT_EQ(back.keys, 18);  // code 3 at cells 3, 26, 49, ..., 394
  releaseTitle(back);
}

// Found by the fuzzer: a file whose title was cut to 63 characters on reading was
// written back with all 63, and the file could no longer be read.
TEST_F(LevelFile, ALevelReadWithALongTitleSavesAsAFileThatReadsBack) {
  std::string bytes(70, 'c');
  for (int cell = 7; cell < BOARD_CELLS; cell++) bytes += (char)(cell == 8 ? 124 : 95);
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/long.bru", bytes).c_str()), 1);
  ASSERT_EQ(strlen(course.title), 63u);
  std::string path = dir + "/long_saved.bru";
  ASSERT_NE(writeLevelFile(course, path.c_str()), 0);
  EXPECT_EQ(readFile(path).size(), 62u + 401);
  CourseClass back;
  ASSERT_EQ(loadFromFile(back, path.c_str()), 1);
  EXPECT_EQ(std::string(back.title), std::string(62, 'c'));
  EXPECT_EQ(memcmp(back.map, course.map, sizeof back.map), 0);
  EXPECT_EQ(back.startX, course.startX);
  releaseTitle(back);
}

TEST_F(LevelFile, WritingWhereNoFileCanBeCreatedFails) {
  EXPECT_EQ(writeLevelFile(course, (dir + "/no/such/dir/x.bru").c_str()), 0);
}

TEST_F(LevelFile, TitlesAreWrittenUpTo62CharactersSoThatTheyReadBack) {
  const struct { int length, written; } cases[] = {{56, 56}, {62, 62}, {63, 62}, {200, 62}};
  for (auto c : cases) {
    SCOPED_TRACE(c.length);
    replaceTitle(course, std::string(c.length, 't').c_str());
    std::string path = dir + "/long.bru";
    ASSERT_NE(writeLevelFile(course, path.c_str()), 0);
    std::string bytes = readFile(path);
    EXPECT_EQ(bytes.size(), (size_t)c.written + 401);
    CourseClass back;
    back.bestMoves = 0;
    ASSERT_EQ(loadFromFile(back, path.c_str()), 1);
    EXPECT_EQ(std::string(back.title), std::string(c.written, 't'));
    EXPECT_EQ(back.startX, 4);
    releaseTitle(back);
  }
  // A title read back cut to 63 characters is saved again as 62.
  std::string bytes = std::string(63, 'x');
  for (int cell = 0; cell < BOARD_CELLS; cell++) bytes += (char)(cell == 1 ? 124 : 95);
  ASSERT_EQ(loadFromFile(course, writeFile(dir + "/cut.bru", bytes).c_str()), 1);
  ASSERT_NE(writeLevelFile(course, (dir + "/again.bru").c_str()), 0);
  EXPECT_EQ(readFile(dir + "/again.bru"), std::string(62, 'x') + '\0' + bytes.substr(63));
}

std::set<std::string> filesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST_F(LevelFile, AFailedWriteLeavesTheOldFileWholeAndNothingBeside) {
  std::string old = fileBytes("The old level", 8, 125);
  std::string path = writeFile(dir + "/old.bru", old);
  {
    FileSizeLimit fullDisk(100);
    EXPECT_EQ(writeLevelFile(course, path.c_str()), 0);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(writeLevelFile(course, (dir + "/new.bru").c_str()), 0);
  }
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"old.bru"}));
  // Once there is room, the file is replaced whole.
  ASSERT_NE(writeLevelFile(course, path.c_str()), 0);
  std::string bytes;
  levelFileBytes(course, bytes);
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"old.bru"}));
}

TEST_F(LevelFile, AReplacedFileKeepsItsPermissionsAndLinksStay) {
  std::string path = writeFile(dir + "/kept.bru", "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_NE(writeLevelFile(course, path.c_str()), 0);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets the permissions of any new file.
  mode_t mask = umask(022);
  ASSERT_NE(writeLevelFile(course, (dir + "/fresh.bru").c_str()), 0);
  umask(mask);
  ASSERT_EQ(stat((dir + "/fresh.bru").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  // Through a link, the file it leads to is replaced and the link stays a link.
  std::string link = dir + "/link.bru";
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  replaceTitle(course, "Through the link");
  ASSERT_NE(writeLevelFile(course, link.c_str()), 0);
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFile(path).substr(0, 16), "Through the link");
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"kept.bru", "fresh.bru", "link.bru"}));

  // A file with a second name (a hard link) is written in place: both names keep it.
  std::string second = dir + "/second.bru";
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
  replaceTitle(course, "Both names");
  ASSERT_NE(writeLevelFile(course, second.c_str()), 0);
  std::string bytes;
  levelFileBytes(course, bytes);
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(readFile(second), bytes);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"kept.bru", "fresh.bru", "link.bru", "second.bru"}));
}

TEST_F(LevelFile, ADeviceIsWrittenInPlace) {
  errno = 0;
  EXPECT_EQ(writeLevelFile(course, "/dev/full"), 0);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_NE(writeLevelFile(course, "/dev/null"), 0);
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
  // A named pipe nobody reads: the write fails at once instead of waiting for a reader
  // (the alarm ends a test that would wait for ever).
  std::string pipe = scratchDir() + "/pipe.bru";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  alarm(20);
  EXPECT_EQ(writeLevelFile(course, pipe.c_str()), 0);
  alarm(0);
  ASSERT_EQ(stat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
}

TEST(FileStems, TheNamesThePromptTakesInAFolderSortedAlphabetically) {
  std::string dir = scratchDir();
  for (const char *name : {"beta.bru", "Alpha.bru", "alpha.bru", "c_9.bru", "course.brc", "toolongname.bru",
                           "dot.ted.bru", "bad-name.bru", ".bru", "notes.txt", "beta.bru.XXXXXX", "score.hi"})
    writeFile(dir + "/" + name, "");
  mkdir((dir + "/folder.bru").c_str(), 0755);
  std::vector<std::string> names;
  addFileStems(dir.c_str(), LEVEL_FILE_EXTENSION, names);
  EXPECT_EQ(names, std::vector<std::string>({"Alpha", "alpha", "beta", "c_9"}));
  // Courses are added to the levels, in one order, a name that is both once.
  writeFile(dir + "/beta.brc", "");
  addFileStems(dir.c_str(), ".brc", names);
  EXPECT_EQ(names, std::vector<std::string>({"Alpha", "alpha", "beta", "c_9", "course"}));
  addFileStems((dir + "/missing").c_str(), LEVEL_FILE_EXTENSION, names);
  EXPECT_EQ(names.size(), 5u);
}

TEST(FileStems, AFolderOfHundredsOfFilesIsListedWhole) {
  std::string dir = scratchDir();
  for (int i = 0; i < 600; i++) writeFile(dir + "/l" + std::to_string(1000 - i) + ".bru", "");
  for (int i = 0; i < 300; i++) writeFile(dir + "/other" + std::to_string(i) + ".txt", "");
  std::vector<std::string> names;
  addFileStems(dir.c_str(), LEVEL_FILE_EXTENSION, names);
  ASSERT_EQ(names.size(), 600u);
  EXPECT_EQ(names.front(), "l1000");
  EXPECT_EQ(names[1], "l401");
  EXPECT_EQ(names.back(), "l999");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), fileStemBefore));
}

TEST(FileStems, UpAndDownStepFromWhatThePromptHolds) {
  const std::vector<std::string> names = {"alpha", "Beta", "beta", "delta", "z_9"};
  const struct {
    const char *text;
    int step;
    const char *name;
  } cases[] = {
    {"", 1, "alpha"},       // Down on an empty field: the first name
    {"", -1, "z_9"},        // Up on an empty field: the last
    {"alpha", 1, "Beta"},   // from a name, the next
    {"Beta", 1, "beta"},    // names that differ only in capitals: byte order
    {"beta", -1, "Beta"},
    {"z_9", 1, "alpha"},    // after the last, the first
    {"alpha", -1, "z_9"},   // before the first, the last
    {"c", 1, "delta"},      // typed text that is no name: the next name after it
    {"c", -1, "beta"},
    {"BETA", 1, "Beta"},    // capitals first among names that differ only so
    {"BETA", -1, "alpha"},
    {"zz", 1, "alpha"},
    {"0", -1, "z_9"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(steppedName(names, c.text, c.step), c.name) << "\"" << c.text << "\" " << c.step;
  EXPECT_EQ(steppedName({}, "a", 1), "");
  EXPECT_EQ(steppedName({"only"}, "only", 1), "only");
  EXPECT_EQ(steppedName({"only"}, "only", -1), "only");
}

}  // namespace
