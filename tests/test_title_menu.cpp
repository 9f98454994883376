// The title menu on a memory screen with scripted keys: the marks and their
// wrap-around, what each entry hands to the course sequence, and the open-file prompt
// with own level files, good and bad, played through the course sequence.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "board_text.h"
#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "play/board_draw.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "shell/course_sequence.h"
#include "shell/title_menu.h"
#include "support.h"
#include "support_files.h"
#include "hiscore_rows.h"
#include "screens/rules/hiscore.h"

namespace {
// Scripted keys drive titleMenu, and mostly courseSequence after it, while callbacks look at the
// screen each time a key is awaited. The two functions communicate through globals: menuSelection
// holds the marked entry, courseState carries the mode and file name to be played, and running
// turns false when the program is to end. A script has to be set before the call that uses it up,
// and one script often spans two turns of the loop, its last key quitting the menu that comes
// back. Tests that need level files first move into a scratch folder, and the fixture undoes this
// and resets the globals.
const long MORNING = 500000;   // day: the accent colour is 23
const long EVENING = 1400000;  // night: 215

const char *const ENTRY_TEXT[5] = {"Start the game", "Show past results", "Edit your own levels",
                                   "Play your own levels", "Quit"};

// The entry the screen marks: its two lines, above and below its text, run from x 252
// to 420 in colour 0 while the other four mark rows are colour 11 there; and its text
// alone is in the accent colour. -1 when the screen shows no single marked entry.
int markedEntry(int accent) {
  // Five entries have six mark rows, 24 pixels apart from y 320. Neighbouring entries share a row,
  // so entry e is marked by rows e and e + 1.
  int lit[6];
  for (int row = 0; row < 6; row++) {
    int dark = 0, bg = 0;
    for (int x = 252; x <= 420; x++) {
      dark += getpixel(screen, x, 320 + 24 * row) == COLOUR_TEXT;
      bg += getpixel(screen, x, 320 + 24 * row) == COLOUR_BACKGROUND;
    }
    // From 252 to 420 inclusive is 169 pixels. A row that is neither wholly marked nor wholly
    // plain, such as a half-erased line, ends the search with -1.
    if (dark == 169) lit[row] = 1;
    else if (bg == 169) lit[row] = 0;
    else return -1;
  }
  for (int e = 0; e < 5; e++) {
    bool only = true;
    // For entry 2, rows 2 and 3 (y 368 and 392) must be lit and the other four must not be.
    for (int row = 0; row < 6; row++) only &= lit[row] == (row == e || row == e + 1);
    for (int i = 0; i < 5; i++) only &= shows(260, 325 + 24 * i, ENTRY_TEXT[i], i == e ? accent : COLOUR_TEXT);
    if (only) return e;
  }
  return -1;
}

// The menu, the course sequence and the tests all change the same globals, so the fixture puts
// them into a known state before each test and frees what a test left in them.
class TitleMenu : public ScreenTest {
 protected:
  void SetUp() override {
    // Set before anything else and set to 0 first in TearDown, so that it covers the whole test,
    // the base SetUp included.
    watchdog(60);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);  // the fades of a game played here take no real time
    setRawclock(MORNING);
    menuSelection = MENU_START_GAME;
    running = true;
    courseState.courseMode = MODE_NONE;
    courseState.levelFile = nullptr;
  }
  void TearDown() override {
    watchdog(0);
    useFakeTime(false);
    releaseTitle(thisCourse);
    // The file name is an array made with new[]. A test that ran the course sequence leaves null
    // here, on which delete[] does nothing.
    delete[] courseState.levelFile;
    courseState.levelFile = nullptr;
    courseState.courseMode = MODE_NONE;
    // Stays empty unless the test went into the scratch folder, so only those tests have to change
    // back.
    if (!home.empty()) {
      EXPECT_EQ(chdir(home.c_str()), 0);
    }
    ScreenTest::TearDown();
  }
  // Level files lie in the current directory: the test's own scratch folder.
  void inScratchFolder() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The old folder has to be stored before the change, because TearDown returns to it.
    home = cwd;
    ASSERT_EQ(chdir(scratchDir().c_str()), 0);
  }
  // One turn of the program's loop: the menu, then whatever it handed over.
  void visit() {
    // Tests of the hand-over itself call titleMenu alone, because after courseSequence the mode
    // and file name are cleared again.
    titleMenu();
    courseSequence();
  }
  // Nothing is left to play, and the next visit's menu comes back with `entry` marked
  // (as `marked` records) and is quit.
  void menuComesBackAndQuits(const int &marked, int entry) {
    // The caller's script must still hold one Esc, whose callback sets `marked`. That happens
    // during the visit below, which is why `marked` comes in as a reference and is compared only
    // afterwards.
    EXPECT_EQ(courseState.courseMode, MODE_NONE);
    EXPECT_EQ(courseState.levelFile, nullptr);
    EXPECT_TRUE(running);
    visit();
    EXPECT_EQ(marked, entry);
    EXPECT_FALSE(running);
  }
  std::string home;
};

TEST_F(TitleMenu, UpAndDownMoveTheMarkWithWrapAround) {
  const struct {
    const char *name;
    int from;
    std::vector<int> keys;
    std::vector<int> marked;  // the entry marked while each key is awaited
  } cases[] = {
    {"Up from the first entry", 0, {KEY_UP, KEY_ENTER}, {0, 4}},
    {"Down from the last entry", 4, {KEY_DOWN, KEY_SPACE}, {4, 0}},
    {"Down through every entry", 0, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, {0, 1, 2, 3, 4, 0}},
    {"Up twice, from the first", 0, {KEY_UP, KEY_UP, KEY_DOWN, KEY_ENTER}, {0, 4, 3, 4}},
    {"other keys change nothing", 3, {KEY_T, KEY_LEFT, KEY_2, KEY_ESC}, {3, 3, 3, 3}},
  };
  for (const auto &c : cases) {
    menuSelection = c.from;
    // Rows that end on Quit or with Esc turn this false, so it is set again for each row.
    running = true;
    std::vector<int> seen;
    std::vector<ScriptedKey> script;
    // The mark is recorded before the key acts: Up and Enter from entry 0 give 0 and 4, the 4
    // being the entry that Enter chose. The clock stands at MORNING, hence the day accent.
    for (int code : c.keys) script.push_back({code, [&] { seen.push_back(markedEntry(COLOUR_DAY)); }});
    scriptKeys(script);
    titleMenu();
    EXPECT_EQ(seen, c.marked) << c.name;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.name;
    delete[] courseState.levelFile;
    courseState.levelFile = nullptr;
  }
}

TEST_F(TitleMenu, EachEntryHandsOverItsChoice) {
  // A screen that the entry runs is left with the keys after the choice.
  const struct {
    int entry;
    std::vector<int> keys;
    unsigned char mode;
    bool running;
  } cases[] = {
    {MENU_START_GAME, {KEY_ENTER}, MODE_COURSE, true},
    {MENU_START_GAME, {KEY_SPACE}, MODE_COURSE, true},
    {MENU_PAST_RESULTS, {KEY_ENTER, KEY_SPACE}, MODE_NONE, true},
    {MENU_EDIT_LEVELS, {KEY_SPACE, KEY_ESC}, MODE_NONE, true},
    {MENU_QUIT, {KEY_ENTER}, MODE_NONE, false},
    {MENU_QUIT, {KEY_SPACE}, MODE_NONE, false},
  };
  for (auto c : cases) {
    menuSelection = c.entry;
    running = true;
    // Without this stale value, the rows expecting MODE_NONE would pass even if the menu never
    // cleared the mode.
    courseState.courseMode = MODE_COURSE;  // left over from an earlier game
    std::vector<ScriptedKey> keys;
    for (int k : c.keys) keys.push_back({k, nullptr});
    scriptKeys(keys);
    // The results screen and the editor run inside this call, which is why their closing key is in
    // the same script.
    titleMenu();
    EXPECT_EQ(scriptedKeysLeft(), 0) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(courseState.courseMode, c.mode) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(courseState.levelFile, nullptr) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(running, c.running) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(menuSelection, c.entry) << ENTRY_TEXT[c.entry];
  }
}

TEST_F(TitleMenu, EscapeEndsTheProgramAsQuitDoes) {
  // From any entry, Esc leaves the menu with nothing to play and the program ending.
  for (int from = 0; from < 5; from++) {
    menuSelection = from;
    running = true;
    scriptKeys({KEY_ESC});
    visit();
    EXPECT_FALSE(running) << "Esc on " << ENTRY_TEXT[from];
    EXPECT_EQ(courseState.courseMode, MODE_NONE);
    // Esc ends the program without moving the mark to Quit.
    EXPECT_EQ(menuSelection, from);
  }
  menuSelection = MENU_START_GAME;
  running = true;
  // Up from the first entry wraps round to Quit, so this is the ordinary way to the same end.
  scriptKeys({KEY_UP, KEY_ENTER});
  visit();
  EXPECT_FALSE(running) << "Quit";
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
}

TEST_F(TitleMenu, TheEntryUsedLastIsStillMarkedWhenAScreenReturns) {
  // The results screen goes with any key; the editor, untouched, with Esc.
  const struct {
    int entry;
    int leaveScreen;
  } cases[] = {{MENU_PAST_RESULTS, KEY_SPACE}, {MENU_EDIT_LEVELS, KEY_ESC}};
  for (auto c : cases) {
    menuSelection = MENU_START_GAME;
    running = true;
    int marked[2] = {-1, -1};
    std::vector<ScriptedKey> keys;
    // The mark starts at entry 0, so as many Downs as the entry's number reach it.
    for (int i = 0; i < c.entry; i++) keys.push_back({KEY_DOWN, nullptr});
    keys.push_back({KEY_ENTER, [&] { marked[0] = markedEntry(COLOUR_DAY); }});
    keys.push_back({c.leaveScreen, nullptr});
    keys.push_back({KEY_ESC, [&] { marked[1] = markedEntry(COLOUR_DAY); }});
    scriptKeys(keys);
    // The first visit ends when the entry's screen is closed, with the program still running. The
    // second shows the menu again and takes the final Esc, where the second mark is recorded.
    visit();
    EXPECT_TRUE(running);
    visit();
    EXPECT_FALSE(running);
    EXPECT_EQ(marked[0], c.entry) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(marked[1], c.entry) << ENTRY_TEXT[c.entry];
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

TEST_F(TitleMenu, TheEntryIsStillMarkedAfterAGameIsQuit) {
  int marked = -1;
  // key[] is Allegro's table of keys held down, apart from the scripted presses. Esc is held from
  // the moment the course is chosen until the pause screen has been reached, and released just
  // before the Enter that quits the game. The last Esc belongs to the menu of the second visit.
  scriptKeys({{KEY_ENTER, [] { key[KEY_ESC] = 1; }},  // the course; Esc held opens the pause screen
              {KEY_SPACE, nullptr},                    // the title banner
              {KEY_UP, nullptr},
              {KEY_ENTER, [] { key[KEY_ESC] = 0; }},  // "Quit playing"
              {KEY_ESC, [&] { marked = markedEntry(COLOUR_DAY); }}});
  visit();
  EXPECT_TRUE(running);
  visit();
  EXPECT_FALSE(running);
  EXPECT_EQ(marked, MENU_START_GAME);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

// P (and H, which the gamepad's hint button sends) opens the practice list over the
// menu, whatever entry is marked; Esc there brings the menu back with that entry marked.
TEST_F(TitleMenu, PracticeIsOpenedWithPAndLeftWithEsc) {
  inScratchFolder();
  for (int code : {KEY_P, KEY_H}) {
    int marked = -1;
    bool list = false;
    // An entry other than the first shows that the list opens from wherever the mark stands and
    // that the mark is kept.
    menuSelection = MENU_EDIT_LEVELS;
    scriptKeys({{code, nullptr},
                {KEY_ESC, [&] { list = shows(288, 24, "Practice", COLOUR_HIGHLIGHT) && shows(80, 80, "Level 1", COLOUR_DAY); }},
                {KEY_ESC, [&] { marked = markedEntry(COLOUR_DAY); }}});
    // One visit uses all three keys: the list opens and closes within titleMenu, which then goes
    // on waiting, and the second Esc ends the program.
    visit();
    EXPECT_FALSE(running);
    EXPECT_TRUE(list) << code;
    EXPECT_EQ(marked, MENU_EDIT_LEVELS) << code;
    EXPECT_EQ(courseState.courseMode, MODE_NONE);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    running = true;
  }
}

// The whole menu screen as the library draws it from the data file's pictures.
void drawReferenceMenu(BITMAP *b, int day, int selected) {
  // The data file's objects are untyped pointers, so the caller must name one that really is an
  // RLE sprite.
  auto rle = [](int object) { return (RLE_SPRITE *)dfil[object].dat; };
  clear_to_color(b, COLOUR_BACKGROUND);
  for (int i = 0; i < 60; i++) {
    draw_sprite(b, (BITMAP *)dfil[OBJ_SIDE_STRIP].dat, 57, 8 * i);
    draw_sprite(b, (BITMAP *)dfil[OBJ_SIDE_STRIP].dat, 580, 8 * i);
  }
  // The column has six places but five pictures: the fifth place repeats the second picture.
  const int left[6] = {OBJ_MENU_LEFT_1, OBJ_MENU_LEFT_2, OBJ_MENU_LEFT_3, OBJ_MENU_LEFT_4, OBJ_MENU_LEFT_2, OBJ_MENU_LEFT_6};
  const int leftY[6] = {64, 120, 176, 232, 288, 352};
  for (int i = 0; i < 6; i++) draw_rle_sprite(b, rle(left[i]), 112, leftY[i]);
  draw_rle_sprite(b, rle(day ? OBJ_MENU_FOOT_DAY : OBJ_MENU_FOOT_NIGHT), 112, 440);
  stretch_sprite(b, (BITMAP *)dfil[day ? OBJ_DAY_PICTURE : OBJ_NIGHT_PICTURE].dat, 197, 64, 246, 232);
  draw_rle_sprite(b, rle(OBJ_MENU_RIGHT_1), 460, 96);
  draw_rle_sprite(b, rle(OBJ_MENU_RIGHT_2), 460, 168);
  draw_rle_sprite(b, rle(OBJ_MENU_RIGHT_3), 464, 240);
  vline(b, 244, 312, 448, COLOUR_TEXT);
  // These short strokes at all six rows stop at x 251, just before the stretch that markedEntry
  // reads, so they never count as a mark.
  for (int i = 0; i < 6; i++) hline(b, 236, 320 + 24 * i, 251, COLOUR_TEXT);
  // The marked entry's two lines carry on from the strokes: for entry 3 they are at y 392 and 416.
  hline(b, 252, 320 + 24 * selected, 420, COLOUR_TEXT);
  hline(b, 252, 344 + 24 * selected, 420, COLOUR_TEXT);
  text_mode(COLOUR_BACKGROUND);
  for (int i = 0; i < 5; i++)
    textprintf(b, pfont, 260, 325 + 24 * i, i != selected ? COLOUR_TEXT : day ? COLOUR_DAY : COLOUR_NIGHT, "%s",
               ENTRY_TEXT[i]);
  // The key to practice, under the entries.
  textprintf(b, pfont, 260, 456, COLOUR_TEXT, "P: Practice");
}

TEST_F(TitleMenu, DrawsItsScreenByDayAndByNight) {
  const struct {
    const char *time;
    long ticks;
    int day;
    int selected;
  } cases[] = {{"day", MORNING, 1, 0}, {"night", EVENING, 0, 3}};
  BITMAP *expected = create_bitmap(640, 480);
  for (auto c : cases) {
    setRawclock(c.ticks);
    // The picture and the washed-out palette left here must both be replaced by the menu before it
    // waits for its first key, or the checks in the callback fail.
    clear_to_color(screen, 0);
    set_palette(lightPal);
    menuSelection = c.selected;
    // The reference has to be ready before titleMenu starts, because the comparison happens inside
    // that call.
    drawReferenceMenu(expected, c.day, c.selected);
    int differing = -1;
    bool fullColour = false;
    scriptKeys({{KEY_ESC, [&] {
                   differing = differences(screen, expected);
                   PALETTE now;
                   get_palette(now);
                   fullColour = memcmp(now, basePal, sizeof now) == 0;
                 }}});
    titleMenu();
    EXPECT_EQ(differing, 0) << c.time;
    EXPECT_TRUE(fullColour) << c.time;
  }
  destroy_bitmap(expected);
}

// The open-file prompt as the library draws it, with `typed` in the field and, with
// `cursor`, the cursor after it.
void drawReferencePrompt(BITMAP *b, const char *typed, bool cursor) {
  clear_to_color(b, COLOUR_BACKGROUND);
  for (int i = 0; i < 60; i++) {
    draw_sprite(b, (BITMAP *)dfil[OBJ_SIDE_STRIP].dat, 57, 8 * i);
    draw_sprite(b, (BITMAP *)dfil[OBJ_SIDE_STRIP].dat, 580, 8 * i);
  }
  stretch_sprite(b, (BITMAP *)dfil[OBJ_DAY_PICTURE].dat, 197, 64, 246, 232);
  // Mode -1 draws letters without a background, so the day picture stays visible between them.
  text_mode(-1);
  textprintf(b, pfont, 228, 224, COLOUR_HIGHLIGHT, "Open file:");
  textprintf(b, pfont, 316, 224, COLOUR_HIGHLIGHT, "%s", typed);
  int at = (int)strlen(typed);
  // A character is 8 pixels wide, so after the six of "level_" the cursor runs from x 364 to 371.
  // With eight characters the field is full and no cursor is drawn.
  if (cursor && at < 8) hline(b, 316 + 8 * at, 239, 316 + 8 * at + 7, COLOUR_CURSOR);
}

TEST_F(TitleMenu, OpenFilePromptTakesAFileNameAndAddsTheExtension) {
  BITMAP *expected = create_bitmap(640, 480);
  drawReferencePrompt(expected, "level_", true);
  int differing = -1;
  bool washedOut = false;
  menuSelection = MENU_PLAY_OWN_LEVEL;
  // Blanks, full stops and other punctuation are refused; at most 8 characters.
  std::vector<ScriptedKey> name = typing("level. _");
  // The callback sits on the next key, since the screen shows the six accepted characters only
  // while that key is awaited.
  name.push_back({KEY_1, [&] {
                    differing = differences(screen, expected);
                    PALETTE now;
                    get_palette(now);
                    // washed out, but for the cursor's colour: the accent by day
                    washedOut = memcmp(now, lightPal, COLOUR_CURSOR * sizeof(RGB)) == 0 &&
                                memcmp(&now[COLOUR_CURSOR], &basePal[COLOUR_DAY], 3) == 0 &&
                                memcmp(&now[COLOUR_CURSOR + 1], &lightPal[COLOUR_CURSOR + 1], sizeof(RGB)) == 0;
                  },
                  '1'});
  // The 1 makes seven characters and x the eighth, so y and z are refused. With the extension
  // added, the name becomes "level_1x.bru".
  scriptKeys(keyPresses({KEY_ENTER}) + name + typing("xyz") + keyPresses({KEY_ENTER}));
  // Only the menu runs, so the chosen name is still there to be examined and no such file is
  // needed.
  titleMenu();
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(washedOut);
  EXPECT_EQ(courseState.courseMode, MODE_OWN_LEVEL);
  ASSERT_NE(courseState.levelFile, nullptr);
  EXPECT_STREQ(courseState.levelFile, "level_1x.bru");
  EXPECT_TRUE(running);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  destroy_bitmap(expected);
}

TEST_F(TitleMenu, EscapeInThePromptStartsNothingAndTheMenuComesBack) {
  int marked = -1;
  menuSelection = MENU_PLAY_OWN_LEVEL;
  // The second Enter meets an empty field and must leave the prompt open, because the letters and
  // the first Esc after it are meant for the prompt. The last Esc quits the menu on the next
  // visit.
  scriptKeys(keyPresses({KEY_ENTER, KEY_ENTER}) + typing("abc") +
             std::vector<ScriptedKey>{{KEY_ESC, nullptr}, {KEY_ESC, [&] { marked = markedEntry(COLOUR_DAY); }}});
  visit();
  menuComesBackAndQuits(marked, MENU_PLAY_OWN_LEVEL);
}

// Hero at (5, 5) under a gate, a tree to his west, no keys: Up finishes at once.
const std::vector<std::string> BESIDE_THE_GATE = {"", "", "", "", ".....G", "....Tv"};

// The bytes of a level file of BESIDE_THE_GATE, titled "Mine".
std::string goodLevelBytes() {
  CourseClass own;
  courseFromText(own, BESIDE_THE_GATE);
  replaceTitle(own, "Mine");
  std::string bytes;
  levelFileBytes(own, bytes);
  // The title belongs to this local course and has to be released by hand; the bytes already hold
  // what is needed of it.
  releaseTitle(own);
  return bytes;
}

TEST_F(TitleMenu, AnOwnLevelIsPlayedAndTheMenuComesBack) {
  inScratchFolder();
  writeFile("mine.bru", goodLevelBytes());
  bool nameOnPanel = false, levelEnd = false;
  int marked = -1;
  // Two Ups from the first entry go to 4 and then 3, "Play your own levels". The keys after the
  // name answer the title banner, the level-end banner and the menu of the next visit in turn.
  scriptKeys(keyPresses({KEY_UP, KEY_UP, KEY_ENTER}) + typing("mine") +
             std::vector<ScriptedKey>{
               {KEY_ENTER, nullptr},
               {KEY_SPACE, [&] {  // the title banner
                  nameOnPanel = shows(504, 32, "mine.bru", COLOUR_TEXT);
                  // Up is held while the banner still waits, so the hero walks into the gate as
                  // soon as play begins.
                  key[KEY_UP] = 1;
                }},
               {KEY_SPACE, [&] {  // the level-end banner
                  key[KEY_UP] = 0;
                  // The text has 14 characters of 8 pixels, so starting 7 characters left of x 240
                  // centres it there.
                  levelEnd = shows(240 - 7 * 8, 224, " You made it! ", COLOUR_HIGHLIGHT);
                }},
               {KEY_ESC, [&] { marked = markedEntry(COLOUR_DAY); }},
             });
  visit();
  EXPECT_TRUE(nameOnPanel);
  EXPECT_TRUE(levelEnd);
  menuComesBackAndQuits(marked, MENU_PLAY_OWN_LEVEL);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

TEST_F(TitleMenu, AnUnreadableLevelFileIsReportedAndTheMenuComesBack) {
  inScratchFolder();
  const std::string good = goodLevelBytes();
  // The title ends with a zero byte and the map follows it directly.
  const size_t mapStart = good.find('\0') + 1;
  // The map is stored row by row, 20 cells to a row, so cell (5, 5) is 105 bytes into it.
  const size_t start = mapStart + 5 * 20 + 5;  // the hero's cell
  // A start is stored as 124 plus its direction. Checking it here proves the offset right before
  // the damaged copies are made from it.
  ASSERT_EQ((unsigned char)good[start], 124 + DIR_SOUTH);
  std::string byteBelow = good, byteAbove = good, noStart = good;
  byteBelow[mapStart + 7] = 94;
  // Index 399 is the last of the 20 by 20 cells, so the check has to reach the very end of the
  // map.
  byteAbove[mapStart + 399] = (char)128;
  // 95 is an acceptable map byte, unlike the 94 above, so this file can be refused only because
  // its one start is gone.
  noStart[start] = 95;
  const struct {
    const char *what;
    const char *name;
    bool exists;
    std::string bytes;
  } cases[] = {
    {"a missing file", "nothing", false, ""},
    {"a map byte below the tile range", "below", true, byteBelow},
    {"a map byte above the start markers", "above", true, byteAbove},
    {"a file cut short in its map", "cut", true, good.substr(0, good.size() - 1)},
    {"a file cut short in its title", "title", true, "Mi"},
    {"an empty file", "empty", true, ""},
    {"a map without a start", "nostart", true, noStart},
    {"a file larger than any level file", "large", true, good + std::string(LEVEL_FILE_MAX_BYTES, '#')},
    // Made below: never waited on.
    {"a named pipe", "piped", false, ""},
    {"a folder", "folder", false, ""},
  };
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // here ever does, so a plain open would hang the menu.
  ASSERT_EQ(mkfifo("piped.bru", 0644), 0);
  ASSERT_EQ(mkdir("folder.bru", 0755), 0);
  BITMAP *expected = create_bitmap(640, 480);
  for (const auto &c : cases) {
    // The pipe and the folder already exist under their names and the first case must find no
    // file, so these three are not written.
    if (c.exists) writeFile(std::string(c.name) + ".bru", c.bytes);
    menuSelection = MENU_START_GAME;
    running = true;
    const std::string file = std::string(c.name) + ".bru";
    // The field is left empty and without a cursor because the full name, extension included, is
    // drawn in its place below.
    drawReferencePrompt(expected, "", false);
    textprintf(expected, pfont, 316, 224, COLOUR_HIGHLIGHT, "%s", file.c_str());
    textprintf_centre(expected, pfont, 320, 240, COLOUR_HIGHLIGHT, "Couldn't open file.");
    int differing = -1, marked = -1;
    scriptKeys(keyPresses({KEY_UP, KEY_UP, KEY_ENTER}) + typing(c.name) +
               std::vector<ScriptedKey>{
                 {KEY_ENTER, nullptr},
                 {KEY_T, [&] { differing = differences(screen, expected); }},
                 {KEY_ESC, [&] { marked = markedEntry(COLOUR_DAY); }},
               });
    // The message stays until a key is pressed. The T dismisses it, and the visit ends with the
    // program still running.
    visit();
    EXPECT_EQ(differing, 0) << c.what << ": the name and \"Couldn't open file.\" over the prompt";
    EXPECT_EQ(courseState.levelFile, nullptr) << c.what;
    EXPECT_TRUE(running) << c.what;
    visit();
    EXPECT_EQ(marked, MENU_PLAY_OWN_LEVEL) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what;
  }
  destroy_bitmap(expected);
}

// Whether every pixel of `text`'s letters at (x, y) is in `colour` on the screen,
// whatever lies behind them.
bool lettersShown(int x, int y, const char *text, int colour) {
  int w = text_length(pfont, text), h = text_height(pfont);
  BITMAP *letters = create_bitmap(w, h);
  // The letters are drawn alone on a plain bitmap, which then serves as a mask of the pixels to
  // look for. This needs a text colour different from the background colour.
  clear_to_color(letters, COLOUR_BACKGROUND);
  // text_mode is a global setting and returns the previous mode, which is put back so that the
  // screen under test is not drawn differently.
  int old = text_mode(-1);
  textprintf(letters, pfont, 0, 0, colour, "%s", text);
  text_mode(old);
  int drawn = 0, missing = 0;
  for (int py = 0; py < h; py++)
    for (int px = 0; px < w; px++)
      if (getpixel(letters, px, py) == colour) {
        drawn++;
        missing += getpixel(screen, x + px, y + py) != colour;
      }
  destroy_bitmap(letters);
  // Text that leaves no pixel in the mask would have nothing to miss, so it counts as not shown.
  return drawn > 0 && missing == 0;
}

TEST_F(TitleMenu, AnOwnCourseIsPlayedToItsOwnEndingAndBestTimes) {
  inScratchFolder();
  writeFile("a.bru", goodLevelBytes());
  writeFile("b.bru", goodLevelBytes());
  // The first line is the title, a line starting with # is skipped, and each other line names a
  // level, with its fewest moves where known. Only level a has a number, the 3 looked for on the
  // panel.
  writeFile("two.brc", "Two steps\n# Up finishes both at once\na 3\nb\n");
  std::string panel[2];
  bool fewest = false, ending = false;
  auto banner = [&](int level) {
    // The level number is copied into the callback, which runs after this call is over; the
    // results are written through references.
    return [&, level] {
      panel[level] = shows(504, 32, level == 0 ? "Level 1 / 2" : "Level 2 / 2", COLOUR_TEXT) ? "shown" : "missing";
      if (level == 0) fewest = shows(488, 168, "out of 3 necessary", COLOUR_TEXT);
      key[KEY_UP] = 1;
    };
  };
  // Each level takes two Spaces, for its title banner and its level-end banner, with Up held only
  // between them. The ending's 31 characters of 8 pixels start at x 196, centred on 320. "Me" is
  // then entered for the best times, and the final Esc is left for the second visit.
  scriptKeys(keyPresses({KEY_UP, KEY_UP, KEY_ENTER}) + typing("two") +
             std::vector<ScriptedKey>{
               {KEY_ENTER, nullptr},
               {KEY_SPACE, banner(0)},
               {KEY_SPACE, [] { key[KEY_UP] = 0; }},  // the level-end banner
               {KEY_SPACE, banner(1)},
               {KEY_SPACE, [] { key[KEY_UP] = 0; }},
               {KEY_SPACE, [&] { ending = lettersShown(320 - 31 * 4, 200, "You finished Two steps in 00:00", COLOUR_HIGHLIGHT); }},
             } +
             typing("Me") + std::vector<ScriptedKey>{{KEY_ENTER, nullptr, 13}, {KEY_SPACE, nullptr}, {KEY_ESC, nullptr}});
  visit();
  EXPECT_EQ(panel[0], "shown");
  EXPECT_EQ(panel[1], "shown");
  EXPECT_TRUE(fewest) << "the fewest moves stored in the course file";
  EXPECT_TRUE(ending);
  // The best times go into a file named after the course file. "Me" takes the first of its five
  // rows with 0 seconds, matching the 00:00 of the ending.
  EXPECT_EQ(rowsInFile("two.brc.hi"),
            (std::vector<Row>{{0, "Me"}, {65534, ""}, {65534, ""}, {65534, ""}, {65534, ""}}));
  EXPECT_EQ(readFile("score.hi"), "(missing)") << "the built-in course's best times are not touched";
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
  EXPECT_EQ(courseState.levelFile, nullptr);
  visit();
  EXPECT_FALSE(running);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

TEST_F(TitleMenu, ABadCourseIsReportedInOneLineAndNothingIsWritten) {
  inScratchFolder();
  writeFile("a.bru", goodLevelBytes());
  writeFile("broken.bru", "not a level");
  mkdir("folder.brc", 0755);
  ASSERT_EQ(mkfifo("piped.brc", 0644), 0);
  ASSERT_EQ(mkfifo("levpipe.bru", 0644), 0);
  // The file begins as a proper course with a level that exists, so its size is the only ground
  // for refusing it.
  const std::string large = "Large\na\n" + std::string(COURSE_FILE_MAX_BYTES, '#');
  const struct {
    const char *name;
    const char *text;  // of NAME.brc; none for the folder and the pipe
    const char *line;
  } cases[] = {
    {"folder", nullptr, "Couldn't open file."},
    {"piped", nullptr, "Couldn't open file."},
    {"large", large.c_str(), "Not a course: larger than 64 KiB."},
    {"gone", "Gone\na\ngone\n", "Couldn't open level gone.bru."},
    {"bad", "Bad\na\nbroken\n", "Couldn't open level broken.bru."},
    {"piping", "Piping\na\nlevpipe\n", "Couldn't open level levpipe.bru."},
    {"nolevel", "Lonely\n# nothing\n", "Not a course: no level."},
    {"empty", "", "Not a course: no title."},
    {"binary", "", "Not a course: line 2: byte 0 is not text."},
  };
  BITMAP *expected = create_bitmap(640, 480);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".brc";
    // The binary file holds a zero byte at which a C string would end, so it is built with an
    // explicit length of 9, which also takes in the literal's own closing zero. The row's empty
    // text only marks that a file is to be written.
    if (c.text) writeFile(file, c.name == std::string("binary") ? std::string("Bin\na\0b\n", 9) : c.text);
    menuSelection = MENU_PLAY_OWN_LEVEL;
    running = true;
    drawReferencePrompt(expected, "", false);
    textprintf(expected, pfont, 316, 224, COLOUR_HIGHLIGHT, "%s", file.c_str());
    textprintf_centre(expected, pfont, 320, 240, COLOUR_HIGHLIGHT, "%s", c.line);
    int differing = -1;
    scriptKeys(keyPresses({KEY_ENTER}) + typing(c.name) +
               std::vector<ScriptedKey>{{KEY_ENTER, nullptr}, {KEY_T, [&] { differing = differences(screen, expected); }}});
    visit();
    EXPECT_EQ(differing, 0) << "the course file's name and one line over the prompt";
    EXPECT_EQ(courseState.levelFile, nullptr);
    EXPECT_EQ(courseState.courseMode, MODE_NONE);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    // A refused course must not leave a best-times file beside it.
    EXPECT_EQ(readFile(file + ".hi"), "(missing)");
  }
  destroy_bitmap(expected);
}

TEST_F(TitleMenu, ThePromptFindsLevelsAndCoursesHereAndThoseThatCameWithTheGame) {
  inScratchFolder();
  // As the launcher leaves the player's folder: a link to the installed data file,
  // the courses that came with the game beside it.
  mkdir("installed", 0755);
  mkdir("installed/courses", 0755);
  writeFile("installed/brumo2.dat", "");
  // The link's target is what leads from the player's folder to the installed one and its courses.
  ASSERT_EQ(symlink("installed/brumo2.dat", "brumo2.dat"), 0);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Files that came with the game are expected under their full path, those in the player's folder
  // under the bare name.
  const std::string shipped = std::string(cwd) + "/installed/courses/";
  // Only the names matter, so the files are empty: titleMenu runs without courseSequence and the
  // chosen file is not played.
  for (const char *name : {"mine.bru", "both.bru", "both.brc", "trio.brc"}) writeFile(name, "");
  for (const char *name : {"deep01.bru", "deep.brc", "mine.bru", "trio.brc"}) writeFile(shipped + name, "");
  const struct {
    const char *what;
    std::vector<ScriptedKey> keys;
    std::string file;
    unsigned char mode;
  } cases[] = {
    {"a level here wins over one that came with the game", typing("mine"), "mine.bru", MODE_OWN_LEVEL},
    {"a level wins over a course of the same name", typing("both"), "both.bru", MODE_OWN_LEVEL},
    {"a course here", typing("trio"), "trio.brc", MODE_OWN_COURSE},
    {"a level that came with the game", typing("deep01"), shipped + "deep01.bru", MODE_OWN_LEVEL},
    {"a course that came with the game", typing("deep"), shipped + "deep.brc", MODE_OWN_COURSE},
    {"a name found nowhere is looked for as a level here", typing("none"), "none.bru", MODE_OWN_LEVEL},
    // Every name once, in alphabetical order: both deep deep01 mine trio.
    {"Down steps through the names of both folders", keyPresses({KEY_DOWN, KEY_DOWN, KEY_DOWN}),
     shipped + "deep01.bru", MODE_OWN_LEVEL},
    {"Up from the empty field", keyPresses({KEY_UP}), "trio.brc", MODE_OWN_COURSE},
  };
  for (const auto &c : cases) {
    menuSelection = MENU_PLAY_OWN_LEVEL;
    // The second Enter accepts whatever stands in the field, typed or stepped to. Three Downs pass
    // both and deep and stop at deep01, which exists only among the installed files.
    scriptKeys(keyPresses({KEY_ENTER}) + c.keys + keyPresses({KEY_ENTER}));
    titleMenu();
    ASSERT_NE(courseState.levelFile, nullptr) << c.what;
    // One side is a std::string, so this compares the text and not the addresses.
    EXPECT_EQ(courseState.levelFile, c.file) << c.what;
    EXPECT_EQ(courseState.courseMode, c.mode) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what;
    // With courseSequence left out, nothing else clears the name, so it is freed here before the
    // next row.
    delete[] courseState.levelFile;
    courseState.levelFile = nullptr;
  }
}

}  // namespace
