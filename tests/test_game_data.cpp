// Which files in its folder are the game's, and what a start removes of them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_replace.h"
#include "shell/game_data.h"
#include "support_files.h"

namespace {

std::set<std::string> filesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A save killed before its rename leaves its new file ("<name>.XXXXXX") beside the
// old one; the next start removes those of the game's own files, and nothing else.
TEST(GameFiles, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
  const std::string dir = scratchDir();
  const struct {
    const char *name;
    bool removed;
  } cases[] = {
    {"score.hi.Ab3xY9", true},
    {"level_01.bru.000000", true},
    {"a.bru.zzzzzz", true},
    {"score.hi", false},
    {"level_01.bru", false},
    {"score.hi.Ab3xY", false},          // not six letters
    {"score.hi.Ab3xY90", false},
    {"score.hi.Ab3x-9", false},         // not what mkstemp() makes
    {"notes.txt.Ab3xY9", false},        // not a file of the game
    {"toolongname.bru.Ab3xY9", false},  // no level file has a name that long
    {"a.b.bru.Ab3xY9", false},
    {"SCORE.HI.Ab3xY9", false},
    {"deep.brc.hi.Qw12er", true},       // a course's best times
    {"deep.brc.hi", false},
    {"deep.brc.Qw12er", false},         // course files are never written by the game
    {"to.long.brc.hi.Qw12er", false},
  };
  for (const auto &c : cases) writeFile(dir + "/" + c.name, "bytes");
  // One still being written by a running game: it holds a lock on it.
  writeFile(dir + "/score.hi.busy42", "half");
  int busy = open((dir + "/score.hi.busy42").c_str(), O_RDONLY);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);
  // Names that are not plain files of ours stay too.
  ASSERT_EQ(mkdir((dir + "/score.hi.folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink((dir + "/score.hi").c_str(), (dir + "/score.hi.linked").c_str()), 0);

  EXPECT_EQ(removeLeftoverTemporaries(dir.c_str(), isGameFile), 4);
  std::set<std::string> left = {"score.hi.busy42", "score.hi.folder", "score.hi.linked"};
  for (const auto &c : cases)
    if (!c.removed) left.insert(c.name);
  EXPECT_EQ(filesIn(dir), left);
  close(busy);
  EXPECT_EQ(removeLeftoverTemporaries(dir.c_str(), isGameFile), 1) << "once its writer is gone";
}

}  // namespace
