// The two palettes, the day test and the screen's frame strips.
#pragma once

struct RGB;

#include "presentation/colours.h"

extern RGB lightPal[256];

// Derives the washed-out palette `light` from `base`: every entry pulled most of the
// way toward the brightness of the background entry 11; entry 18 kept as it is.
void makeLightPal(const RGB *base, RGB *light);

// The washed-out palette while a message, prompt or question is up over the editor's
// board: set when made, and the game palette put back when it goes out of scope.
class WashedOut {
 public:
  WashedOut();
  ~WashedOut();
  WashedOut(const WashedOut &) = delete;
  WashedOut &operator=(const WashedOut &) = delete;
};

// Day runs from the tick after 06:00:00 to the last tick before 20:00:00.
int isDayTicks(long ticks);
// The day test on the local time of day, read anew for each half of the test.
int isDay();
// The accent colour: 23 by day, 215 by night.
int accentColour();

// The side strips of a full screen at x 57 and x 580.
void drawFrames();
// The large picture of the day (or of the night), stretched over PICTURE_X, PICTURE_Y,
// PICTURE_W x PICTURE_H. Returns the accent colour that goes with it.
int drawTimeOfDayPicture(int day);
// The divider strip between board and status panel at x 480, day or night.
void drawFrame();
