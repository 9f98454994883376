// Minutes and seconds with a leading 0 where a value has one digit.
#include <gtest/gtest.h>

#include "presentation/rules/time_format.h"

namespace {
TEST(TimeFormat, ALeadingZeroWhereAValueIsNineOrLess) {
  const struct {
    long seconds;
    const char *shown;
  } cases[] = {
    {0, "00:00"},      {9, "00:09"},         {550, "09:10"},       {609, "10:09"},
    {610, "10:10"},    {65579, "1092:59"},   {32767, "546:07"},    {40000, "666:40"},
  };
  for (const auto &c : cases) EXPECT_EQ(clockText(c.seconds), c.shown) << c.seconds << " s";
}

// Tenths of a second where a time is new: the ticks counted as the clock counts its
// seconds (a tenth is 1.82 ticks), a total and a split against a run kept.
TEST(TimeFormat, TenthsOfTicksTotalsAndSplits) {
  const struct {
    long long ticks, tenths;
  } ticks[] = {{0, 0}, {1, 0}, {2, 1}, {18, 9}, {19, 10}, {91, 50}, {1092, 600}, {4349, 2389}};
  for (const auto &t : ticks) {
    EXPECT_EQ(tenthsOfTicks(t.ticks), t.tenths) << t.ticks << " ticks";
    EXPECT_EQ(tenthsOfTicks(t.ticks) / 10, t.ticks * 5 / 91) << "the seconds the panel shows for " << t.ticks;
  }
  const struct {
    long long tenths;
    const char *total, *split;
  } cases[] = {
    {0, "00:00.0", "0:00.0"},       {32, "00:03.2", "+0:03.2"},     {15, "00:01.5", "+0:01.5"},
    {599, "00:59.9", "+0:59.9"},   {600, "01:00.0", "+1:00.0"},    {2384, "03:58.4", "+3:58.4"},
    {60000, "100:00.0", "+100:00.0"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(tenthsText(c.tenths), c.total) << c.tenths;
    EXPECT_EQ(splitText(c.tenths), c.split) << c.tenths;
    if (c.tenths > 0) {
      EXPECT_EQ(splitText(-c.tenths), "-" + std::string(c.split + 1)) << -c.tenths;
    }
  }
}
}  // namespace
