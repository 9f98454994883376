// Practice on the screen: the list's keys and rows, which levels it offers from the
// current folder, and practice play with undo, redo, the hint's arrow and the word for
// a dead end, on a memory screen with the keys written directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "editor/rules/level_file.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "play/attempt.h"
#include "play/practice_play.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "screens/practice_list.h"
#include "shell/practice.h"
#include "support.h"
#include "support_files.h"

namespace {

const long MORNING = 500000;  // day: the accent colour is 23

TEST(PracticeList, KeysMoveTheMark) {
  const struct {
    int code, from, rows, to;
  } cases[] = {
      {KEY_DOWN, 0, 45, 1},   {KEY_DOWN, 44, 45, 0},  {KEY_UP, 0, 45, 44},   {KEY_UP, 7, 45, 6},
      {KEY_PGDN, 0, 45, 20},  {KEY_PGDN, 30, 45, 44}, {KEY_PGUP, 30, 45, 10}, {KEY_PGUP, 10, 45, 0},
      {KEY_HOME, 30, 45, 0},  {KEY_END, 3, 45, 44},   {KEY_DOWN, 0, 1, 0},   {KEY_A, 3, 45, -1},
      {KEY_DOWN, 0, 0, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(practiceRowAfter(c.code, c.from, c.rows), c.to) << c.code << " from " << c.from << " of " << c.rows;
}

class PracticeScreen : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(60);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);
    setRawclock(MORNING);
  }
  void TearDown() override {
    watchdog(0);
    useFakeTime(false);
    ScreenTest::TearDown();
  }
};

// Rows that show where they are: "Row N".
std::vector<PracticeRow> numberedRows(int n) {
  std::vector<PracticeRow> rows(n);
  for (int i = 0; i < n; i++) {
    rows[i].where = "Row " + std::to_string(i);
    rows[i].title = "Title " + std::to_string(i);
  }
  return rows;
}

// The marked row is drawn in the accent, the others in the text colour; the list
// scrolls to keep the mark in view; Enter chooses, Esc goes back.
TEST_F(PracticeScreen, TheListChoosesAndScrolls) {
  std::vector<PracticeRow> rows = numberedRows(45);
  rows[0].fewestMoves = 8;
  rows[0].bestMoves = 9;
  rows[0].bestSeconds = 75;
  int selection = 0;
  bool first = false, last = false, scrolled = false;
  scriptKeys(keyPress(KEY_END, [&] {
               first = shows(80, 80, "Row 0", COLOUR_DAY) && shows(80, 96, "Row 1") && shows(440, 80, "8", COLOUR_DAY) &&
                       shows(496, 80, "9", COLOUR_DAY) && shows(520, 80, "01:15", COLOUR_DAY);
             }) +
             keyPress(KEY_UP, [&] { last = shows(80, 80 + 16 * 19, "Row 44", COLOUR_DAY) && shows(80, 80, "Row 25"); }) +
             keyPress(KEY_ENTER, [&] { scrolled = shows(80, 80 + 16 * 18, "Row 43", COLOUR_DAY); }));
  EXPECT_EQ(practiceList(rows, selection), 43);
  EXPECT_EQ(selection, 43);
  EXPECT_TRUE(first) << "the first rows, the first marked, with its fewest and best moves and time";
  EXPECT_TRUE(last) << "End: the last row at the foot";
  EXPECT_TRUE(scrolled);
  scriptKeys({KEY_DOWN, KEY_ESC});
  EXPECT_EQ(practiceList(rows, selection), -1);
  EXPECT_EQ(selection, 44);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

// The built-in course as far as the kept best runs say it was reached, then the level
// files of the folder; only a run that holds counts.
TEST_F(PracticeScreen, TheLevelsToPractise) {
  const std::string played = readFile(std::string(BRUMO_SOURCE_DIR) + "/tests/runs/level-01-played.run");
  ASSERT_NE(played, "(missing)");
  const struct {
    const char *what;
    std::string run;  // level-01.run, none when empty
    std::vector<std::string> where;
    int bestMoves;  // of level 1's row
  } cases[] = {
      {"nothing kept", "", {"Level 1", "mine"}, -1},
      {"level 1 finished", played, {"Level 1", "Level 2", "mine"}, 8},
      {"a damaged run", played.substr(0, played.size() / 2), {"Level 1", "mine"}, -1},
      {"a run of 9 moves that says 7", [&] {
         std::string other = played;
         other.replace(other.find("moves: 8"), 8, "moves: 7");
         return other;
       }(), {"Level 1", "mine"}, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = scratchDir();
    CourseClass mine;
    courseFromText(mine, {">..G"});
    replaceTitle(mine, "Mine");
    ASSERT_TRUE(writeLevelFile(mine, (dir + "/mine.bru").c_str()));
    releaseTitle(mine);
    if (!c.run.empty()) writeFile(dir + "/level-01.run", c.run);
    InFolder in(dir);
    std::vector<PracticeLevel> levels = practiceLevels();
    std::vector<std::string> where;
    for (const PracticeLevel &l : levels) where.push_back(l.row.where);
    EXPECT_EQ(where, c.where);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].row.title, "Welcome to the world of Brumo");
    EXPECT_EQ(levels[0].row.fewestMoves, 8);
    EXPECT_EQ(levels[0].panelLine, "Level 1 / 11");
    EXPECT_EQ(levels[0].row.bestMoves, c.bestMoves);
    if (c.bestMoves > 0) {
      EXPECT_EQ(levels[0].row.bestSeconds, 9);
    }
    const PracticeLevel &own = levels.back();
    EXPECT_EQ(own.row.title, "Mine");
    EXPECT_EQ(own.row.fewestMoves, 0) << "a level file stores none";
    EXPECT_EQ(own.panelLine, "mine.bru");
    EXPECT_EQ(own.entry.fewestMoves, FEWEST_MOVES_CHECKED);
    // Worked out while the list waits: into the row and the entry its attempt takes.
    FewestMovesWork work;
    int stretches = 0;
    while (workOnFewestMoves(levels, work)) ASSERT_LT(++stretches, 1000);
    EXPECT_EQ(levels.back().row.fewestMoves, 1);
    EXPECT_EQ(levels.back().entry.fewestMoves, 1);
    EXPECT_EQ(levels[0].row.fewestMoves, 8) << "a level that stores them is not checked";
  }
}

// A small level with a dead end: south, Brumo slides through a red pipe onto a red
// switch, which turns the pipe across the way back; the key and the gate lie east.
const std::vector<std::string> POCKET = {"v..KT", "R..G", "1T", "T"};

class PracticePlay : public PracticeScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PracticeScreen::SetUp());
    // The keys of practice come through practiceKey(): no script offers keystrokes
    // to the passes' look at the buffer.
    install_keyboard_hooks(nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(practise(POCKET));
  }

  // Practice of the level `rows` set up at the clock's reading, nothing known of it.
  void practise(const std::vector<std::string> &rows) {
    courseFromText(level, rows);
    search.table.known.clear();
    attempt.level = &level;
    attempt.panelLine = "pocket.bru";
    attempt.fewestMoves = 1;
    attempt.banners = false;
    attempt.practice = true;
    drawAttempt(board, attempt);
    set_pallete(basePal);
    long setUp = rawclock();
    board.play.spinBeat = spinBeatOf(setUp);
    startRecording(record, board.level, setUp);
    startPractice(practice, search, board, record, setUp);
    source.record = &record;
    source.practice = &practice;
    passUntilSettled();
  }

  // Runs passes while Brumo slides, a redraw is due or the search works.
  void passUntilSettled() {
    for (int i = 0; i < 2000 && (board.play.moving || board.play.redraw || search.searching || i < 2); i++)
      ASSERT_EQ(playLoopPass(board, source), PLAY_ON);
  }
  void move(int code) {
    key[code] = 1;
    ASSERT_EQ(playLoopPass(board, source), PLAY_ON);
    key[code] = 0;
    passUntilSettled();
  }
  void press(int code) {
    practiceKey(practice, board, record, code);
    passUntilSettled();
  }
  BITMAP *screenNow() {
    BITMAP *copy = create_bitmap(640, 480);
    blit(screen, copy, 0, 0, 0, 0, 640, 480);
    return copy;
  }
  bool blank(int x, int y, int w, int h) {
    for (int j = y; j < y + h; j++)
      for (int i = x; i < x + w; i++)
        if (getpixel(screen, i, j) != COLOUR_BACKGROUND) return false;
    return true;
  }
  // Pixels of the arrow's fill in the cell (x, y).
  int arrowFill(int x, int y) {
    int n = 0;
    for (int j = 0; j < CELL_SIZE; j++)
      for (int i = 0; i < CELL_SIZE; i++) n += getpixel(screen, x * CELL_SIZE + i, y * CELL_SIZE + j) == COLOUR_HIGHLIGHT;
    return n;
  }

  CourseClass level;
  Attempt attempt;
  Board board;
  Recording record;
  PracticeSearch search;
  Practice practice;
  PassSource source;
};

// The cell's pixels in the text colour: the arrow's outline among them.
int inkIn(int x, int y) {
  int n = 0;
  for (int j = 0; j < CELL_SIZE; j++)
    for (int i = 0; i < CELL_SIZE; i++) n += getpixel(screen, x * CELL_SIZE + i, y * CELL_SIZE + j) == COLOUR_TEXT;
  return n;
}

// A spinpipe across the way east: at moments when it would stand across as Brumo comes,
// the next move is a wait first, and the arrow is an outline; it fills once the move can
// be made. Over readings through two seconds, the arrow is filled exactly when the
// hint's answer has no wait, and both kinds are met.
TEST_F(PracticePlay, AWaitFirstIsAnOutlineUntilTheMoveCanBeMade) {
  int hollow = 0, filled = 0;
  for (long reading = MORNING; reading < MORNING + 40; reading += 3) {
    SCOPED_TRACE(reading);
    setRawclock(reading);
    ASSERT_NO_FATAL_FAILURE(practise({">..X...G"}));
    int inkBefore = inkIn(1, 0);
    press(KEY_H);
    SolveResult answer;
    ASSERT_EQ(answerAt(search, positionInPlay(board.level, board.play, rawclock()), answer), SOLVE_SOLVED);
    ASSERT_EQ(answer.nextDir, DIR_EAST);
    EXPECT_GT(inkIn(1, 0), inkBefore) << "the arrow's outline";
    if (answer.nextWait > 0) {
      hollow++;
      EXPECT_EQ(arrowFill(1, 0), 0);
      // The clock on to the moment of the move: the arrow fills.
      setRawclock(reading + (answer.nextWait * 182 + 599) / 600);
      passUntilSettled();
      ASSERT_EQ(answerAt(search, positionInPlay(board.level, board.play, rawclock()), answer), SOLVE_SOLVED);
      EXPECT_EQ(answer.nextWait, 0);
      EXPECT_GT(arrowFill(1, 0), 40);
    } else {
      filled++;
      EXPECT_GT(arrowFill(1, 0), 40);
    }
  }
  EXPECT_GT(hollow, 0);
  EXPECT_GT(filled, 0);
}

// After a move, undo brings back the screen pixel for pixel, and redo the screen after
// the move; nothing more to undo or redo changes nothing.
TEST_F(PracticePlay, UndoAndRedoBringBackTheScreen) {
  EXPECT_TRUE(shows(504, PRACTICE_LINE_Y, "Practice"));
  EXPECT_TRUE(shows(504, PRACTICE_KEYS_Y, "U: undo") && shows(504, PRACTICE_KEYS_Y + 16, "R: redo") &&
              shows(504, PRACTICE_KEYS_Y + 32, "H: hint"));
  BITMAP *start = screenNow();
  move(KEY_RIGHT);
  EXPECT_EQ(board.play.moves, 1);
  BITMAP *moved = screenNow();
  EXPECT_GT(differences(start, moved), 0);
  for (int code : {KEY_U, KEY_U, KEY_R, KEY_R, KEY_U}) {
    SCOPED_TRACE(code == KEY_U ? "undo" : "redo");
    press(code);
    bool atStart = code == KEY_U;
    EXPECT_EQ(differences(screen, atStart ? start : moved), 0);
    EXPECT_EQ(board.play.moves, atStart ? 0 : 1);
  }
  destroy_bitmap(start);
  destroy_bitmap(moved);
}

// The hint: the arrow on the cell east of Brumo and the moves left, both gone when he
// moves.
TEST_F(PracticePlay, TheHintShowsTheNextMove) {
  EXPECT_EQ(arrowFill(1, 0), 0);
  press(KEY_H);
  EXPECT_GT(arrowFill(1, 0), 40);
  EXPECT_TRUE(shows(504, MOVES_LEFT_Y, "1 move left"));
  move(KEY_RIGHT);
  EXPECT_EQ(arrowFill(1, 0), 0);
  EXPECT_TRUE(blank(488, MOVES_LEFT_Y, 152, 16));
}

// The move into the pocket is told as a dead end; undo takes the word away, redo brings
// it back.
TEST_F(PracticePlay, ADeadEndIsToldAndUndoTakesItAway) {
  EXPECT_TRUE(blank(488, DEAD_END_Y, 152, 64));
  move(KEY_DOWN);
  EXPECT_TRUE(shows(504, DEAD_END_Y, "No way to finish", COLOUR_HIGHLIGHT));
  EXPECT_TRUE(shows(504, DEAD_END_Y + 16, "from here", COLOUR_HIGHLIGHT));
  EXPECT_TRUE(shows(504, DEAD_END_Y + 40, "Press U to undo"));
  press(KEY_U);
  EXPECT_TRUE(blank(488, DEAD_END_Y, 152, 64));
  press(KEY_R);
  EXPECT_TRUE(shows(504, DEAD_END_Y, "No way to finish", COLOUR_HIGHLIGHT));
}

}  // namespace
