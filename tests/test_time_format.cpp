// Minutes and seconds with a leading 0 where a value has one digit.
#include <gtest/gtest.h>

#include <cstdio>

#include "presentation/rules/time_format.h"

namespace {
TEST(TimeFormat, ALeadingZeroWhereAValueIsNineOrLess) {
  const struct {
    long minutes, seconds;
    const char *shown;
  } cases[] = {
    {0, 0, "00:00"}, {0, 9, "00:09"}, {9, 10, "09:10"}, {10, 9, "10:09"}, {10, 10, "10:10"}, {1092, 59, "1092:59"},
  };
  for (const auto &c : cases) {
    char text[32];
    snprintf(text, sizeof text, clockFormat(c.minutes, c.seconds), (int)c.minutes, (int)c.seconds);
    EXPECT_STREQ(text, c.shown) << c.minutes << " min " << c.seconds << " s";
  }
}
}  // namespace
