// The stand-ins for the PC's clock and the display's retrace.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/retrace.h"

namespace {

double millisecondsOf(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

TEST(Rawclock, CountsTicksSinceLocalMidnight) {
  setRawclock(-1);
  time_t now = time(nullptr);
  tm local;
  localtime_r(&now, &local);
  long seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  long ticks = rawclock();
  // One second either side covers a second boundary between the two readings.
  EXPECT_GE(ticks, (long)((seconds - 1) * TICKS_PER_SECOND));
  EXPECT_LE(ticks, (long)((seconds + 2) * TICKS_PER_SECOND));
  EXPECT_LT(ticks, (long)(86400 * TICKS_PER_SECOND) + 1);
}

TEST(Rawclock, TestsCanPinTheReading) {
  setRawclock(1573039);
  EXPECT_EQ(rawclock(), 1573039);
  setRawclock(0);
  EXPECT_EQ(rawclock(), 0);
  setRawclock(-1);
  EXPECT_NE(rawclock(), -1);
}

TEST(Retrace, PacesSixtyBeatsASecond) {
  waitRetrace();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 30; i++) waitRetrace();
  double ms = millisecondsOf(std::chrono::steady_clock::now() - start);
  EXPECT_NEAR(ms, 500.0, 40.0);
}

TEST(Retrace, ALateCallerIsNotRushedToCatchUp) {
  waitRetrace();
  timespec busy = {0, 100 * 1000000L};
  nanosleep(&busy, nullptr);
  auto start = std::chrono::steady_clock::now();
  waitRetrace();
  waitRetrace();
  double ms = millisecondsOf(std::chrono::steady_clock::now() - start);
  EXPECT_GT(ms, 16.0);
}

TEST(Fade, SixteenStepsOneARetraceEndingOnTheTarget) {
  PALETTE from, to, shown;
  for (int i = 0; i < 256; i++) {
    from[i] = RGB{0, 0, 0, 0};
    to[i] = RGB{63, (unsigned char)(i % 64), 32, 0};
  }
  set_palette_range(from, 0, 255, FALSE);
  waitRetrace();
  auto start = std::chrono::steady_clock::now();
  fadeFrom(from, to, 4);
  double ms = millisecondsOf(std::chrono::steady_clock::now() - start);
  // 16 steps and the final palette, each after a retrace: 17 / 60 s.
  EXPECT_NEAR(ms, 17 * 1000.0 / 60, 40.0);
  get_palette(shown);
  for (int i = 0; i < 256; i++) {
    EXPECT_EQ(shown[i].r, to[i].r);
    EXPECT_EQ(shown[i].g, to[i].g);
    EXPECT_EQ(shown[i].b, to[i].b);
  }
}

}  // namespace
