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
}  // namespace
