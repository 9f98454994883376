// The intro on a memory screen: the measurement that sets delayTime against a display
// the test plays, the fades as the palette changes they make, and the skip key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/intro.h"
#include "support.h"

namespace {

const long MORNING = 500000;  // ticks after 06:00: day
const long EVENING = 1400000; // after 20:00: night

// The display the test plays: each retrace moves the pinned tick count on by 1/hz of
// a second from `retraceStart`; at hz 0 the retrace wait returns at once.
int retraceHz = 60;
long retraceStart = 0;
int retraces = 0;
void playedRetrace() {
  if (retraceHz == 0) {
    retraces++;
    return;
  }
  sleepUntilNs(steadyNs() + 1000000000LL / retraceHz);
  retraces++;
  setRawclock((retraceStart + (long)(retraces * TICKS_PER_SECOND / retraceHz)) % TICKS_IN_A_DAY);
}

// The palette entries set before the measurement: 11, 0, 1, 5 and the accent, all to
// the background colour, so that the caption is drawn unseen.
const size_t SETUP_CHANGES = 5;

// Every palette change the intro makes, in order, with the moment it was made; and
// the screen as it was at the first step of the fade, when a test asks for it.
struct Change {
  int index;
  RGB colour;
  long long ns;
};
std::vector<Change> changes;
BITMAP *screenAtFade = nullptr;
void recordPalette(const RGB *p, int from, int to, int) {
  for (int i = from; i <= to; i++) changes.push_back({i, p[i], steadyNs()});
  if (screenAtFade && changes.size() == SETUP_CHANGES + 1) blit(screen, screenAtFade, 0, 0, 0, 0, 640, 480);
}

class Intro : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);
    set_palette(basePal);
    delayTime = 0;
    changes.clear();
    // The library hands every palette change to the graphics driver: a driver that
    // only records them lets the test see each step of the fades.
    observer = GFX_DRIVER{};
    observer.set_palette = recordPalette;
    gfx_driver = &observer;
  }
  void TearDown() override {
    gfx_driver = nullptr;
    setRetraceStandIn(nullptr);
    useFakeTime(false);
    delayTime = 0;
    set_palette(basePal);
    ScreenTest::TearDown();
  }
  // Runs the intro on a display of `hz` retraces a second whose 59 retraces start at
  // tick `start`.
  void runOn(int hz, long start) {
    retraceHz = hz;
    retraceStart = start;
    retraces = 0;
    setRawclock(start);
    setRetraceStandIn(playedRetrace);
    intro();
  }
  GFX_DRIVER observer;
};

// The grey of a level on the 0 to 63 scale, and entry n of the palette moved w/51 of
// the way toward the background colour 11.
RGB grey(int level) { return RGB{(unsigned char)level, (unsigned char)level, (unsigned char)level, 0}; }
RGB blended(int n, int w) {
  const RGB &p = basePal[n], &b = basePal[COLOUR_BACKGROUND];
  auto part = [w](int from, int to) { return (unsigned char)((from * (51 - w) + to * w) / 51); };
  return RGB{part(p.r, b.r), part(p.g, b.g), part(p.b, b.b), 0};
}
bool sameColour(const RGB &a, const RGB &b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::string show(const RGB &c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_F(Intro, DelayTimeMakesUpForAFasterDisplay) {
  const struct {
    const char *display;
    int hz;
    long start;
    int delay;
  } cases[] = {
    {"60 Hz", 60, MORNING, 0},
    {"50 Hz", 50, MORNING, 0},
    {"70 Hz", 70, MORNING, 2},
    {"75 Hz", 75, MORNING, 3},
    {"a retrace wait that returns at once", 0, MORNING, 17},
    {"60 Hz, just before the correction's wrap", 60, MIDNIGHT_CORRECTION - 5, 0},
    {"60 Hz across midnight", 60, TICKS_IN_A_DAY - 5, 0},
    {"70 Hz across midnight", 70, TICKS_IN_A_DAY - 5, 2},
    {"70 Hz from the last tick of the day", 70, TICKS_IN_A_DAY - 1, 2},
    {"no retrace, on the last tick of the day", 0, TICKS_IN_A_DAY - 1, 17},
  };
  for (auto c : cases) {
    delayTime = 0;
    key[KEY_2] = 1;  // the fades do not matter here
    runOn(c.hz, c.start);
    EXPECT_EQ(retraces, 59) << c.display;
    EXPECT_EQ(delayTime, c.delay) << c.display;
  }
}

TEST_F(Intro, DelayTimeStaysZeroOnTheGamesOwnBeat) {
  key[KEY_2] = 1;
  setRawclock(-1);
  intro();  // the 60 Hz beat and the tick count, both on the fake steady clock
  EXPECT_EQ(delayTime, 0);
}

TEST_F(Intro, DrawsTheCaptionWithItsVInTheAccentColourAndSkipsAfterOneStep) {
  const struct {
    const char *time;
    long ticks;
    int accent;
  } cases[] = {{"day", MORNING, COLOUR_DAY}, {"night", EVENING, COLOUR_NIGHT}};
  BITMAP *expected = create_bitmap(640, 480);
  for (auto c : cases) {
    changes.clear();
    useFakeTime(true);
    clear_to_color(screen, 0);
    key[KEY_2] = 1;
    runOn(60, c.ticks);

    // The screen: frames, the caption in colour 0 and its V in the accent colour.
    BITMAP *real = screen;
    screen = expected;
    clear_to_color(expected, COLOUR_BACKGROUND);
    drawFrames();
    screen = real;
    text_mode(COLOUR_BACKGROUND);
    textprintf_centre(expected, pfont, 320, 224, COLOUR_TEXT, "d u   V o r i n   p r e s e n t s");
    text_mode(-1);
    textprintf(expected, pfont, 320 - 33 * 4 + 6 * 8, 224, c.accent, "V");
    EXPECT_EQ(differences(screen, expected), 0) << c.time;

    // Set-up, then one step of the fade-in (weight 51), and no wait after it.
    const RGB &b = basePal[COLOUR_BACKGROUND];
    const int setupOrder[] = {COLOUR_BACKGROUND, COLOUR_TEXT, COLOUR_STRIP_DARK, COLOUR_STRIP_LIGHT, c.accent};
    const int stepOrder[] = {COLOUR_TEXT, c.accent, COLOUR_STRIP_LIGHT, COLOUR_STRIP_DARK};
    ASSERT_EQ(changes.size(), SETUP_CHANGES + 4) << c.time;
    for (size_t i = 0; i < SETUP_CHANGES; i++) {
      EXPECT_EQ(changes[i].index, setupOrder[i]) << c.time << ", change " << i;
      EXPECT_TRUE(sameColour(changes[i].colour, b)) << c.time << ", change " << i;
    }
    for (size_t i = 0; i < 4; i++) {
      const Change &ch = changes[SETUP_CHANGES + i];
      EXPECT_EQ(ch.index, stepOrder[i]) << c.time;
      EXPECT_TRUE(sameColour(ch.colour, i == 0 ? grey(51) : b)) << c.time << ", entry " << ch.index;
    }
    // The measurement (59 retraces of 1/60 s) lies between set-up and fade.
    EXPECT_EQ(changes[SETUP_CHANGES].ns - changes[SETUP_CHANGES - 1].ns, 59 * (1000000000LL / 60)) << c.time;
    EXPECT_EQ(steadyNs(), changes.back().ns) << c.time << ": no wait after the skipped step";
  }
  destroy_bitmap(expected);
}

TEST_F(Intro, EscapeDoesNotSkipAndTheFadesRunTheirFullLength) {
  key[KEY_ESC] = 1;
  runOn(60, EVENING);
  const int c = COLOUR_NIGHT;
  // 52 steps of four entries in, 52 of two out.
  ASSERT_EQ(changes.size(), SETUP_CHANGES + 52 * 4 + 52 * 2);
  long long fadeStart = changes[SETUP_CHANGES].ns;
  for (int step = 0; step < 52; step++) {
    int w = 51 - step;
    const Change *in = &changes[SETUP_CHANGES + 4 * step];
    const int order[] = {COLOUR_TEXT, c, COLOUR_STRIP_LIGHT, COLOUR_STRIP_DARK};
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(in[i].index, order[i]) << "fade-in step " << step;
      RGB want = i == 0 ? grey(w) : blended(order[i], w);
      EXPECT_TRUE(sameColour(in[i].colour, want))
        << "fade-in step " << step << ", entry " << order[i] << ": " << show(in[i].colour) << " not " << show(want);
      EXPECT_EQ(in[i].ns - fadeStart, step * 50000000LL) << "fade-in step " << step;
    }
  }
  long long outStart = fadeStart + 52 * 50000000LL;
  for (int u = 0; u < 52; u++) {
    const Change *out = &changes[SETUP_CHANGES + 52 * 4 + 2 * u];
    EXPECT_EQ(out[0].index, COLOUR_TEXT);
    EXPECT_TRUE(sameColour(out[0].colour, grey(u))) << "fade-out step " << u;
    EXPECT_EQ(out[1].index, c);
    EXPECT_TRUE(sameColour(out[1].colour, blended(c, u))) << "fade-out step " << u;
    EXPECT_EQ(out[0].ns - outStart, u * 25000000LL) << "fade-out step " << u;
  }
  EXPECT_EQ(steadyNs() - fadeStart, 52 * 50000000LL + 52 * 25000000LL);

  // Where a full run leaves the palette: the caption grey, the V gone into the
  // background, the strips in their own colours.
  PALETTE now;
  get_palette(now);
  EXPECT_TRUE(sameColour(now[COLOUR_TEXT], grey(51)));
  EXPECT_TRUE(sameColour(now[c], basePal[COLOUR_BACKGROUND]));
  EXPECT_TRUE(sameColour(now[COLOUR_STRIP_DARK], basePal[COLOUR_STRIP_DARK]));
  EXPECT_TRUE(sameColour(now[COLOUR_STRIP_LIGHT], basePal[COLOUR_STRIP_LIGHT]));
  EXPECT_TRUE(sameColour(now[COLOUR_DAY], basePal[COLOUR_DAY]));
}

TEST_F(Intro, NothingIsDrawnDuringTheFades) {
  key[KEY_ESC] = 1;
  screenAtFade = create_bitmap(640, 480);
  runOn(60, MORNING);
  EXPECT_EQ(differences(screen, screenAtFade), 0);
  destroy_bitmap(screenAtFade);
  screenAtFade = nullptr;
}

}  // namespace
