// What the screen tests share: the graphics library without a screen, the built data
// file, the keys and pictures to compare; and what all tests share (support_files.h).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "play/rules/course.h"
#include "support_files.h"

struct BITMAP;
struct RGB;

// Path of the data file that the build made.
std::string builtDataFile();

// Loads the built data file into dfil and takes from it what start-up takes: the two
// palettes, the font, the tile table and the hero's frames. Returns false when it
// cannot be loaded.
bool loadGameData();
// Ends the test program with a message when a test runs longer than `seconds`: a
// screen waiting for keys that the test never gives would hang the run. 0 disarms it.
void watchdog(unsigned seconds);

// Lets go of every key the library's key[] holds down.
void releaseKeys();

// Points `screen` at a fresh 640 x 480 memory bitmap cleared to colour 0.
void useMemoryScreen();

// What a screen test starts from: the data file loaded as start-up takes it, `screen` a
// fresh memory bitmap cleared to colour 0 and no key held. After the test no key is
// held and the tick readings run free again. A fixture of its own calls these first
// (ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp())) and last.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Whether the screen shows `text` at (x, y) in `colour` over colour 11, pixel for pixel.
bool shows(int x, int y, const char *text, int colour = 0);

// Whether the palette in force is `pal`.
bool paletteIs(const RGB *pal);

// How many pixels differ between two bitmaps of the same size.
int differences(BITMAP *a, BITMAP *b);

// Paints a busy picture with no run of one colour, so every painted pixel shows.
void fillPattern(BITMAP *b);

// A copy of the screen as the full screens begin: colour 11, the side strips and the
// day or night picture in its place. The caller destroys it.
BITMAP *pictureScreen(bool day);

// Whether region (x, y, w, h) is the same in both bitmaps.
bool sameRegion(BITMAP *a, BITMAP *b, int x, int y, int w, int h);
