// What a box covers comes back as it was, and nothing around it changes.
#include <gtest/gtest.h>

#include "platform/allegro.h"
#include "presentation/save_under.h"
#include "support.h"

namespace {
TEST(SaveUnder, PutsBackTheRectangleAloneAsOftenAsAsked) {
  useMemoryScreen();
  fillPattern(screen);
  BITMAP *expected = create_bitmap(640, 480);
  clear_to_color(expected, 3);
  blit(screen, expected, 100, 50, 100, 50, 30, 20);

  SaveUnder under(100, 50, 30, 20);
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    clear_to_color(screen, 3);
    EXPECT_TRUE(under.putBack());
    EXPECT_EQ(differences(screen, expected), 0);
  }
  destroy_bitmap(expected);
}
}  // namespace
