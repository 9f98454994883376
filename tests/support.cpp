/*
 * Gives tests a picture to look at without a display and compares what was painted pixel by pixel.
 * A global environment starts the graphics library before the first test. ScreenTest::SetUp then
 * loads the data file, points the global `screen` at one shared memory bitmap and clears the keys.
 * The picture helpers read dfil, pfont and `screen`, so that set-up has to come first.
 */
#include "support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "play/board_draw.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "shell/game_data.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

namespace {
// The graphics library runs without a display for every test.
class AllegroEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    set_uformat(U_ASCII);
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
  }
};
::testing::Environment *const allegroEnv = ::testing::AddGlobalTestEnvironment(new AllegroEnvironment);
BITMAP *memoryScreen = nullptr;
}  // namespace

std::string builtDataFile() { return std::string(BRUMO_BUILD_DIR) + "/brumo2.dat"; }

bool loadGameData() {
  // A file already loaded is kept, so only the first call reads it; takeGameData still runs on
  // each call.
  if (!dfil) dfil = openDataFile(builtDataFile().c_str(), BRUMO_DATA_PASSWORD);
  if (!dfil) return false;
  takeGameData();
  return true;
}

void useMemoryScreen() {
  if (!memoryScreen) memoryScreen = create_bitmap(640, 480);
  clear_to_color(memoryScreen, 0);
  screen = memoryScreen;
}

int differences(BITMAP *a, BITMAP *b) {
  int n = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

void fillPattern(BITMAP *b) {
  // Values run from 1 to 251, never the 0 of a cleared bitmap: (40, 0) gives 280 % 251 + 1 = 30.
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) putpixel(b, x, y, (x * 7 + y * 13) % 251 + 1);
}

BITMAP *pictureScreen(bool day) {
  BITMAP *b = create_bitmap(640, 480);
  BITMAP *real = screen;
  // drawFrames takes no bitmap, so `screen` stands for b during the call and is put back before
  // returning.
  screen = b;
  clear_to_color(b, COLOUR_BACKGROUND);
  drawFrames();
  stretch_sprite(b, (BITMAP *)dfil[day ? OBJ_DAY_PICTURE : OBJ_NIGHT_PICTURE].dat, PICTURE_X, PICTURE_Y, PICTURE_W,
                 PICTURE_H);
  screen = real;
  return b;
}

bool sameRegion(BITMAP *a, BITMAP *b, int x, int y, int w, int h) {
  for (int py = y; py < y + h; py++)
    for (int px = x; px < x + w; px++)
      if (getpixel(a, px, py) != getpixel(b, px, py)) return false;
  return true;
}

bool shows(int x, int y, const char *text, int colour) {
  int w = text_length(pfont, text), h = text_height(pfont);
  BITMAP *expected = create_bitmap(w, h);
  // The expected text gets a solid background, so the comparison also covers the pixels between
  // the strokes. The mode is global and must be restored.
  int old = text_mode(COLOUR_BACKGROUND);
  textprintf(expected, pfont, 0, 0, colour, "%s", text);
  text_mode(old);
  bool same = true;
  for (int py = 0; py < h; py++)
    for (int px = 0; px < w; px++) same &= getpixel(screen, x + px, y + py) == getpixel(expected, px, py);
  destroy_bitmap(expected);
  return same;
}

bool paletteIs(const RGB *pal) {
  PALETTE now;
  get_palette(now);
  return memcmp(now, pal, sizeof now) == 0;
}

static void watchdogExpired(int) {
  static const char message[] = "A test waited too long; something waits for a key that never comes.\n";
  // A signal handler may interrupt anything, so it uses only write and _exit, which touch no stdio
  // buffers or exit handlers.
  if (write(2, message, sizeof message - 1) < 0) _exit(2);
  _exit(1);
}

void ScreenTest::SetUp() {
  ASSERT_TRUE(loadGameData()) << "the data file " << builtDataFile() << " is needed";
  useMemoryScreen();
  releaseKeys();
}

void ScreenTest::TearDown() {
  releaseKeys();
  setRawclock(-1);
}

void releaseKeys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
}

void watchdog(unsigned seconds) {
  signal(SIGALRM, watchdogExpired);
  // A process has one alarm: a new call replaces the time left.
  alarm(seconds);
}
