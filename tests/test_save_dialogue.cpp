// The save dialogue on a memory screen with scripted keys, writing into a scratch
// folder: the questions, the file's bytes, and what survives a failed save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/rules/level_file.h"
#include "editor/save_dialogue.h"
#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "support.h"

namespace {
// A small level: a tree, a key, a red pipe west-east and a closed gate, the hero
// at (0, 0) facing east; and its file, byte by byte, as the level file format has it
// (printable: '_' is empty ground, '`' a tree, 'b' a key, 'c' a closed gate, 'i' code
// 10, '~' the start facing east).
const char *const SMALL_TITLE = "A small one";
const char *const SMALL_MAP[20] = {
  "~`__________________", "___b________________", "_____i______________", "____________________",
  "____________________", "____________________", "____________________", "____________________",
  "____________________", "____________________", "____________________", "____________________",
  "____________________", "____________________", "____________________", "____________________",
  "____________________", "____________________", "____________________", "___________________c",
};

std::string smallLevelFile() {
  std::string bytes = SMALL_TITLE;
  bytes += '\0';
  for (const char *row : SMALL_MAP) bytes += row;
  return bytes;
}

CourseClass smallLevel() {
  CourseClass level;
  level.keys = 0;
  level.bestMoves = 0;
  memset(level.map, TILE_EMPTY, sizeof level.map);
  level.map[1] = TILE_TREE;
  level.map[20 + 3] = TILE_KEY;
  level.map[40 + 5] = TILE_PIPE_R_WE;
  level.map[399] = TILE_GATE_CLOSED;
  level.startX = 0;
  level.startY = 0;
  level.startDir = DIR_EAST;
  replaceTitle(level, SMALL_TITLE);
  return level;
}

std::set<std::string> filesIn(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

const std::vector<ScriptedKey> ENTER = keyPress(KEY_ENTER, nullptr, 13);

class SaveDialogue : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    text_mode(-1);  // the dialogue sets its own text background
    level = smallLevel();
    expected = create_bitmap(640, 480);
  }
  void TearDown() override {
    releaseTitle(level);
    destroy_bitmap(expected);
    ScreenTest::TearDown();
  }

  // Whether the screen shows the text `text` at (x, y) in colour 18 on colour 11.
  bool shows(int x, int y, const char *text) {
    int w = 8 * (int)strlen(text);
    clear_to_color(expected, 0);
    blit(screen, expected, 0, 0, 0, 0, 640, 480);
    text_mode(COLOUR_BACKGROUND);
    textprintf(expected, pfont, x, y, COLOUR_HIGHLIGHT, "%s", text);
    int n = 0;
    for (int yy = y; yy < y + 16; yy++)
      for (int xx = x; xx < x + w; xx++) n += getpixel(screen, xx, yy) != getpixel(expected, xx, yy);
    // The comparison only means something where the text was drawn in colour 18.
    int lit = 0;
    for (int yy = y; yy < y + 16; yy++)
      for (int xx = x; xx < x + w; xx++) lit += getpixel(screen, xx, yy) == COLOUR_HIGHLIGHT;
    return n == 0 && lit > 0;
  }

  std::string dir = scratchDir();
  CourseClass level;
  BITMAP *expected = nullptr;
};

TEST_F(SaveDialogue, WritesTheLevelFileThatReadsBackAsTheLevel) {
  InFolder here(dir);
  bool prompted = false;
  scriptKeys(keyPress(KEY_S, [&] { prompted = shows(24, 200, " Save file: "); }, 's') + typing("mall_1") + ENTER);
  EXPECT_EQ(save2File(level), 1);
  EXPECT_TRUE(prompted);
  EXPECT_EQ(scriptedKeysLeft(), 0);

  EXPECT_EQ(filesIn(dir), std::set<std::string>({"small_1.bru"})) << "nothing else is left in the folder";
  std::string bytes = readFile("small_1.bru");
  EXPECT_EQ(bytes.size(), strlen(SMALL_TITLE) + 401);
  EXPECT_EQ(bytes, smallLevelFile());

  CourseClass back;
  back.bestMoves = 0;
  ASSERT_EQ(loadFromFile(back, "small_1.bru"), 1);
  EXPECT_STREQ(back.title, level.title);
  EXPECT_EQ(memcmp(back.map, level.map, sizeof back.map), 0);
  EXPECT_EQ(back.startX, level.startX);
  EXPECT_EQ(back.startY, level.startY);
  EXPECT_EQ(back.startDir, level.startDir);
  EXPECT_EQ(back.keys, 1);
  releaseTitle(back);
}

TEST_F(SaveDialogue, AsksBeforeReplacingAFile) {
  const std::string old = "an old level";
  const struct {
    const char *what;
    std::vector<ScriptedKey> answer;
    short result;
  } cases[] = {
    {"y replaces it", typing("y"), 1},
    {"Y replaces it", typing("Y"), 1},
    {"n keeps it", typing("n"), 0},
    {"N keeps it", typing("N"), 0},
    {"Esc keeps it", keyPress(KEY_ESC, nullptr, 27), 0},
    {"other keys are ignored, then n", keyPress(KEY_ENTER, nullptr, 13) + keyPress(KEY_SPACE, nullptr, ' ') + typing("a") + typing("n"), 0},
    {"other keys are ignored, then y", keyPress(KEY_C, nullptr, 'c') + keyPress(KEY_S, nullptr, 's') + typing("y"), 1},
  };
  InFolder here(dir);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("mine.bru", old);
    bool asked = false;
    std::vector<ScriptedKey> answer = c.answer;
    answer[0].onWait = [&] {
      asked = shows(24, 216, " File already exists! Want to overwrite? (y/n) ") && shows(128, 200, "mine");
    };
    scriptKeys(typing("mine") + ENTER + answer);
    EXPECT_EQ(save2File(level), c.result);
    EXPECT_TRUE(asked);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(readFile("mine.bru"), c.result ? smallLevelFile() : old);
    EXPECT_EQ(filesIn(dir), std::set<std::string>({"mine.bru"}));
  }
}

TEST_F(SaveDialogue, ALevelWithoutATitleIsRefused) {
  InFolder here(dir);
  for (const char *title : {(const char *)nullptr, ""}) {
    SCOPED_TRACE(title ? "empty title" : "no title");
    replaceTitle(level, title);
    bool said = false;
    scriptKeys(keyPress(KEY_ENTER, [&] { said = shows(24, 200, " The level needs a title before it can be saved. "); }));
    EXPECT_EQ(save2File(level), 0);
    EXPECT_TRUE(said);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_TRUE(filesIn(dir).empty());
  }
}

TEST_F(SaveDialogue, EscAtTheNameWritesNothing) {
  InFolder here(dir);
  writeFile("abc.bru", "kept");
  scriptKeys(typing("abc") + keyPress(KEY_ESC, nullptr, 27));
  EXPECT_EQ(save2File(level), 0);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_EQ(readFile("abc.bru"), "kept");
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"abc.bru"}));
}

// The write fails after the overwrite was answered: the old level stays whole and no
// part of the new one is left behind.
TEST_F(SaveDialogue, AFailedWriteIsReportedAndTheOldFileStaysWhole) {
  std::string old = smallLevelFile();
  old[0] = 'B';  // "B small one": a level file of its own
  std::unique_ptr<FileSizeLimit> fullDisk;
  // A read-only folder stops everyone but the super-user, who writes anyway; the file
  // is read-only too (a writable one would be written in place).
  auto readOnlyFolder = [&] {
    chmod(dir.c_str(), 0555);
    chmod((dir + "/mine.bru").c_str(), 0444);
  };
  bool folderStopsUs = false;
  {
    chmod(dir.c_str(), 0555);
    FILE *probe = fopen((dir + "/probe").c_str(), "wb");
    folderStopsUs = probe == nullptr;
    if (probe) fclose(probe);
    remove((dir + "/probe").c_str());
    chmod(dir.c_str(), 0755);
  }
  struct Case {
    const char *what;
    std::function<void()> breakIt;
  };
  std::vector<Case> cases = {{"the disk is full", [&] { fullDisk = std::make_unique<FileSizeLimit>(100); }}};
  if (folderStopsUs) cases.push_back({"the folder and the file are made read-only", readOnlyFolder});

  InFolder here(dir);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("mine.bru", old);
    bool said = false;
    scriptKeys(typing("mine") + ENTER + keyPress(KEY_Y, c.breakIt, 'y') +
               keyPress(KEY_SPACE, [&] { said = shows(24, 200, " Couldn't save file. "); }));
    EXPECT_EQ(save2File(level), 0);
    fullDisk.reset();
    chmod(dir.c_str(), 0755);
    chmod("mine.bru", 0644);
    EXPECT_TRUE(said);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(readFile("mine.bru"), old);
    EXPECT_EQ(filesIn(dir), std::set<std::string>({"mine.bru"}));
  }

  // Nothing of a new file that could not be written is left.
  scriptKeys(typing("new") + keyPress(KEY_ENTER, [&] { fullDisk = std::make_unique<FileSizeLimit>(100); }, 13) +
             keyPress(KEY_SPACE));
  EXPECT_EQ(save2File(level), 0);
  fullDisk.reset();
  EXPECT_EQ(filesIn(dir), std::set<std::string>({"mine.bru"}));
}

}  // namespace
