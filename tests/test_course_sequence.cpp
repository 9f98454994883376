// The course sequence and the play loop around the rules, on a memory screen with
// the key state written directly, scripted keystrokes and a pinned clock.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <unistd.h>

#include "board_text.h"
#include "editor/rules/level_file.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "play/rules/levels.h"
#include "play/play_loop.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "shell/course_sequence.h"
#include "support.h"
#include "support_files.h"

namespace {
const long T0 = 500000;  // a tick reading in the morning

long ticksFor(double seconds) { return (long)(seconds * 1193180.0 / 65536.0); }

int pixelsNot(int colour) {
  int n = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) n += getpixel(screen, x, y) != colour;
  return n;
}

class CourseSequence : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(60);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    setRawclock(T0);
  }
  void TearDown() override {
    watchdog(0);
    releaseTitle(thisCourse);
    releaseTitle(designed);
    courseState.courseMode = MODE_NONE;
    ScreenTest::TearDown();
  }

  // A level of our own, as a loader would leave it, and its attempt as the built-in
  // course plays it at courseState.levelIndex, with `bestMoves` as the fewest moves
  // the course stores for it.
  void level(const std::vector<std::string> &rows, short bestMoves = 0) {
    courseFromText(designed, rows);
    designed.bestMoves = bestMoves;
    replaceTitle(designed, "Fixture");
    course = builtInCourse();
    course.levels[courseState.levelIndex].fewestMoves = bestMoves;
    attempt = courseAttempt(course, designed);
  }
  CourseClass designed;
  Course course;
  Attempt attempt;

  // Runs passes until the hero rests, at most `limit` of them.
  void passUntilIdle(int limit = 400) {
    for (int i = 0; i < limit && outcome == PLAY_ON && (board.play.moving || board.play.redraw); i++)
      outcome = playLoopPass(board, player);
  }
  PlayOutcome outcome = PLAY_ON;

  Board board;
  PassSource player;  // the player's keys, not recorded
  PlayState &play = board.play;
};

// Hero at (5, 5) under a gate, a tree to his west, no keys: the gate opens at once.
const std::vector<std::string> BESIDE_THE_GATE = {"", "", "", "", ".....G", "....Tv"};

TEST_F(CourseSequence, FinishingMovesOnAndAddsTheShownSeconds) {
  const struct {
    short index;
    int32_t total, seconds;
    short indexAfter;
    int32_t totalAfter;
  } cases[] = {
    {0, 0, 75, 1, 75},
    {10, 1200, 3, 11, 1203},
    {4, 60, 0, 5, 60},
    {0, 0, 42, 1, 42},
  };
  for (auto c : cases) {
    courseState.courseMode = MODE_COURSE;
    courseState.levelIndex = c.index;
    courseState.totalSeconds = c.total;
    finishLevel(c.seconds);
    EXPECT_EQ(courseState.levelIndex, c.indexAfter);
    EXPECT_EQ(courseState.totalSeconds, c.totalAfter);
    EXPECT_EQ(courseState.courseMode, MODE_COURSE) << "the sequence ends a course after its last level";
  }
}

TEST_F(CourseSequence, PlayLoopFinishesALevelWithItsShownTime) {
  courseState.courseMode = MODE_COURSE;
  courseState.levelIndex = 2;
  courseState.totalSeconds = 40;
  level(BESIDE_THE_GATE, 3);
  bool bannerShown = false, timeShown = false;
  scriptKeys({{KEY_SPACE, [] {}},
              {KEY_ENTER, [&] {
                 bannerShown = shows(240 - 7 * 8, 224, " You made it! ", COLOUR_HIGHLIGHT);
                 timeShown = shows(504, 64, "01:15");
               }}});
  setUpAttempt(board, attempt);
  EXPECT_TRUE(shows(504, 32, "Level 3 / 11"));
  EXPECT_TRUE(shows(488, 168, "out of 3 necessary"));
  EXPECT_TRUE(paletteIs(basePal)) << "the banner fades to full colour";

  key[KEY_LEFT] = 1;  // toward the tree: only turns him, but starts the clock
  playLoopPass(board, player);
  key[KEY_LEFT] = 0;
  EXPECT_TRUE(play.clockRunning);
  EXPECT_EQ(play.moves, 0);
  setRawclock(T0 + ticksFor(75.6));
  playLoopPass(board, player);
  EXPECT_TRUE(shows(504, 64, "01:15"));
  key[KEY_UP] = 1;  // the gate beside him is open
  outcome = playLoopPass(board, player);
  EXPECT_EQ(outcome, PLAY_FINISHED);
  AttemptEnd end = endAttempt(outcome, board, attempt);
  EXPECT_EQ(end.outcome, PLAY_FINISHED);
  EXPECT_EQ(end.moves, 0);  // a turn and a press toward the open gate
  EXPECT_EQ(end.seconds, 75);
  afterAttempt(end);

  EXPECT_EQ(courseState.levelIndex, 3);
  EXPECT_EQ(courseState.totalSeconds, 40 + 75);
  EXPECT_TRUE(bannerShown);
  EXPECT_TRUE(timeShown);
  EXPECT_TRUE(paletteIs(lightPal)) << "the level ends washed out";
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

TEST_F(CourseSequence, RestartKeepsLevelAndTotalAndStartsFromZero) {
  courseState.courseMode = MODE_COURSE;
  courseState.levelIndex = 3;
  courseState.totalSeconds = 100;
  // A slide east takes the key and stops at the tree.
  const std::vector<std::string> rows = {"G", "", "", "", "", ".....>..K..T"};
  level(rows);
  scriptKeys({{KEY_SPACE, nullptr},
              {KEY_DOWN, [] { key[KEY_ESC] = 0; }},
              {KEY_ENTER, nullptr},
              {KEY_SPACE, nullptr}});
  setUpAttempt(board, attempt);
  key[KEY_RIGHT] = 1;
  playLoopPass(board, player);
  key[KEY_RIGHT] = 0;
  setRawclock(T0 + ticksFor(20.5));
  passUntilIdle();
  EXPECT_EQ(play.heroX, 10);
  EXPECT_EQ(play.moves, 1);
  EXPECT_EQ(play.levelSeconds, 20);
  EXPECT_TRUE(shows(504, 144, "1 moves"));
  EXPECT_TRUE(shows(504, 96, "1 / 1 key"));
  const int keyCell = 5 * BOARD_W + 8;
  EXPECT_EQ(board.level.map[keyCell], TILE_EMPTY) << "the key was taken";

  key[KEY_ESC] = 1;
  outcome = playLoopPass(board, player);
  EXPECT_EQ(outcome, PLAY_RESTART);
  afterAttempt(endAttempt(outcome, board, attempt));
  EXPECT_EQ(courseState.courseMode, MODE_COURSE);
  EXPECT_EQ(courseState.levelIndex, 3);
  EXPECT_EQ(courseState.totalSeconds, 100);
  EXPECT_EQ(pixelsNot(COLOUR_BACKGROUND), 0) << "the screen is cleared for the new attempt";
  EXPECT_TRUE(paletteIs(basePal));

  // The attempt starts the level afresh from its design.
  setUpAttempt(board, attempt);
  EXPECT_EQ(board.level.map[keyCell], TILE_KEY) << "the key lies where it was designed";
  EXPECT_EQ(designed.map[keyCell], TILE_KEY) << "play changed its own board, not the design";
  EXPECT_EQ(play.levelSeconds, 0);
  EXPECT_EQ(play.moves, 0);
  EXPECT_EQ(play.keysTaken, 0);
  EXPECT_FALSE(play.clockRunning);
  EXPECT_EQ(play.heroX, 5);
  EXPECT_TRUE(shows(504, 32, "Level 4 / 11"));
  EXPECT_TRUE(shows(504, 64, "00:00"));
  EXPECT_TRUE(shows(504, 96, "0 / 1 key"));
  EXPECT_TRUE(shows(504, 144, "0 moves"));
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

// A key pressed and let go between two passes of the play loop (the library told of
// both before the pass looked, so key[] never shows it) counts for the next pass, as
// a key held down would; one tapped while the title banner waited is spent there.
TEST_F(CourseSequence, AKeyTappedBetweenTwoPassesCountsForOnePass) {
  // A slide east takes the key and stops at the tree.
  const std::vector<std::string> rows = {"G", "", "", "", "", ".....>..K..T"};
  const struct {
    const char *what;
    int code;
    bool inTheBanner;
    Keys script;  // the banner's key, then the pause screen's
    int heroX;
    short moves;
  } cases[] = {
      {"Right", KEY_RIGHT, false, keyPress(KEY_SPACE), 10, 1},
      {"Esc: the pause screen, then Continue", KEY_ESC, false, keyPresses({KEY_SPACE, KEY_ENTER}), 5, 0},
      {"Right while the title banner waited", KEY_RIGHT, true, keyPress(KEY_SPACE), 5, 0},
  };
  for (const auto &c : cases) {
    courseState.courseMode = MODE_COURSE;
    courseState.levelIndex = 0;
    level(rows);
    Keys script = c.script;
    if (c.inTheBanner) script[0].onWait = [&c] { noteKeyEvent(c.code), noteKeyEvent(c.code | 0x80); };
    scriptKeys(script);
    play = PlayState{};
    outcome = PLAY_ON;
    setUpAttempt(board, attempt);
    if (!c.inTheBanner) noteKeyEvent(c.code), noteKeyEvent(c.code | 0x80);
    outcome = playLoopPass(board, player);
    passUntilIdle();
    // Later passes no longer see it.
    for (int i = 0; i < 3 && outcome == PLAY_ON; i++) outcome = playLoopPass(board, player);
    EXPECT_EQ(outcome, PLAY_ON) << c.what;
    EXPECT_EQ(play.heroX, c.heroX) << c.what;
    EXPECT_EQ(play.moves, c.moves) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what;
  }
}

// A slide goes at its pace whatever the machine does: a step of 2 pixels a retrace,
// 12 retraces a cell, on the steady clock the waits move on.
TEST_F(CourseSequence, ASlideTakesTwelveRetracesACell) {
  useFakeTime(true);
  setRawclock(T0);
  courseState.courseMode = MODE_COURSE;
  courseState.levelIndex = 0;
  level({"G", "", "", "", "", ".....>..K..T"});
  scriptKeys({KEY_SPACE});
  setUpAttempt(board, attempt);
  waitRetrace();
  long long start = steadyNs();
  key[KEY_RIGHT] = 1;
  playLoopPass(board, player);
  key[KEY_RIGHT] = 0;
  passUntilIdle();
  EXPECT_EQ(play.heroX, 10);
  EXPECT_EQ(steadyNs() - start, 5 * 12 * RETRACE_NS) << "five cells";
  useFakeTime(false);
}

TEST_F(CourseSequence, PausedTimeIsNotCounted) {
  courseState.courseMode = MODE_COURSE;
  courseState.levelIndex = 0;
  level(BESIDE_THE_GATE);
  scriptKeys({{KEY_SPACE, nullptr},
              {KEY_ENTER, [] {
                 key[KEY_ESC] = 0;
                 setRawclock(T0 + ticksFor(5.2 + 100));  // a long pause
               }}});
  setUpAttempt(board, attempt);
  key[KEY_LEFT] = 1;
  playLoopPass(board, player);
  key[KEY_LEFT] = 0;
  setRawclock(T0 + ticksFor(5.2));
  playLoopPass(board, player);
  ASSERT_EQ(play.levelSeconds, 5);

  BITMAP *before = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  key[KEY_ESC] = 1;
  EXPECT_EQ(playLoopPass(board, player), PLAY_ON);
  EXPECT_TRUE(paletteIs(basePal));
  int changed = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) changed += getpixel(screen, x, y) != getpixel(before, x, y);
  EXPECT_EQ(changed, 0) << "resuming leaves the board as it was";
  destroy_bitmap(before);

  setRawclock(T0 + ticksFor(5.2 + 100 + 0.5));
  playLoopPass(board, player);
  EXPECT_EQ(play.levelSeconds, 5);
  EXPECT_TRUE(shows(504, 64, "00:05"));
}

TEST_F(CourseSequence, QuittingTheCourseLosesItsProgress) {
  courseState.courseMode = MODE_COURSE;
  courseState.levelIndex = 5;  // left over from an earlier course
  courseState.totalSeconds = 99;
  unsigned char designed[BOARD_CELLS];
  bool firstLevelShown[2] = {false, false};
  bool reloaded = false, redrawn = false;
  BITMAP *firstBoard = create_bitmap(480, 480);
  scriptKeys({
    {KEY_SPACE, [&] {
       firstLevelShown[0] = shows(504, 32, "Level 1 / 11");
       memcpy(designed, thisCourse.map, sizeof designed);
       blit(screen, firstBoard, 0, 0, 0, 0, 480, 480);
     }},
    // As if play had changed the board on the screen.
    {KEY_DOWN, [] { rectfill(screen, 0, 0, 479, 100, TILE_KEY); }},
    {KEY_ENTER, nullptr},  // restart
    {KEY_SPACE, [&] {
       firstLevelShown[1] = shows(504, 32, "Level 1 / 11");
       reloaded = memcmp(designed, thisCourse.map, sizeof designed) == 0;
       redrawn = sameRegion(screen, firstBoard, 0, 0, 480, 480);
     }},
    {KEY_UP, nullptr},
    {KEY_ENTER, [] { key[KEY_ESC] = 0; }},  // quit
  });
  key[KEY_ESC] = 1;  // held: every attempt opens the pause screen at once
  courseSequence();
  EXPECT_TRUE(firstLevelShown[0]);
  EXPECT_TRUE(firstLevelShown[1]);
  EXPECT_TRUE(reloaded) << "the level as loaded stays as designed";
  EXPECT_TRUE(redrawn) << "a restart shows the level as designed";
  destroy_bitmap(firstBoard);
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
  EXPECT_EQ(courseState.levelIndex, 0);
  EXPECT_EQ(courseState.totalSeconds, 0);
  EXPECT_EQ(thisCourse.title, nullptr);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

TEST_F(CourseSequence, AfterAQuitRequestNoFurtherAttemptIsSetUp) {
  courseState.courseMode = MODE_COURSE;
  requestQuit();
  courseSequence();
  cancelQuitRequest();
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
  EXPECT_EQ(pixelsNot(0), 0) << "nothing was drawn";
}

char *heapName(const std::string &name) {
  char *s = new char[name.size() + 1];
  strcpy(s, name.c_str());
  return s;
}

TEST_F(CourseSequence, OwnLevelIsPlayedOnceAndBackToTheMenu) {
  // Level files lie in the current directory.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(scratchDir().c_str()), 0);
  std::string file = "mine.bru";
  CourseClass own;
  courseFromText(own, BESIDE_THE_GATE);
  replaceTitle(own, "Mine");
  ASSERT_NE(writeLevelFile(own, file.c_str()), 0);
  releaseTitle(own);

  courseState.courseMode = MODE_OWN_LEVEL;
  courseState.levelFile = heapName(file);
  courseState.levelIndex = 7;
  bool nameShown = false;
  scriptKeys({{KEY_SPACE, [&] {
                 nameShown = shows(504, 32, file.c_str());
                 key[KEY_UP] = 1;
               }},
              {KEY_ENTER, [] { key[KEY_UP] = 0; }}});
  courseSequence();
  EXPECT_EQ(chdir(cwd), 0);
  EXPECT_TRUE(nameShown) << "the file's name stands where the level number would";
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
  EXPECT_EQ(courseState.levelFile, nullptr);
  EXPECT_EQ(courseState.totalSeconds, 0);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

// An own level shows its fewest moves as the built-in levels show theirs, when the
// check decides them; otherwise the line stays empty. A level of an own course shows
// the fewest moves its course file stores, and where it stores none, the check's.
TEST_F(CourseSequence, OwnLevelShowsItsFewestMovesWhenTheyAreKnown) {
  const struct {
    const char *what;
    std::vector<std::string> rows;
    const char *course;  // the course file's text, played instead of the level alone; or null
    const char *line;    // at (488, 168); none when null
  } cases[] = {
    {"a switch turns the pipe in the way to the key", {">.RKT", "1..G", "T"}, nullptr, "out of 3 necessary"},
    {"a gate walled in by trees", {"v", "", "", "TTT", "TGT", "TTT"}, nullptr, nullptr},
    {"a course that stores no fewest moves", {">.RKT", "1..G", "T"}, "Par course\npar\n", "out of 3 necessary"},
    {"a course that stores them", {">.RKT", "1..G", "T"}, "Par course\n# stored, not checked\npar 5\n",
     "out of 5 necessary"},
    {"a course that stores none for a level that cannot be finished", {"v", "", "", "TTT", "TGT", "TTT"},
     "Par course\npar\n", nullptr},
  };
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(scratchDir().c_str()), 0);
  useFakeTime(true);  // the fades take no real time
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CourseClass own;
    courseFromText(own, c.rows);
    replaceTitle(own, "Par");
    ASSERT_NE(writeLevelFile(own, "par.bru"), 0);
    releaseTitle(own);
    thisCourse.bestMoves = 57;  // left by a built-in level played before
    if (c.course) writeFile("par.brc", c.course);
    courseState.courseMode = c.course ? MODE_OWN_COURSE : MODE_OWN_LEVEL;
    courseState.levelFile = heapName(c.course ? "par.brc" : "par.bru");
    bool shown = false, restShown = false;
    auto panelShows = [&] {
      if (c.line) return shows(488, 168, c.line);
      for (int y = 168; y < 184; y++)
        for (int x = 488; x < 640; x++)
          if (getpixel(screen, x, y) != COLOUR_BACKGROUND) return false;
      return true;
    };
    // Shown at the title banner, and again after "Restart level".
    scriptKeys({{KEY_SPACE, [&] {
                   shown = panelShows();
                   key[KEY_ESC] = 1;
                 }},
                {KEY_DOWN, [] { key[KEY_ESC] = 0; }},
                {KEY_ENTER, nullptr},
                {KEY_SPACE, [&] {
                   restShown = panelShows();
                   key[KEY_ESC] = 1;
                 }},
                {KEY_UP, [] { key[KEY_ESC] = 0; }},
                {KEY_ENTER, nullptr}});
    courseSequence();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(restShown);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    releaseTitle(thisCourse);
  }
  useFakeTime(false);
  EXPECT_EQ(chdir(cwd), 0);
}

TEST_F(CourseSequence, UnreadableOwnLevelIsReportedOverThePrompt) {
  std::string file = scratchDir() + "/missing.bru";
  courseState.courseMode = MODE_OWN_LEVEL;
  courseState.levelFile = heapName(file);
  text_mode(-1);  // the file prompt draws with transparent text backgrounds
  clear_to_color(screen, COLOUR_BACKGROUND);
  BITMAP *expected = create_bitmap(640, 480);
  clear_to_color(expected, COLOUR_BACKGROUND);
  // The name as the player gave it, without the folder it was looked for in.
  textprintf(expected, pfont, 316, 224, COLOUR_HIGHLIGHT, "%s", "missing.bru");
  textprintf_centre(expected, pfont, 320, 240, COLOUR_HIGHLIGHT, "Couldn't open file.");
  int atWait = -1;
  scriptKeys({{KEY_T, [&] {
                 atWait = 0;
                 for (int y = 0; y < 480; y++)
                   for (int x = 0; x < 640; x++) atWait += getpixel(screen, x, y) != getpixel(expected, x, y);
               }}});
  courseSequence();
  EXPECT_EQ(atWait, 0);
  EXPECT_EQ(courseState.courseMode, MODE_NONE);
  EXPECT_EQ(courseState.levelFile, nullptr);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  destroy_bitmap(expected);
}
}  // namespace
