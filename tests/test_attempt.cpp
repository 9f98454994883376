// One attempt at a level: its banners, restarts and how it ends, on a memory screen
// with the keys written directly and scripted keystrokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/rules/course_data.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

class AttemptTest : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(60);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);  // the fades and the rest before a restart take no real time
    // Down slides onto the key, which opens the gate below (one move); Down again
    // finishes.
    courseFromText(level, {"", "...v", "...K", "...G"});
    level.bestMoves = 99;  // not read: the attempt's fewestMoves is
    attempt.level = &level;
    attempt.title = "Down twice";
    attempt.panelLine = "down.bru";
    attempt.fewestMoves = 2;
  }
  void TearDown() override {
    watchdog(0);
    useFakeTime(false);
    releaseTitle(thisCourse);
    ScreenTest::TearDown();
  }

  CourseClass level;
  Attempt attempt;
};

// The title banner's key; `then` runs as the banner is dismissed.
Keys banner(std::function<void()> then) { return keyPress(KEY_SPACE, then); }
// Esc held at the banner opens the pause screen; Down and Enter restart, Up and Enter quit.
const Keys PAUSE_AND_RESTART =
  banner([] { key[KEY_ESC] = 1; }) + keyPress(KEY_DOWN, [] { key[KEY_ESC] = 0; }) + keyPress(KEY_ENTER);
const Keys PAUSE_AND_QUIT =
  banner([] { key[KEY_ESC] = 1; }) + keyPress(KEY_UP, [] { key[KEY_ESC] = 0; }) + keyPress(KEY_ENTER);

TEST_F(AttemptTest, EndsFinishedOrQuitWithTheLastTrysMoves) {
  bool madeIt = false, titleShown = false, panelShown = false;
  auto playDown = [&] {
    titleShown = shows(240 - 6 * 8, 224, " Down twice ", COLOUR_HIGHLIGHT);
    panelShown = shows(504, 32, "down.bru") && shows(488, 168, "out of 2 necessary");
    key[KEY_DOWN] = 1;
  };
  auto endBanner = keyPress(KEY_A, [&] {
    key[KEY_DOWN] = 0;
    madeIt = shows(240 - 7 * 8, 224, " You made it! ", COLOUR_HIGHLIGHT);
  });
  const struct {
    const char *what;
    Keys keys;
    PlayOutcome outcome;
    short moves;
  } cases[] = {
    {"finished", banner(playDown) + endBanner, PLAY_FINISHED, 1},
    {"restarted, then finished", PAUSE_AND_RESTART + banner(playDown) + endBanner, PLAY_FINISHED, 1},
    {"quit from the pause screen", PAUSE_AND_QUIT, PLAY_QUIT, 0},
    {"restarted, then quit", PAUSE_AND_RESTART + PAUSE_AND_QUIT, PLAY_QUIT, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    madeIt = titleShown = panelShown = false;
    scriptKeys(c.keys);
    AttemptEnd end = playAttempt(attempt);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(end.outcome, c.outcome);
    EXPECT_EQ(end.moves, c.moves);
    EXPECT_EQ(end.seconds, 0);
    bool finished = c.outcome == PLAY_FINISHED;
    EXPECT_EQ(madeIt, finished);
    EXPECT_EQ(titleShown, finished);
    EXPECT_EQ(panelShown, finished);
    EXPECT_TRUE(paletteIs(finished ? lightPal : basePal));
    EXPECT_EQ(level.map[2 * 20 + 3], TILE_KEY) << "the designed level stays as it was";
  }
}

TEST_F(AttemptTest, WithoutBannersPlayStartsInFullColourAndNothingWaits) {
  attempt.banners = false;
  scriptKeys(Keys{});  // any wait for a key would end the test run
  key[KEY_DOWN] = 1;
  AttemptEnd end = playAttempt(attempt);
  key[KEY_DOWN] = 0;
  EXPECT_EQ(end.outcome, PLAY_FINISHED);
  EXPECT_EQ(end.moves, 1);
  EXPECT_TRUE(paletteIs(basePal));
  EXPECT_EQ(thisCourse.title, nullptr);
}

// An own level's fewest moves: the title banner comes up at once and the check works
// while it waits; a banner dismissed first leaves the check where it got, and the
// banner of a restart takes it up again until the panel shows the answer.
TEST_F(AttemptTest, FewestMovesAreWorkedOutWhileTheTitleBannerWaits) {
  settleMap(COURSE_MAPS[NUM_LEVELS - 1], level);  // many stretches of work
  attempt.title = "Checked";
  attempt.fewestMoves = FEWEST_MOVES_CHECKED;
  const char *line = "out of 25 necessary";  // the check proves 25; the course stores none
  auto lineShown = [&] { return shows(488, 168, line); };
  auto lineBlank = [] {
    for (int y = 168; y < 184; y++)
      for (int x = 488; x < 640; x++)
        if (getpixel(screen, x, y) != COLOUR_BACKGROUND) return false;
    return true;
  };
  auto bannerShown = [] { return shows(240 - 9 * 4, 224, " Checked ", COLOUR_HIGHLIGHT); };
  bool firstBlank = false, firstBanner = false, blankAtRestart = false, shownOverBanner = false;
  int heldKeysDropped = 0;
  // The first banner is dismissed at once; Esc held pauses, and "Restart level".
  Keys keys = banner([&] {
                firstBlank = lineBlank();
                firstBanner = bannerShown();
                key[KEY_ESC] = 1;
              }) +
              keyPress(KEY_DOWN, [] { key[KEY_ESC] = 0; }) + keyPress(KEY_ENTER, [] { key[KEY_A] = 1; });
  // At the restart's banner A is held: its repeats go by until the line shows, then
  // one more dismisses the banner and Esc held pauses again.
  bool seen = false;
  for (int i = 0; i < 400; i++)
    keys = keys + keyPress(KEY_A, [&] {
             if (heldKeysDropped == 0) blankAtRestart = lineBlank();
             heldKeysDropped++;
             if (!seen && lineShown()) {
               seen = true;
               shownOverBanner = bannerShown();
               key[KEY_ESC] = 1;
             }
           });
  keys = keys + keyPress(KEY_UP, [] {
           key[KEY_ESC] = 0;
           key[KEY_A] = 0;
         }) +
         keyPress(KEY_ENTER);
  scriptKeys(keys);
  AttemptEnd end = playAttempt(attempt);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_EQ(end.outcome, PLAY_QUIT);
  EXPECT_TRUE(firstBanner);
  EXPECT_TRUE(firstBlank) << "the banner came up before the check had decided";
  EXPECT_TRUE(blankAtRestart) << "not decided at the restart yet";
  EXPECT_TRUE(seen);
  EXPECT_TRUE(shownOverBanner) << "the line shows while the banner still waits";
  EXPECT_GT(heldKeysDropped, 1);
}

TEST_F(AttemptTest, AQuitRequestedBeforeDrawsNothing) {
  clear_to_color(screen, 5);
  requestQuit();
  AttemptEnd end = playAttempt(attempt);
  cancelQuitRequest();
  EXPECT_EQ(end.outcome, PLAY_QUIT);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(getpixel(screen, x, y), 5);
}

}  // namespace
