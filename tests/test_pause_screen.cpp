// The pause box and the level-end banner on a memory screen, with scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/level_end.h"
#include "screens/pause_screen.h"
#include "scripted_keys.h"
#include "support.h"

namespace {
// The entry marked on the screen: the one whose two lines, above and below it, are in
// colour 18 from x 172 to 307 while the other mark rows are in colour 11. -1 if the
// marks show no single entry.
int markedEntry(BITMAP *b) {
  const int rows[] = {160, 176, 192, 208};
  int lit[4];
  for (int i = 0; i < 4; i++) {
    int n = 0;
    for (int x = 172; x <= 307; x++) n += getpixel(b, x, rows[i]) == COLOUR_HIGHLIGHT;
    int bg = 0;
    for (int x = 172; x <= 307; x++) bg += getpixel(b, x, rows[i]) == COLOUR_BACKGROUND;
    if (n == 136) lit[i] = 1;
    else if (bg == 136) lit[i] = 0;
    else return -1;
  }
  for (int e = 0; e < 3; e++) {
    bool only = true;
    for (int i = 0; i < 4; i++) only &= lit[i] == (i == e || i == e + 1);
    if (only) return e;
  }
  return -1;
}

class PauseScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    fillPattern(screen);
    before = create_bitmap(640, 480);
    blit(screen, before, 0, 0, 0, 0, 640, 480);
    text_mode(COLOUR_BACKGROUND);  // as play leaves it
  }
  void TearDown() override {
    destroy_bitmap(before);
    ScreenTest::TearDown();
  }
  BITMAP *before = nullptr;
};

TEST_F(PauseScreen, ChoosesWithUpDownAndEnterOrSpace) {
  const struct {
    const char *name;
    std::vector<int> keys;
    std::vector<int> marked;  // the entry marked while each key is awaited
    short choice;
  } cases[] = {
    {"Enter resumes", {KEY_ENTER}, {0}, PAUSE_RESUME},
    {"Space resumes", {KEY_SPACE}, {0}, PAUSE_RESUME},
    {"Down, Enter restarts", {KEY_DOWN, KEY_ENTER}, {0, 1}, PAUSE_RESTART},
    {"Down, Down, Space quits", {KEY_DOWN, KEY_DOWN, KEY_SPACE}, {0, 1, 2}, PAUSE_QUIT},
    {"Up wraps to quit", {KEY_UP, KEY_ENTER}, {0, 2}, PAUSE_QUIT},
    {"Down wraps to resume", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, {0, 1, 2, 0}, PAUSE_RESUME},
    {"Up, Up restarts", {KEY_UP, KEY_UP, KEY_ENTER}, {0, 2, 1}, PAUSE_RESTART},
    {"Esc on quit resumes", {KEY_DOWN, KEY_DOWN, KEY_ESC}, {0, 1, 2}, PAUSE_RESUME},
    {"other keys change nothing", {KEY_T, KEY_DOWN, KEY_LEFT, KEY_2, KEY_ENTER_PAD, KEY_ENTER}, {0, 0, 1, 1, 1, 1},
     PAUSE_RESTART},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> seen;
    std::vector<ScriptedKey> script;
    for (int k : c.keys) script.push_back({k, [&] { seen.push_back(markedEntry(screen)); }});
    scriptKeys(script);
    EXPECT_EQ(pauseScreen(), c.choice);
    EXPECT_EQ(seen, c.marked);
    EXPECT_EQ(differences(screen, before), 0) << "the pause box left a trace";
  }
}

TEST_F(PauseScreen, DrawsTheBoxOverTheBoard) {
  // Built here line by line: the title row is painted only as far as its 13
  // characters reach, and the rows 128 to 143 are not painted at all.
  BITMAP *expected = create_bitmap(640, 480);
  blit(screen, expected, 0, 0, 0, 0, 640, 480);
  const struct { int y; const char *text; } lines[] = {
    {112, "    Pause    "},
    {144, "                     "},
    {160, "    Resume game      "},
    {176, "    Restart level    "},
    {192, "    Quit playing     "},
    {208, "                     "},
  };
  for (auto l : lines) textprintf(expected, pfont, 156, l.y, COLOUR_HIGHLIGHT, "%s", l.text);
  hline(expected, 172, 160, 307, COLOUR_HIGHLIGHT);
  hline(expected, 172, 176, 307, COLOUR_HIGHLIGHT);
  hline(expected, 172, 192, 307, COLOUR_BACKGROUND);
  hline(expected, 172, 208, 307, COLOUR_BACKGROUND);

  int atWait = -1;
  scriptKeys({{KEY_ENTER, [&] { atWait = differences(screen, expected); }}});
  EXPECT_EQ(pauseScreen(), PAUSE_RESUME);
  EXPECT_EQ(atWait, 0);
  destroy_bitmap(expected);
}

TEST_F(PauseScreen, TheEscThatOpenedItDoesNotCloseIt) {
  scriptKeys({KEY_DOWN, KEY_ENTER});
  simulate_keypress(KEY_ESC << 8);
  EXPECT_EQ(pauseScreen(), PAUSE_RESTART);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

TEST_F(PauseScreen, LevelEndBannerWaitsForAFreshKey) {
  BITMAP *expected = create_bitmap(640, 480);
  blit(screen, expected, 0, 0, 0, 0, 640, 480);
  textprintf(expected, pfont, 240 - 7 * 8, 224, COLOUR_HIGHLIGHT, " You made it! ");
  int atWait = -1;
  scriptKeys({{KEY_T, [&] { atWait = differences(screen, expected); }}});
  simulate_keypress(KEY_SPACE << 8);  // typed before the banner: must not dismiss it
  endOfLevel();
  EXPECT_EQ(atWait, 0);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_EQ(differences(screen, expected), 0) << "the banner stays on the screen";
  destroy_bitmap(expected);
}
}  // namespace
