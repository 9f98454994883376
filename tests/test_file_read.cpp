// Reading files that someone else may have put in place: only a plain file of its
// kind's size is read, and nothing by the name is ever waited on. The alarms end a
// test whose reader would wait for ever on a pipe.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "hiscore_rows.h"
#include "platform/rules/file_read.h"
#include "play/rules/levels.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "screens/rules/hiscore.h"
#include "support_files.h"

namespace {

// A folder that another user may look into, for the files of a test.
class FileRead : public ::testing::Test {
 protected:
  std::string dir = scratchDir();
  void SetUp() override { ASSERT_EQ(chmod(dir.c_str(), 0755), 0); }
  void TearDown() override { alarm(0); }
  std::string path(const std::string &name) const { return dir + "/" + name; }
  // A named pipe that nobody writes to.
  std::string pipe(const std::string &name) const {
    std::string p = path(name);
    EXPECT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
    return p;
  }
  std::string folder(const std::string &name) const {
    std::string p = path(name);
    EXPECT_EQ(mkdir(p.c_str(), 0755), 0) << p;
    return p;
  }
  std::string link(const std::string &name, const std::string &to) const {
    std::string p = path(name);
    EXPECT_EQ(symlink(to.c_str(), p.c_str()), 0) << p;
    return p;
  }
};

// The status of reading `fileName` in a child process that may not read what root
// made for itself alone: as `nobody` when the tests run as root. 99 when the child
// could not give up root.
int statusAsAnotherUser(const std::string &fileName, size_t most) {
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    alarm(20);
    if (geteuid() == 0) {
      const passwd *nobody = getpwnam("nobody");
      if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(99);
    }
    std::string bytes;
    PlainFileRead read = readPlainFile(fileName.c_str(), most, bytes);
    _exit(read.status == PLAIN_FILE_UNREADABLE && read.error != EACCES ? 98 : read.status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileRead, OnlyAPlainFileOfItsKindsSizeIsRead) {
  const size_t MOST = 100;
  const std::string ten = "0123456789";
  const std::string plain = writeFile(path("plain"), ten);
  writeFile(path("empty"), "");
  writeFile(path("at the most"), std::string(MOST, 'a'));
  writeFile(path("over the most"), std::string(MOST + 1, 'a'));
  // A pipe that some program holds open: a reader that opened it would wait for bytes.
  int held = open(pipe("held pipe").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  const struct {
    std::string name;
    int status;
    std::string bytes;
    int error;
  } cases[] = {
    {plain, PLAIN_FILE_READ, ten, 0},
    {path("empty"), PLAIN_FILE_READ, "", 0},
    {path("at the most"), PLAIN_FILE_READ, std::string(MOST, 'a'), 0},
    {link("link", plain), PLAIN_FILE_READ, ten, 0},
    {path("over the most"), PLAIN_FILE_TOO_LARGE, "", EFBIG},
    {pipe("pipe"), PLAIN_FILE_NOT_PLAIN, "", 0},
    {path("held pipe"), PLAIN_FILE_NOT_PLAIN, "", 0},
    {link("link to a pipe", path("pipe")), PLAIN_FILE_NOT_PLAIN, "", 0},
    {link("link to a device", "/dev/zero"), PLAIN_FILE_NOT_PLAIN, "", 0},
    {folder("folder"), PLAIN_FILE_FOLDER, "", EISDIR},
    {path("missing"), PLAIN_FILE_MISSING, "", ENOENT},
    {link("link to nothing", path("nothing")), PLAIN_FILE_MISSING, "", ENOENT},
    {plain + "/below a file", PLAIN_FILE_UNREADABLE, "", ENOTDIR},
  };
  alarm(20);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "left from before";
    PlainFileRead read = readPlainFile(c.name.c_str(), MOST, bytes);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(checkPlainFile(c.name.c_str(), MOST).status, c.status) << "the check without reading";
    EXPECT_EQ(plainFileReason(read).empty(), c.status == PLAIN_FILE_READ) << plainFileReason(read);
  }
  close(held);
}

// Root reads any file, so the file is read by a user who may not: `nobody`, or, when
// the tests do not run as root, the test's own user on a file closed to everyone.
TEST_F(FileRead, AFileClosedToTheReaderIsUnreadable) {
  std::string closed = writeFile(path("closed"), "secret");
  ASSERT_EQ(chmod(closed.c_str(), geteuid() == 0 ? 0600 : 0), 0);
  int status = statusAsAnotherUser(closed, 100);
  ASSERT_NE(status, 99) << "the child could not give up root";
  EXPECT_EQ(status, PLAIN_FILE_UNREADABLE) << "98: unreadable, but not for want of the right";
  // The same user reads a file that is open to all.
  ASSERT_EQ(chmod(closed.c_str(), 0644), 0);
  EXPECT_EQ(statusAsAnotherUser(closed, 100), PLAIN_FILE_READ);
  EXPECT_EQ(plainFileReason(PlainFileRead{PLAIN_FILE_UNREADABLE, EACCES}), "Permission denied");
}

// A level file, the bytes of built-in level 1.
std::string levelBytes() {
  CourseClass level;
  EXPECT_EQ(loadCourseLevel(level, 0), 0);
  std::string bytes;
  levelFileBytes(level, bytes);
  releaseTitle(level);
  return bytes;
}

// What each reader of the game says of a file: "" when it reads it.
std::string levelRefusal(const std::string &fileName) {
  CourseClass level;
  short read = loadFromFile(level, fileName.c_str());
  releaseTitle(level);
  return read ? "" : "Couldn't open file.";
}

std::string courseRefusal(const std::string &fileName) {
  CourseFile course;
  std::string error;
  return readCourseFile(fileName.c_str(), course, error) == COURSE_FILE_READ ? "" : error;
}

std::string runRefusal(const std::string &fileName) {
  RunFile run;
  std::string error;
  return readRunFile(fileName.c_str(), run, error) ? "" : error;
}

// A run that names the level file: the check of a run and the watch load it.
std::string runLevelRefusal(const std::string &fileName) {
  RunFile run;
  run.levels.resize(1);
  size_t slash = fileName.rfind('/');
  run.levels[0].file = fileName.substr(slash + 1);
  RunCheck check = checkRun(run, fileName.substr(0, slash));
  return check.verdict == RUN_NO_LEVEL ? check.detail : "";
}

std::string hiscoreRefusal(const std::string &fileName) {
  HiscoreListEntry list[HISCORE_ROWS];
  testing::internal::CaptureStderr();
  bool read = readHiscoreFile(list, fileName.c_str());
  std::string said = testing::internal::GetCapturedStderr();
  releaseList(list);
  if (read) return "";
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  return said;
}

TEST_F(FileRead, EveryReaderRefusesAPipeAFolderAndAnOversizedFileAtOnce) {
  RunFile run;
  run.levels.resize(1);
  run.levels[0].builtIn = 0;
  run.levels[0].title = "Level one";
  run.levels[0].tokens = "N";
  const std::string runText = runFileText(run);
  std::string records;
  for (int row = 0; row < HISCORE_ROWS; row++)
    for (char c : std::string("Ann\0\1\2", 6)) records += (char)encodeHiscoreByte((unsigned char)c);
  const std::string level = levelBytes();

  const struct {
    const char *kind;
    std::string (*refusal)(const std::string &fileName);
    const char *extension;
    std::string whole;
    size_t most;
    bool text;        // comment lines are skipped
    std::string cut;  // the file cut short
    const char *notPlain, *folder, *tooLarge, *cutShort;
  } kinds[] = {
    {"level file", levelRefusal, ".bru", level, LEVEL_FILE_MAX_BYTES, false, level.substr(0, 200),
     "Couldn't open file.", "Couldn't open file.", "Couldn't open file.", "Couldn't open file."},
    {"course file", courseRefusal, ".brc", "Title\nlevel\n", COURSE_FILE_MAX_BYTES, true, "Title\n",
     "Not a plain file", "Is a directory", "larger than 64 KiB", "no level"},
    {"run file", runRefusal, ".run", runText, (size_t)RUN_FILE_MAX, true, runText.substr(0, runText.rfind("end")),
     "is not a plain file", "is a folder", "larger than 1 MiB", "cut short"},
    {"the level of a run", runLevelRefusal, ".bru", level, LEVEL_FILE_MAX_BYTES, false, level.substr(0, 200),
     "cannot be read: Not a plain file", "cannot be read: Is a directory", "cannot be read: File too large",
     "is not a level file"},
    // A list cut short keeps the rows read whole.
    {"best times", hiscoreRefusal, ".hi", records, HISCORE_FILE_MAX_BYTES, false, records.substr(0, 10),
     "(Not a plain file)", "(Is a directory)", "(File too large)", ""},
  };
  alarm(20);
  int kind = 0;
  for (const auto &k : kinds) {
    SCOPED_TRACE(k.kind);
    const std::string stem = "kind" + std::to_string(kind++);
    // Up to its kind's size a file is read: a comment line after a text's first line,
    // bytes behind what is read in the others.
    std::string padding(k.most - k.whole.size(), '#');
    std::string padded = k.whole + padding;
    if (k.text) padded = k.whole.substr(0, k.whole.find('\n') + 1) + padding.substr(1) + "\n" +
                         k.whole.substr(k.whole.find('\n') + 1);
    const struct {
      std::string name;
      const char *refusal;
    } cases[] = {
        {writeFile(path(stem + "whole" + k.extension), k.whole), ""},
        {writeFile(path(stem + "full" + k.extension), padded), ""},
        {pipe(stem + "pipe" + k.extension), k.notPlain},
        {link(stem + "device" + k.extension, "/dev/zero"), k.notPlain},
        {folder(stem + "folder" + k.extension), k.folder},
        {writeFile(path(stem + "large" + k.extension), padded + "#"), k.tooLarge},
        {writeFile(path(stem + "cut" + k.extension), k.cut), k.cutShort},
    };
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      std::string said = k.refusal(c.name);
      if (!*c.refusal) {
        EXPECT_EQ(said, "");
      } else {
        EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
      }
    }
  }
}

class BestTimesFile : public FileRead {
 protected:
  void TearDown() override {
    releaseList(hiscore);
    FileRead::TearDown();
  }
};

// What stands where the list was not read from is the player's, or some program's:
// the list starts as a first run's and is written nowhere, the next time a read of the
// name succeeds it is saved again.
TEST_F(BestTimesFile, WhatCouldNotBeReadIsNeverWrittenOver) {
  const std::string large = std::string(HISCORE_FILE_MAX_BYTES + 1, 'x');
  const std::vector<Row> first = {{249, "du Vorin"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME},
                                  {65534, NO_NAME}};
  std::string names[] = {pipe("score.hi"), folder("folder.hi"), writeFile(path("large.hi"), large),
                         link("device.hi", "/dev/null")};
  alarm(20);
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    loadHiscoreFile(name.c_str());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rowsOf(hiscore), first);
    EXPECT_NE(said.find(name + " could not be read"), std::string::npos) << said;
    EXPECT_NE(said.find("not saved there"), std::string::npos) << said;

    setList(hiscore, {{100, "New"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(saveHiscoreFile(name.c_str()), 0);
    EXPECT_EQ(keepHiscoreFile(name.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once, when it was read";
  }
  struct stat st;
  ASSERT_EQ(lstat(names[0].c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(stat(names[1].c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(readFile(names[2]), large);

  // Once the name holds a list again, or nothing, the saves go there again.
  writeFile(names[2], "");
  loadHiscoreFile(names[2].c_str());
  EXPECT_NE(saveHiscoreFile(names[2].c_str()), 0);
  EXPECT_EQ(rowsInFile(names[2].c_str()), rowsOf(hiscore));
  ASSERT_EQ(unlink(names[0].c_str()), 0);
  loadHiscoreFile(names[0].c_str());
  EXPECT_EQ(rowsOf(hiscore), first);
  EXPECT_NE(saveHiscoreFile(names[0].c_str()), 0);
  EXPECT_EQ(rowsInFile(names[0].c_str()), rowsOf(hiscore));
}

}  // namespace
