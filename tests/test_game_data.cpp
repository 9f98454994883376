// Which files in its folder are the game's, and what a start removes of them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "platform/rules/file_replace.h"
#include "shell/game_data.h"
#include "support_files.h"

namespace {

std::set<std::string> filesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A save killed before its rename leaves its new file (".<name>.brumo2-new-XXXXXX")
// beside the old one; the next start removes those of the game's own files, and
// nothing else: a player's own files of any other name stay.
TEST(GameFiles, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
  const std::string dir = scratchDir();
  const struct {
    const char *name;
    bool removed;
  } cases[] = {
    {".score.hi.brumo2-new-Ab3xY9", true},
    {".level_01.bru.brumo2-new-000000", true},
    {".a.bru.brumo2-new-zzzzzz", true},
    {"score.hi", false},
    {"level_01.bru", false},
    // A player's own copies, whatever letters follow the name.
    {"score.hi.backup", false},
    {"slowb5.bru.backup", false},
    {"slowb5.bru.2024ok", false},
    {"score.hi.Ab3xY9", false},
    {"score.hi.brumo2-new-Ab3xY9", false},     // not hidden
    {".score.hi.brumo2-new-Ab3xY", false},     // not six letters
    {".score.hi.brumo2-new-Ab3xY90", false},
    {".score.hi.brumo2-new-Ab3x-9", false},    // not what mkstemp() makes
    {".score.hi.brumo2-old-Ab3xY9", false},
    {".score.hi.Ab3xY9", false},
    {".notes.txt.brumo2-new-Ab3xY9", false},   // not a file of the game
    {".toolongname.bru.brumo2-new-Ab3xY9", false},  // no level file has a name that long
    {".a.b.bru.brumo2-new-Ab3xY9", false},
    {".SCORE.HI.brumo2-new-Ab3xY9", false},
    {"..score.hi.brumo2-new-Ab3xY9", false},
    {".brumo2-new-Ab3xY9", false},
    {".deep.brc.hi.brumo2-new-Qw12er", true},     // a course's best times
    {"deep.brc.hi", false},
    {".deep.brc.brumo2-new-Qw12er", false},       // course files are never written by the game
    {".to.long.brc.hi.brumo2-new-Qw12er", false},
  };
  for (const auto &c : cases) writeFile(dir + "/" + c.name, "bytes");
  // One still being written by a running game: it holds a lock on it.
  const std::string busy = ".score.hi.brumo2-new-busy42";
  writeFile(dir + "/" + busy, "half");
  int busyFd = open((dir + "/" + busy).c_str(), O_RDONLY);
  ASSERT_EQ(flock(busyFd, LOCK_EX), 0);
  // Names that are not plain files of ours stay too.
  ASSERT_EQ(mkdir((dir + "/.score.hi.brumo2-new-folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink((dir + "/score.hi").c_str(), (dir + "/.score.hi.brumo2-new-linked").c_str()), 0);

  EXPECT_EQ(removeLeftoverTemporaries(dir.c_str(), isGameFile), 4);
  std::set<std::string> left = {busy, ".score.hi.brumo2-new-folder", ".score.hi.brumo2-new-linked"};
  for (const auto &c : cases)
    if (!c.removed) left.insert(c.name);
  EXPECT_EQ(filesIn(dir), left);
  close(busyFd);
  EXPECT_EQ(removeLeftoverTemporaries(dir.c_str(), isGameFile), 1) << "once its writer is gone";
}

// A save really killed halfway (the file size limit's signal ends the writer) leaves
// the new file that the next start then removes, and the old file as it was.
TEST(GameFiles, TheLeftoverOfARealKilledSaveIsRemoved) {
  const std::string dir = scratchDir();
  writeFile(dir + "/score.hi", "old");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit = {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    replaceFile((dir + "/score.hi").c_str(), std::string(1000, 'n'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  std::set<std::string> files = filesIn(dir);
  ASSERT_EQ(files.size(), 2u);
  files.erase("score.hi");
  ASSERT_EQ(files.size(), 1u);
  std::string leftover = *files.begin();
  EXPECT_EQ(leftover.rfind(".score.hi.brumo2-new-", 0), 0u) << leftover;

  EXPECT_EQ(removeLeftoverTemporaries(dir.c_str(), isGameFile), 1);
  EXPECT_EQ(filesIn(dir), std::set<std::string>{"score.hi"});
  EXPECT_EQ(readFile(dir + "/score.hi"), "old");
}

}  // namespace
