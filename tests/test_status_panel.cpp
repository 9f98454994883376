// The status panel's lines and the title banner on a memory screen. Expected texts
// are printed with the library onto a reference bitmap and compared with the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/allegro.h"
#include "play/rules/course.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/status_panel.h"
#include "screens/title_banner.h"
#include "scripted_keys.h"
#include "support.h"

namespace {
class StatusPanel : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    ref = create_bitmap(640, 480);
    text_mode(COLOUR_BACKGROUND);
  }
  void TearDown() override {
    if (ref) destroy_bitmap(ref);
    ScreenTest::TearDown();
  }

  // Prints through the panel function on the pattern, and `text` at (x, y) on the
  // reference, both over an opaque colour 11; returns the differing pixels.
  int compare(const std::function<void()> &print, int x, int y, const std::string &text) {
    fillPattern(screen);
    fillPattern(ref);
    print();
    if (!text.empty()) textprintf(ref, pfont, x, y, COLOUR_TEXT, "%s", text.c_str());
    return differences(screen, ref);
  }

  BITMAP *ref = nullptr;
};

TEST_F(StatusPanel, LevelTimeAsMinutesAndSeconds) {
  const struct { int32_t seconds; const char *text; } cases[] = {
    {0, "00:00"}, {9, "00:09"}, {10, "00:10"}, {75, "01:15"}, {599, "09:59"},
    {600, "10:00"}, {609, "10:09"}, {671, "11:11"}, {6005, "100:05"},
    {32768, "546:08"},  // past what a 16-bit count holds: a clock left running over nine hours
  };
  for (auto c : cases) EXPECT_EQ(compare([&] { printLevelTime(c.seconds); }, 504, 64, c.text), 0) << c.text;
}

TEST_F(StatusPanel, KeysTakenOutOfTheLevelsKeys) {
  const struct { short levelKeys, taken; const char *text; } cases[] = {
    {1, 0, "0 / 1 key"}, {1, 1, "1 / 1 key"}, {0, 0, "0 / 0 keys"}, {3, 2, "2 / 3 keys"}, {101, 17, "17 / 101 keys"},
  };
  for (auto c : cases) EXPECT_EQ(compare([&] { printNrKeys(c.taken, c.levelKeys); }, 504, 96, c.text), 0) << c.text;
}

TEST_F(StatusPanel, LevelNumberMovesAndBestMoves) {
  const struct {
    const char *name;
    std::function<void()> print;
    int x, y;
    const char *text;  // empty: nothing may be printed
  } cases[] = {
    {"first level", [] { printCourseNr(0); }, 504, 32, "Level 1 / 11"},
    {"last level", [] { printCourseNr(10); }, 504, 32, "Level 11 / 11"},
    {"no moves", [] { printNrMoves(0); }, 504, 144, "0 moves"},
    {"moves", [] { printNrMoves(57); }, 504, 144, "57 moves"},
    {"best moves", [] { printBestMoves(8); }, 488, 168, "out of 8 necessary"},
    {"no best moves known", [] { printBestMoves(0); }, 488, 168, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(compare(c.print, c.x, c.y, c.text), 0) << c.name;
}

// The banner of a title: a plate of colour 11, 16 pixels wider than the title on each
// side in its middle rows (224 to 239) and 8 wider in the rows above and below, with
// the title in colour 18.
void drawExpectedBanner(BITMAP *b, const char *title) {
  int half = (int)strlen(title) * 4;  // half the title's width in the 8-pixel font
  rectfill(b, 240 - half - 8, 216, 240 + half + 7, 247, COLOUR_BACKGROUND);
  rectfill(b, 240 - half - 16, 224, 240 + half + 15, 239, COLOUR_BACKGROUND);
  text_mode(COLOUR_BACKGROUND);
  textprintf_centre(b, pfont, 240, 224, COLOUR_HIGHLIGHT, " %s ", title);
}

TEST_F(StatusPanel, TitleBannerShowsTheTitleAndLeavesNoTrace) {
  const struct { const char *title; int left, right; } cases[] = {
    {"Ten chars!", 184, 295},
    {"", 224, 255},
    {"Welcome to the world of Brumo", 108, 371},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.title);
    fillPattern(screen);
    BITMAP *before = create_bitmap(640, 480);
    blit(screen, before, 0, 0, 0, 0, 640, 480);
    fillPattern(ref);
    drawExpectedBanner(ref, c.title);
    // The plate's widest rows span exactly the banner's width.
    EXPECT_EQ(getpixel(ref, c.left, 230), COLOUR_BACKGROUND);
    EXPECT_EQ(getpixel(ref, c.right, 230), COLOUR_BACKGROUND);
    EXPECT_NE(getpixel(ref, c.left - 1, 230), COLOUR_BACKGROUND);
    EXPECT_NE(getpixel(ref, c.right + 1, 230), COLOUR_BACKGROUND);

    int whileWaiting = -1;
    scriptKeys({{KEY_T, [&] { whileWaiting = differences(screen, ref); }}});
    set_palette(lightPal);
    text_mode(-1);  // the banner sets its own opaque background
    Keystroke k = printLevelTitle(c.title);

    EXPECT_EQ(whileWaiting, 0) << "the banner while it waits";
    EXPECT_EQ(differences(screen, before), 0) << "what the banner covered";
    EXPECT_EQ(k.code, KEY_T) << "the key that ended the wait";
    EXPECT_EQ(scriptedKeysLeft(), 0);
    PALETTE now;
    get_palette(now);
    EXPECT_EQ(memcmp(now, basePal, sizeof now), 0) << "the fade ends in the game palette";
    destroy_bitmap(before);
  }
}

TEST_F(StatusPanel, TitleBannerIgnoresKeysPressedBeforeIt) {
  fillPattern(screen);
  bool waited = false;
  scriptKeys({{KEY_SPACE, [&] { waited = true; }}});
  simulate_keypress(KEY_ENTER << 8);
  printLevelTitle("Title");
  EXPECT_TRUE(waited) << "a key typed before the banner dismissed it";
}
}  // namespace
