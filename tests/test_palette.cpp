/*
 * Checks how makeLightPal derives a pale palette from a base one, and where day turns to night for
 * isDayTicks, isDay and accentColour. The palette tests work on local arrays, while the day test
 * pins the shared clock and has to release it.
 */
#include <gtest/gtest.h>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "presentation/palette.h"

namespace {
struct LightCase {
  RGB background, entry, expected;
};

TEST(LightPal, PullsEveryEntryTowardTheBackground) {
  // Channels are not blended one by one: in the last case red comes out as 21, above both the
  // background's 0 and the entry's 5.
  const LightCase cases[] = {
    {{0, 0, 0, 0}, {63, 63, 63, 0}, {12, 12, 12, 0}},     // white on black
    {{63, 63, 63, 0}, {0, 0, 0, 0}, {50, 50, 50, 0}},     // black on white
    {{32, 32, 32, 0}, {63, 0, 0, 0}, {33, 27, 27, 0}},    // pure red on grey
    {{10, 10, 10, 0}, {10, 10, 10, 0}, {10, 10, 10, 0}},  // an exact whole result stays
    {{0, 40, 20, 0}, {5, 17, 60, 0}, {21, 23, 27, 0}},      // coloured background
  };
  for (const LightCase &c : cases) {
    PALETTE base, light;
    for (int i = 0; i < 256; i++) base[i] = c.entry;
    // Set after the fill, which would overwrite it.
    base[COLOUR_BACKGROUND] = c.background;
    makeLightPal(base, light);
    const RGB &got = light[100];
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
  }
}

TEST(LightPal, KeepsTheHighlightEntryAtFullStrength) {
  PALETTE base, light;
  for (int i = 0; i < 256; i++) base[i] = RGB{(unsigned char)(i % 64), (unsigned char)(63 - i % 64), 7, 0};
  base[COLOUR_HIGHLIGHT] = RGB{63, 5, 40, 0};
  makeLightPal(base, light);
  EXPECT_EQ(light[COLOUR_HIGHLIGHT].r, 63);
  EXPECT_EQ(light[COLOUR_HIGHLIGHT].g, 5);
  EXPECT_EQ(light[COLOUR_HIGHLIGHT].b, 40);
  for (int i = 0; i < 256; i++) {
    // Components are unsigned, so a result below zero would wrap and fail here too.
    EXPECT_LE(light[i].r, 63);
    EXPECT_LE(light[i].g, 63);
    EXPECT_LE(light[i].b, 63);
  }
}

TEST(DayTest, BoundsOfTheDay) {
  // Both bounds are night: day runs from 393121 to 1310399.
  const struct { long ticks; int day; } cases[] = {
    {0, 0}, {393120, 0}, {393121, 1}, {800000, 1}, {1310399, 1}, {1310400, 0}, {1572863, 0},
  };
  for (auto c : cases) {
    EXPECT_EQ(isDayTicks(c.ticks), c.day) << c.ticks;
    setRawclock(c.ticks);
    EXPECT_EQ(isDay(), c.day) << c.ticks;
    EXPECT_EQ(accentColour(), c.day ? COLOUR_DAY : COLOUR_NIGHT);
  }
  // Unpins the clock for later tests.
  setRawclock(-1);
}
}  // namespace
