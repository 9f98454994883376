// The level editor on a memory screen with scripted keys, in a scratch folder: what
// each key does to the level and to `saved`, the start rules, the exit question, and
// the board it paints.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "board_text.h"
#include "editor/edit_history.h"
#include "editor/level_editor.h"
#include "editor/rules/level_file.h"
#include "editor/side_panel.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "play/rules/course_data.h"
#include "play/rules/levels.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "shell/course_sequence.h"
#include "support.h"

namespace {
Keys times(int n, int code) {
  Keys k;
  for (int i = 0; i < n; i++) k.push_back({code, nullptr});
  return k;
}
const Keys ENTER = keyPress(KEY_ENTER, nullptr, 13);
const Keys ESC = keyPress(KEY_ESC, nullptr, 27);
// T, the title typed into the empty field, Enter.
Keys title(const std::string &text) { return keyPress(KEY_T) + typing(text) + ENTER; }
// S or O and a file name.
Keys save(const std::string &name) { return keyPress(KEY_S) + typing(name) + ENTER; }
Keys open(const std::string &name) { return keyPress(KEY_O) + typing(name) + ENTER; }
// Enter, then the moves to slot 1 from wherever the picker opens, on to `slot`, and
// Enter again to choose it.
Keys pick(int slot) {
  Keys k = keyPress(KEY_ENTER) + keyPress(KEY_UP) + times(12, KEY_LEFT);
  if (slot > 13) k = k + keyPress(KEY_DOWN);
  return k + times((slot - 1) % 13, KEY_RIGHT) + keyPress(KEY_ENTER);
}
// The cursor from (0, 0) to (x, y).
Keys goTo(int x, int y) { return times(x, KEY_RIGHT) + times(y, KEY_DOWN); }

// The keys of a try (P) that follow its title banner, whose key is `banner`: Esc held
// opens the pause screen, Up marks "Quit playing" and Enter chooses it.
Keys quitTheTry(std::function<void()> atBanner = nullptr) {
  return keyPress(KEY_SPACE, [atBanner] {
           if (atBanner) atBanner();
           key[KEY_ESC] = 1;
         }) +
         keyPress(KEY_UP, [] { key[KEY_ESC] = 0; }) + ENTER;
}
const Keys TRY_AND_QUIT = keyPress(KEY_P) + quitTheTry();

// A level file with a tree at (0, 0), codes 23 to 28 at (10, 2) to (15, 2), the
// hero at (4, 4) facing west.
std::string openMeFile() {
  std::string bytes = "Opened";
  bytes += '\0';
  for (int cell = 0; cell < BOARD_CELLS; cell++) {
    int code = cell == 0 ? TILE_TREE : cell >= 50 && cell <= 55 ? cell - 50 + TILE_PIPE_FLOOR_NS : TILE_EMPTY;
    bytes += (char)(cell == 84 ? 124 + DIR_WEST : 95 + code);
  }
  return bytes;
}

class LevelEditor : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(120);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    set_palette(basePal);
    useFakeTime(true);  // the fades of a try take no real time
    writeFile(dir + "/open_me.bru", openMeFile());
  }

  void TearDown() override {
    watchdog(0);
    useFakeTime(false);
    ScreenTest::TearDown();
  }

  // Runs editing passes on `e` until the script is used up; false when the editor
  // was left.
  static bool run(EditorState &e, const Keys &script) {
    scriptKeys(script);
    text_mode(COLOUR_BACKGROUND);
    while (scriptedKeysLeft() > 0)
      if (!editingPass(e)) return false;
    return true;
  }

  std::string dir = scratchDir();
  InFolder here{dir};
};

TEST_F(LevelEditor, StartsWithAnEmptyBoardTheHeroAt9And9AndTheTree) {
  EditorState e;
  EXPECT_EQ(e.level.title, nullptr);
  for (int cell = 0; cell < BOARD_CELLS; cell++) ASSERT_EQ(e.level.map[cell], TILE_EMPTY);
  EXPECT_EQ(e.level.startX, 9);
  EXPECT_EQ(e.level.startY, 9);
  EXPECT_EQ(e.level.startDir, DIR_SOUTH);
  EXPECT_EQ(e.cursorX, 0);
  EXPECT_EQ(e.cursorY, 0);
  EXPECT_EQ(e.currentTile, TILE_TREE);
  EXPECT_EQ(e.pickerPos, 1);
  EXPECT_TRUE(e.saved);
}

TEST_F(LevelEditor, SavedFollowsEveryChangeSaveAndOpen) {
  // Each row runs from a fresh editor; `taken.bru` is there to be refused.
  writeFile("taken.bru", "taken");
  const struct {
    const char *what;
    Keys keys;
    bool saved;
    bool editing = true;
  } cases[] = {
    {"nothing done", {}, true},
    {"Space puts a tree", keyPress(KEY_SPACE), false},
    {"S after a change and a title", keyPress(KEY_SPACE) + title("One") + save("s1"), true},
    {"S without a title writes nothing", keyPress(KEY_SPACE) + keyPress(KEY_S) + keyPress(KEY_A), false},
    {"S given up at the name", keyPress(KEY_SPACE) + title("One") + keyPress(KEY_S) + ESC, false},
    {"S refused at the overwrite question", keyPress(KEY_SPACE) + title("One") + save("taken") + typing("n"), false},
    {"S over the old file answered y", keyPress(KEY_SPACE) + title("One") + save("taken") + typing("y"), true},
    {"Esc, Y without a title", keyPress(KEY_SPACE) + ESC + typing("y") + keyPress(KEY_A), false},
    {"Esc, Y and saved", keyPress(KEY_SPACE) + title("One") + ESC + typing("y") + typing("s2") + ENTER, true, false},
    {"O reads a file", keyPress(KEY_SPACE) + open("open_me"), true},
    {"O of a missing file", keyPress(KEY_SPACE) + open("missing") + keyPress(KEY_A), false},
    {"O of a missing file after nothing done", open("missing") + keyPress(KEY_A), true},
    {"O given up", keyPress(KEY_SPACE) + keyPress(KEY_O) + ESC, false},
    {"a first title", title("One"), false},
    {"a different title", title("One") + save("t1") + keyPress(KEY_T) + keyPress(KEY_END) + typing("s") + ENTER, false},
    {"the same title again", title("One") + save("t2") + keyPress(KEY_T) + ENTER, true},
    {"the title given up", title("One") + save("t3") + keyPress(KEY_T) + typing("x") + ESC, true},
    {"the title given up after a change", keyPress(KEY_SPACE) + keyPress(KEY_T) + ESC, false},
    {"Del on a tile", open("open_me") + keyPress(KEY_DEL), false},
    {"Del on empty ground", keyPress(KEY_DEL), true},
    {"Space of the tile already there", open("open_me") + keyPress(KEY_SPACE), true},
    {"Space of another tile over a tile", open("open_me") + pick(2) + keyPress(KEY_SPACE), false},
    {"the start put where it is, facing its way", pick(26) + goTo(9, 9) + keyPress(KEY_SPACE), true},
    {"the start turned", pick(25) + goTo(9, 9) + keyPress(KEY_SPACE), false},
    {"the start moved", pick(26) + keyPress(KEY_SPACE), false},
    {"cursor moves", keyPresses({KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP}), true},
    {"cursor moves after a change", keyPress(KEY_SPACE) + keyPresses({KEY_RIGHT, KEY_DOWN}), false},
    {"a tile picked", pick(3), true},
    {"the picker left with Esc after a change", keyPress(KEY_SPACE) + keyPress(KEY_ENTER) + ESC, false},
    {"other keys", keyPresses({KEY_A, KEY_2, KEY_F1, KEY_TAB}), true},
    {"U takes back a change", keyPress(KEY_SPACE) + keyPress(KEY_U), false},
    {"U with nothing to take back", keyPress(KEY_U), true},
    {"R puts a change back", keyPress(KEY_SPACE) + keyPress(KEY_U) + keyPress(KEY_R), false},
    {"R with nothing taken back", keyPress(KEY_R), true},
    {"U after a save", keyPress(KEY_SPACE) + title("One") + save("u1") + keyPress(KEY_U), false},
    {"R with nothing taken back after a save", keyPress(KEY_SPACE) + title("One") + save("u2") + keyPress(KEY_R), true},
    {"U after O: nothing before the file to go back to", keyPress(KEY_SPACE) + open("open_me") + keyPress(KEY_U), true},
    {"V and its answer", keyPress(KEY_V) + keyPress(KEY_A), true},
    {"V after a change", keyPress(KEY_SPACE) + keyPress(KEY_V) + keyPress(KEY_A), false},
    {"P, quit from the pause screen", TRY_AND_QUIT, true},
    {"P after a change", keyPress(KEY_SPACE) + TRY_AND_QUIT, false},
    {"Esc with nothing changed leaves", ESC, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EditorState e;
    EXPECT_EQ(run(e, c.keys), c.editing);
    EXPECT_EQ(e.saved, c.saved);
    releaseTitle(e.level);
  }
}

TEST_F(LevelEditor, TheStartIsAlwaysThereOnEmptyGround) {
  const struct {
    const char *what;
    Keys keys;
    int startX, startY, startDir;
    std::vector<int> trees;  // cells holding a tree afterwards
    bool saved;
  } cases[] = {
    {"Space of a tree on the start does nothing", goTo(9, 9) + keyPress(KEY_SPACE), 9, 9, DIR_SOUTH, {}, true},
    {"Del on the start does nothing", goTo(9, 9) + keyPress(KEY_DEL), 9, 9, DIR_SOUTH, {}, true},
    {"the start moved onto a tree takes its place",
     goTo(3, 2) + keyPress(KEY_SPACE) + keyPress(KEY_RIGHT) + keyPress(KEY_SPACE) + pick(25) + keyPress(KEY_SPACE), 4, 2, DIR_EAST, {43}, false},
    {"the old start cell takes tiles again", pick(23) + keyPress(KEY_SPACE) + pick(1) + goTo(9, 9) + keyPress(KEY_SPACE), 0, 0,
     DIR_NORTH, {9 * 20 + 9}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EditorState e;
    EXPECT_TRUE(run(e, c.keys));
    EXPECT_EQ(e.level.startX, c.startX);
    EXPECT_EQ(e.level.startY, c.startY);
    EXPECT_EQ(e.level.startDir, c.startDir);
    EXPECT_EQ(e.level.map[20 * c.startY + c.startX], TILE_EMPTY);
    std::vector<int> trees;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
      if (e.level.map[cell] == TILE_TREE) trees.push_back(cell);
      else EXPECT_EQ(e.level.map[cell], TILE_EMPTY) << cell;
    }
    EXPECT_EQ(trees, c.trees);
    EXPECT_EQ(e.saved, c.saved);
  }
}

TEST_F(LevelEditor, TheCursorStopsAtTheEdges) {
  const struct { int x, y, key, toX, toY; } cases[] = {
    {0, 0, KEY_UP, 0, 0},       {0, 0, KEY_LEFT, 0, 0},     {0, 0, KEY_RIGHT, 1, 0},    {0, 0, KEY_DOWN, 0, 1},
    {19, 19, KEY_DOWN, 19, 19}, {19, 19, KEY_RIGHT, 19, 19}, {19, 19, KEY_UP, 19, 18},  {19, 19, KEY_LEFT, 18, 19},
    {19, 0, KEY_RIGHT, 19, 0},  {19, 0, KEY_UP, 19, 0},     {0, 19, KEY_LEFT, 0, 19},   {0, 19, KEY_DOWN, 0, 19},
    {7, 12, KEY_UP, 7, 11},     {7, 12, KEY_DOWN, 7, 13},   {7, 12, KEY_LEFT, 6, 12},   {7, 12, KEY_RIGHT, 8, 12},
  };
  for (auto c : cases) {
    EditorState e;
    e.cursorX = c.x;
    e.cursorY = c.y;
    EXPECT_TRUE(editorKey(e, c.key));
    EXPECT_EQ(e.cursorX, c.toX) << c.x << "," << c.y << " key " << c.key;
    EXPECT_EQ(e.cursorY, c.toY) << c.x << "," << c.y << " key " << c.key;
  }
}

TEST_F(LevelEditor, TheExitQuestion) {
  const struct {
    const char *what;
    Keys answer;
    bool editing;
    bool written;  // as.bru
  } cases[] = {
    {"N leaves without saving", typing("n"), false, false},
    {"C goes back to editing", typing("c"), true, false},
    {"Esc goes back to editing", ESC, true, false},
    {"other keys are ignored, then N", keyPresses({KEY_S, KEY_O, KEY_ENTER, KEY_SPACE}) + typing("N"), false, false},
    {"Y saves and leaves", typing("Y") + typing("as") + ENTER, false, true},
    {"Y, Esc at the name goes back to editing", typing("y") + ESC, true, false},
  };
  // Esc asks, and so does the window's close button; after it the game ends unless
  // the player goes back to editing.
  for (bool byClose : {false, true})
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(byClose ? "close button" : "Esc");
    remove("as.bru");
    EditorState e;
    e.currentTile = TILE_KEY;
    ASSERT_TRUE(run(e, keyPress(KEY_SPACE) + title("Ask")));
    BITMAP *before = create_bitmap(640, 480);
    blit(screen, before, 0, 0, 0, 0, 640, 480);
    bool asked = false, washedOut = false;
    Keys answer = c.answer;
    answer[0].onWait = [&] {
      washedOut = paletteIs(lightPal);
      BITMAP *expected = create_bitmap(640, 480);
      blit(before, expected, 0, 0, 0, 0, 640, 480);
      text_mode(COLOUR_BACKGROUND);
      textprintf(expected, pfont, 24, 200, COLOUR_HIGHLIGHT, " Want to save before exiting? (Yes/No/Cancel) ");
      asked = differences(screen, expected) == 0;
      destroy_bitmap(expected);
    };
    scriptKeys(answer);
    if (byClose) requestClose();
    EXPECT_EQ(editorKey(e, byClose ? KEY_QUIT_REQUESTED : KEY_ESC), c.editing);
    EXPECT_EQ(quitRequested(), byClose && !c.editing);
    cancelQuitRequest();
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(washedOut);
    EXPECT_TRUE(paletteIs(basePal));
    EXPECT_EQ(e.saved, c.written);
    EXPECT_EQ(e.level.map[0], TILE_KEY) << "the level is as it was";
    EXPECT_EQ(readFile("as.bru") != "(missing)", c.written);
    if (c.editing && c.answer.size() == 1) {
      // C and Esc: the strip is back and the panel drawn again.
      EXPECT_EQ(differences(screen, before), 0);
    }
    destroy_bitmap(before);
    releaseTitle(e.level);
  }
}

TEST_F(LevelEditor, YesToTheExitQuestionWithoutATitleSaysSoAndGoesOnEditing) {
  EditorState e;
  ASSERT_TRUE(run(e, keyPress(KEY_SPACE)));
  bool said = false;
  BITMAP *expected = create_bitmap(640, 480);
  scriptKeys(typing("y") + keyPress(KEY_SPACE, [&] {
               blit(screen, expected, 0, 0, 0, 0, 640, 480);
               text_mode(COLOUR_BACKGROUND);
               textprintf(expected, pfont, 24, 200, COLOUR_HIGHLIGHT, " The level needs a title before it can be saved. ");
               said = differences(screen, expected) == 0;
             }));
  EXPECT_TRUE(editorKey(e, KEY_ESC));
  EXPECT_TRUE(said);
  EXPECT_FALSE(e.saved);
  EXPECT_EQ(e.level.map[0], TILE_TREE);
  destroy_bitmap(expected);
}

TEST_F(LevelEditor, AQuitRequestLeavesWithoutAsking) {
  EXPECT_EXIT(
      {
        // A key already typed when the request comes is not acted on.
        EditorState e;
        e.saved = false;
        scriptKeys(keyPress(KEY_SPACE));
        requestQuit();
        exit(editingPass(e) || e.level.map[0] != TILE_EMPTY ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        // The request comes while the exit question waits.
        EditorState e;
        scriptKeys(keyPress(KEY_SPACE) + ESC + keyPress(KEY_C, requestQuit));
        text_mode(COLOUR_BACKGROUND);
        bool editing = editingPass(e) && editingPass(e);
        exit(editing || scriptedKeysLeft() != 0 || !paletteIs(basePal) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The names of rescue files `first` to `last`.
std::vector<std::string> rescues(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; n++) names.push_back(rescueFileName(n));
  return names;
}
std::set<std::string> setOf(const std::vector<std::string> &names) { return {names.begin(), names.end()}; }

TEST(RescueNames, KeepToEightCharactersPastNinetyNine) {
  const struct {
    int n;
    const char *name;
  } cases[] = {{1, "rescue01.bru"}, {9, "rescue09.bru"}, {99, "rescue99.bru"}, {100, "rescu100.bru"},
               {999, "rescu999.bru"}, {1000, "resc1000.bru"}, {99999, "res99999.bru"}};
  for (const auto &c : cases) {
    EXPECT_EQ(rescueFileName(c.n), c.name);
    EXPECT_TRUE(isLevelFileName(c.name)) << c.name;
  }
}

// What the editor does when the window is closed or the game gets a signal, with and
// without unsaved changes: a signal cannot wait for an answer, so unsaved work goes to
// a file of its own, never over another one, named on standard error.
TEST_F(LevelEditor, QuitRequestsKeepUnsavedWork) {
  const struct {
    const char *what;
    Keys changes;
    void (*request)();
    std::vector<std::string> taken;  // files there before
    const char *kept;                // the file the level goes to, or none
    std::set<std::string> after;     // the files there after
  } cases[] = {
    {"close button, nothing changed", {}, requestClose, {}, nullptr, {}},
    {"close button after a save", keyPress(KEY_SPACE) + title("Done") + save("done"), requestClose, {}, nullptr,
     {"done.bru"}},
    {"signal, nothing changed", {}, requestQuit, {}, nullptr, {}},
    {"signal after a save", keyPress(KEY_SPACE) + title("Done") + save("done"), requestQuit, {}, nullptr,
     {"done.bru"}},
    {"signal with changes", keyPress(KEY_SPACE) + title("Work"), requestQuit, {}, "rescue01.bru", {"rescue01.bru"}},
    {"signal with changes, first names taken", keyPress(KEY_SPACE), requestQuit, {"rescue01.bru", "rescue02.bru"},
     "rescue03.bru", {"rescue01.bru", "rescue02.bru", "rescue03.bru"}},
    {"signal with changes, all of rescue01 to rescue99 taken", keyPress(KEY_SPACE), requestQuit, rescues(1, 99),
     "rescu100.bru", setOf(rescues(1, 100))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto &entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
    for (const std::string &name : c.taken) writeFile(name, "taken");
    EditorState e;
    ASSERT_TRUE(run(e, c.changes));
    std::string level;
    levelFileBytes(e.level, level);
    scriptKeys({});
    c.request();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(editingPass(e)) << "the editor is left without a question";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(quitRequested()) << "and the game ends";
    cancelQuitRequest();
    for (const std::string &name : c.taken) EXPECT_EQ(readFile(name), "taken");
    if (c.kept) {
      EXPECT_EQ(readFile(c.kept), level);
      EXPECT_NE(said.find(c.kept), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    } else {
      EXPECT_EQ(said, "");
    }
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(".")) files.insert(entry.path().filename());
    EXPECT_EQ(files, c.after);
    releaseTitle(e.level);
  }
}

// A rescue that cannot be written anywhere (the folder is gone) says so, loses the
// level, and the editor returns 1 so that the game ends with that status.
TEST_F(LevelEditor, ARescueThatCannotBeWrittenEndsTheEditorWithAFailure) {
  std::string gone = dir + "/gone";
  ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
  InFolder inGone{gone};
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  scriptKeys(keyPress(KEY_SPACE) + keyPress(KEY_DOWN, requestQuit));
  testing::internal::CaptureStderr();
  int status = levelEditor();
  std::string said = testing::internal::GetCapturedStderr();
  cancelQuitRequest();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_NE(said.find("could not be kept"), std::string::npos) << said;
}

TEST_F(LevelEditor, AnOpenedFilesFloorsAndCrownsAreKeptAndSaved) {
  EditorState e;
  ASSERT_TRUE(run(e, open("open_me") + goTo(19, 19) + keyPress(KEY_SPACE) + save("again")));
  EXPECT_TRUE(e.saved);
  EXPECT_STREQ(e.level.title, "Opened");
  for (int code = TILE_PIPE_FLOOR_NS; code <= TILE_TREE_FROM_E; code++) EXPECT_EQ(e.level.map[50 + code - 23], code);
  std::string expected = openMeFile();
  expected[7 + 399] = (char)(95 + TILE_TREE);
  EXPECT_EQ(readFile("again.bru"), expected);
  releaseTitle(e.level);
}

// A missing file, and what is no level file to read: a named pipe (never waited on), a
// folder, a file larger than any level file.
TEST_F(LevelEditor, AFileThatCannotBeOpenedIsNamedAndTheLevelKept) {
  ASSERT_EQ(mkfifo((dir + "/piped.bru").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir + "/folder.bru").c_str(), 0755), 0);
  writeFile(dir + "/large.bru", openMeFile() + std::string(LEVEL_FILE_MAX_BYTES, '#'));
  for (const char *name : {"nothere", "piped", "folder", "large"}) {
    SCOPED_TRACE(name);
    clear_to_color(screen, 0);  // nothing said for the file before
    EditorState e;
    e.level.map[7] = TILE_STUB;
    bool said = false;
    BITMAP *expected = create_bitmap(640, 480);
    scriptKeys(typing(name) + ENTER + keyPress(KEY_SPACE, [&] {
                 blit(screen, expected, 0, 0, 0, 0, 640, 480);
                 text_mode(COLOUR_BACKGROUND);
                 textprintf(expected, pfont, 128, 200, COLOUR_HIGHLIGHT, "%s.bru", name);
                 textprintf(expected, pfont, 24, 224, COLOUR_HIGHLIGHT, " Couldn't open file. ");
                 said = differences(screen, expected) == 0;
               }));
    text_mode(COLOUR_BACKGROUND);
    EXPECT_TRUE(editorKey(e, KEY_O));
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_TRUE(said);
    EXPECT_EQ(e.level.map[7], TILE_STUB);
    EXPECT_EQ(e.level.title, nullptr);
    destroy_bitmap(expected);
  }
}

TEST_F(LevelEditor, PaintsTilesOnTheirFloorsTheHeroAndTheCursor) {
  EditorState e;
  e.level.map[0] = TILE_TREE;              // its neighbour (1, 0) is a pipe, (0, 1) empty ground
  e.level.map[1] = TILE_PIPE_G_WE;
  e.level.map[2] = TILE_PIPE_FLOOR_NS;     // from a file: drawn as it is
  e.level.map[20 * 5 + 6] = TILE_SPINPIPE_NS;
  e.level.map[20 * 19 + 19] = TILE_KEY;
  e.level.startX = 3;
  e.level.startY = 4;
  e.level.startDir = DIR_WEST;
  e.cursorX = 19;
  e.cursorY = 19;
  BITMAP *expected = create_bitmap(640, 480);
  fillPattern(expected);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) draw_rle_sprite(expected, tile[TILE_EMPTY].image, 24 * x, 24 * y);
  draw_rle_sprite(expected, tile[TILE_TREE].image, 0, 0);
  draw_rle_sprite(expected, tile[TILE_PIPE_FLOOR_WE].image, 24, 0);
  draw_rle_sprite(expected, tile[TILE_PIPE_G_WE].image, 24, 0);
  draw_rle_sprite(expected, tile[TILE_PIPE_FLOOR_NS].image, 48, 0);
  draw_rle_sprite(expected, tile[TILE_PIPE_FLOOR_NS].image, 144, 120);
  draw_rle_sprite(expected, tile[TILE_SPINPIPE_NS].image, 144, 120);
  draw_rle_sprite(expected, tile[TILE_KEY].image, 456, 456);
  draw_rle_sprite(expected, brumoPic[DIR_WEST][0], 72, 96);
  rect(expected, 456, 456, 479, 479, COLOUR_TEXT);

  fillPattern(screen);
  int differing = -1;
  scriptKeys(keyPress(KEY_A, [&] { differing = differences(screen, expected); }));
  EXPECT_TRUE(editingPass(e));
  EXPECT_EQ(differing, 0);
  destroy_bitmap(expected);
}

TEST_F(LevelEditor, EscAtOnceLeavesFromTheEmptyBoard) {
  // The empty board, the hero at (9, 9) facing south, the cursor at (0, 0), and the
  // panel with the tree.
  BITMAP *expected = create_bitmap(640, 480);
  BITMAP *real = screen;
  screen = expected;
  printInfo(TILE_TREE);
  screen = real;
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) draw_rle_sprite(expected, tile[TILE_EMPTY].image, 24 * x, 24 * y);
  draw_rle_sprite(expected, brumoPic[DIR_SOUTH][0], 9 * 24, 9 * 24);
  rect(expected, 0, 0, 23, 23, COLOUR_TEXT);
  int differing = -1;
  scriptKeys(keyPress(KEY_ESC, [&] { differing = differences(screen, expected); }));
  fillPattern(screen);
  EXPECT_EQ(levelEditor(), 0);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  destroy_bitmap(expected);
}

// The editor's state after U and R: which cells hold what, the start, the title and
// `saved`. Cursor moves, the picker and saving are no changes; O starts afresh.
TEST_F(LevelEditor, UndoAndRedo) {
  const struct {
    const char *what;
    Keys keys;
    std::vector<std::pair<int, int>> cells;  // (cell, code) of every cell not empty
    int start;                               // the start cell
    const char *title;
    bool saved;
  } cases[] = {
    {"nothing to take back", keyPress(KEY_U), {}, 189, nullptr, true},
    {"a tree taken back", keyPress(KEY_SPACE) + keyPress(KEY_U), {}, 189, nullptr, false},
    {"and put back", keyPress(KEY_SPACE) + keyPresses({KEY_U, KEY_R}), {{0, TILE_TREE}}, 189, nullptr, false},
    {"past the oldest step nothing more happens",
     keyPress(KEY_SPACE) + keyPress(KEY_RIGHT) + keyPress(KEY_SPACE) + keyPresses({KEY_U, KEY_U, KEY_U, KEY_U}), {},
     189, nullptr, false},
    {"past the newest step nothing more happens", keyPress(KEY_SPACE) + keyPresses({KEY_U, KEY_R, KEY_R, KEY_R}),
     {{0, TILE_TREE}}, 189, nullptr, false},
    {"a step back at a time", keyPress(KEY_SPACE) + keyPress(KEY_RIGHT) + keyPress(KEY_SPACE) + keyPress(KEY_U),
     {{0, TILE_TREE}}, 189, nullptr, false},
    {"a new change forgets what could be put back",
     keyPress(KEY_SPACE) + keyPress(KEY_U) + keyPress(KEY_RIGHT) + keyPress(KEY_SPACE) + keyPress(KEY_R),
     {{1, TILE_TREE}}, 189, nullptr, false},
    {"cursor moves and the picker are no steps",
     keyPress(KEY_SPACE) + keyPresses({KEY_RIGHT, KEY_DOWN}) + pick(3) + keyPress(KEY_U), {}, 189, nullptr, false},
    {"a tile over another taken back", keyPress(KEY_SPACE) + pick(2) + keyPress(KEY_SPACE) + keyPress(KEY_U),
     {{0, TILE_TREE}}, 189, nullptr, false},
    {"Del taken back", keyPress(KEY_SPACE) + keyPress(KEY_DEL) + keyPress(KEY_U), {{0, TILE_TREE}}, 189, nullptr,
     false},
    {"the first title taken back", title("One") + keyPress(KEY_U), {}, 189, nullptr, false},
    {"a changed title taken back",
     title("One") + keyPress(KEY_T) + keyPress(KEY_END) + typing("s") + ENTER + keyPress(KEY_U), {}, 189, "One",
     false},
    {"the start's move taken back", pick(26) + goTo(2, 1) + keyPress(KEY_SPACE) + keyPress(KEY_U), {}, 189,
     nullptr, false},
    {"the start put on a tree, taken back",
     keyPress(KEY_SPACE) + pick(25) + keyPress(KEY_SPACE) + keyPress(KEY_U), {{0, TILE_TREE}}, 189, nullptr,
     false},
    {"the start put on a tree, taken back and put back",
     keyPress(KEY_SPACE) + pick(25) + keyPress(KEY_SPACE) + keyPresses({KEY_U, KEY_R}), {}, 0, nullptr, false},
    {"after a save: back to before the last change", keyPress(KEY_SPACE) + title("One") + save("s1") +
     keyPress(KEY_RIGHT) + keyPress(KEY_SPACE) + keyPress(KEY_U) + keyPress(KEY_U), {{0, TILE_TREE}}, 189, nullptr,
     false},
    {"after a save: taken back and put back is a change", keyPress(KEY_SPACE) + title("One") + save("s2") +
     keyPress(KEY_U) + keyPress(KEY_R), {{0, TILE_TREE}}, 189, "One", false},
    {"O starts afresh", keyPress(KEY_SPACE) + open("open_me") + keyPress(KEY_U),
     {{0, TILE_TREE}, {50, 23}, {51, 24}, {52, 25}, {53, 26}, {54, 27}, {55, 28}}, 84, "Opened", true},
    {"after O, its own changes", open("open_me") + keyPress(KEY_DEL) + keyPresses({KEY_U, KEY_U}),
     {{0, TILE_TREE}, {50, 23}, {51, 24}, {52, 25}, {53, 26}, {54, 27}, {55, 28}}, 84, "Opened", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EditorState e;
    EXPECT_TRUE(run(e, c.keys));
    std::vector<std::pair<int, int>> cells;
    for (int cell = 0; cell < BOARD_CELLS; cell++)
      if (e.level.map[cell] != TILE_EMPTY) cells.push_back({cell, e.level.map[cell]});
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(BOARD_W * e.level.startY + e.level.startX, c.start);
    if (c.title) {
      EXPECT_STREQ(e.level.title, c.title);
    } else {
      EXPECT_EQ(e.level.title, nullptr);
    }
    EXPECT_EQ(e.saved, c.saved);
    releaseTitle(e.level);
  }
}

// A hundred and more changes can be taken back one by one, and put back again.
TEST_F(LevelEditor, MoreThanAHundredStepsBack) {
  EditorState e;
  Keys changes;
  for (int i = 0; i < 60; i++) changes = changes + keyPresses({KEY_SPACE, KEY_DEL});  // 120 changes
  ASSERT_TRUE(run(e, changes + times(119, KEY_U)));
  EXPECT_EQ(e.level.map[0], TILE_TREE) << "back to after the first change";
  ASSERT_TRUE(run(e, times(2, KEY_U)));
  EXPECT_EQ(e.level.map[0], TILE_EMPTY);
  ASSERT_TRUE(run(e, times(119, KEY_R)));
  EXPECT_EQ(e.level.map[0], TILE_TREE);
  ASSERT_TRUE(run(e, times(2, KEY_R)));
  EXPECT_EQ(e.level.map[0], TILE_EMPTY);
  EXPECT_FALSE(e.saved);

  // Beyond the history's length the oldest changes are forgotten.
  EditHistory history;
  CourseClass level = courseOfText({"v"});
  for (size_t i = 0; i < HISTORY_STEPS + 50; i++) {
    rememberChange(history, level);
    level.map[1] = i % 2 ? TILE_TREE : TILE_STUB;
  }
  size_t back = 0;
  while (undoChange(history, level)) back++;
  EXPECT_EQ(back, HISTORY_STEPS);
}

// P: the level as it stands is played as the course plays a level, and afterwards the
// editor, thisCourse, the course's progress and the folder are as they were.
TEST_F(LevelEditor, ATryLeavesEverythingAsItWas) {
  // Down twice: onto the key, which opens the gate, then into the gate.
  const std::vector<std::string> level = {"...v", "...K", "...G"};
  bool ended = false;
  const struct {
    const char *what;
    const char *title;     // the level's
    const char *fileName;  // the editor's
    const char *banner;    // what the title banner shows
    Keys afterBanner;      // the try from its title banner on
    bool finished;         // the level-end banner came
  } cases[] = {
    {"played to its end", "Try me", "", " Try me ",
     keyPress(KEY_SPACE, [] { key[KEY_DOWN] = 1; }) + keyPress(KEY_A, [&] {
       key[KEY_DOWN] = 0;
       ended = shows(240 - 7 * 8, 224, " You made it! ", COLOUR_HIGHLIGHT);
     }),
     true},
    {"quit from the pause screen", "Try me", "tried.bru", " Try me ", quitTheTry(), false},
    {"without a title, under its file's name", "", "tried.bru", " tried.bru ", quitTheTry(), false},
    {"restarted, then quit", nullptr, "", "  ",
     keyPress(KEY_SPACE, [] { key[KEY_ESC] = 1; }) + keyPress(KEY_DOWN, [] { key[KEY_ESC] = 0; }) + ENTER +
         quitTheTry(),
     false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ended = false;
    EditorState e;
    courseFromText(e.level, level);
    e.level.keys = 0;  // as an edited level's: counted afresh for the try
    if (c.title) replaceTitle(e.level, c.title);
    e.fileName = c.fileName;
    e.cursorX = 7;
    e.cursorY = 11;
    e.currentTile = TILE_PIPE_B_WE;
    e.pickerPos = 14;
    e.saved = false;
    rememberChange(e.history, e.level);
    LevelSnapshot before = snapshotOf(e.level);

    loadCourse(4);
    CourseClass course = thisCourse;
    courseState.levelIndex = 3;
    courseState.totalSeconds = 77;

    bool bannerShown = false, nameShown = false;
    std::string banner = c.banner;
    Keys keys = c.afterBanner;
    auto afterBanner = keys[0].onWait;
    keys[0].onWait = [&, banner, afterBanner] {
      bannerShown = shows(240 - 4 * (int)banner.size(), 224, banner.c_str(), COLOUR_HIGHLIGHT);
      nameShown = shows(504, 32, c.fileName, COLOUR_TEXT);
      if (afterBanner) afterBanner();
    };
    scriptKeys(keys);
    fillPattern(screen);
    EXPECT_TRUE(editorKey(e, KEY_P));
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(nameShown) << "the file's name stands where a level's number would";
    EXPECT_EQ(ended, c.finished);

    LevelSnapshot after = snapshotOf(e.level);
    EXPECT_EQ(memcmp(after.map, before.map, sizeof after.map), 0);
    EXPECT_EQ(after.startX, before.startX);
    EXPECT_EQ(after.startY, before.startY);
    EXPECT_EQ(after.hasTitle, before.hasTitle);
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(e.cursorX, 7);
    EXPECT_EQ(e.cursorY, 11);
    EXPECT_EQ(e.currentTile, TILE_PIPE_B_WE);
    EXPECT_EQ(e.pickerPos, 14);
    EXPECT_FALSE(e.saved);
    EXPECT_EQ(e.history.undo.size(), 1u);
    EXPECT_EQ(e.fileName, c.fileName);

    EXPECT_EQ(memcmp(thisCourse.map, course.map, sizeof course.map), 0);
    EXPECT_EQ(thisCourse.title, course.title);
    EXPECT_EQ(thisCourse.bestMoves, course.bestMoves);
    EXPECT_EQ(courseState.levelIndex, 3);
    EXPECT_EQ(courseState.totalSeconds, 77);
    EXPECT_EQ(courseState.courseMode, MODE_NONE);
    EXPECT_EQ(readFile("tried.bru"), "(missing)");
    EXPECT_TRUE(paletteIs(basePal));

    // The panel is drawn again, as the editor shows it.
    BITMAP *expected = create_bitmap(640, 480);
    BITMAP *real = screen;
    screen = expected;
    printInfo(TILE_PIPE_B_WE);
    screen = real;
    EXPECT_TRUE(sameRegion(screen, expected, 480, 0, 160, 480));
    destroy_bitmap(expected);
    releaseTitle(e.level);
  }
  releaseTitle(thisCourse);
  courseState.levelIndex = 0;
  courseState.totalSeconds = 0;
}

TEST_F(LevelEditor, AQuitRequestEndsATry) {
  EditorState e;
  replaceTitle(e.level, "Quit");
  scriptKeys(keyPress(KEY_SPACE, requestQuit));
  EXPECT_FALSE(editorKey(e, KEY_P));
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_STREQ(e.level.title, "Quit");
  cancelQuitRequest();
  releaseTitle(e.level);
}

// V answers on the message line over the washed-out board and waits for a key; S
// tells the same over the board until the next key, which then does what it does.
TEST_F(LevelEditor, TheCheckAnswersOnTheMessageLine) {
  const struct {
    const char *what;
    std::vector<std::string> rows;
    const char *answer;
  } cases[] = {
    {"one slide to the key, a press toward the gate", {"v", "K", "G"}, "Fewest moves: 1"},
    {"no gate", {"v", "K"}, "Cannot be finished: no gate on the board"},
    {"the gate walled in", {"v", "K", "", "TTT", "TGT", "TTT"}, "Cannot be finished: no way to any gate"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EditorState e;
    courseFromText(e.level, c.rows);
    e.level.keys = 0;  // counted afresh by the check
    e.cursorY = 1;     // on the key
    LevelSnapshot before = snapshotOf(e.level);
    std::string answer = std::string(" ") + c.answer + " ";
    bool told = false, washedOut = false;
    scriptKeys(keyPress(KEY_DEL, [&] {
      told = shows(24, 200, answer.c_str(), COLOUR_HIGHLIGHT);
      washedOut = paletteIs(lightPal);
    }));
    text_mode(COLOUR_BACKGROUND);
    EXPECT_TRUE(editorKey(e, KEY_V));
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_TRUE(told);
    EXPECT_TRUE(washedOut);
    EXPECT_TRUE(paletteIs(basePal));
    EXPECT_EQ(memcmp(snapshotOf(e.level).map, before.map, sizeof before.map), 0) << "the key after the answer is not done";
    EXPECT_TRUE(e.saved);

    // Saved, the level is checked too; the answer stays until the next key.
    told = false;
    ASSERT_TRUE(run(e, title("Told") + save("told") + keyPress(KEY_RIGHT, [&] {
                         told = shows(24, 200, answer.c_str(), COLOUR_HIGHLIGHT);
                       })));
    EXPECT_TRUE(told);
    EXPECT_EQ(e.cursorX, 1) << "the key after the answer is done";
    EXPECT_TRUE(e.saved);
    remove("told.bru");
    releaseTitle(e.level);
  }
}

// Esc stops a check before its answer (other keys meanwhile do nothing), and the
// message line shows how far it got until then; the board is as it was.
TEST_F(LevelEditor, EscStopsACheck) {
  EditorState e;
  settleMap(COURSE_MAPS[NUM_LEVELS - 1], e.level);  // many slices of work
  e.level.keys = 0;
  LevelSnapshot before = snapshotOf(e.level);
  drawEditorBoard(e);
  BITMAP *board = create_bitmap(640, 480);
  blit(screen, board, 0, 0, 0, 0, 640, 480);
  bool working = false;
  scriptKeys(keyPress(KEY_S) + keyPress(KEY_ESC, [&] {
               working = shows(24, 200, " Checking: ", COLOUR_HIGHLIGHT);
             }));
  text_mode(COLOUR_BACKGROUND);
  EXPECT_TRUE(editorKey(e, KEY_V));
  EXPECT_EQ(scriptedKeysLeft(), 0) << "no answer waits for a key";
  EXPECT_TRUE(working);
  EXPECT_TRUE(sameRegion(screen, board, 0, 200, 640, 16)) << "the message line is put back";
  EXPECT_EQ(memcmp(snapshotOf(e.level).map, before.map, sizeof before.map), 0);
  EXPECT_TRUE(e.saved) << "S during the check saved nothing";
  EXPECT_TRUE(paletteIs(basePal));
  destroy_bitmap(board);
}

}  // namespace
