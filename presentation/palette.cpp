/*
 * Derives the washed-out palette, switches between it and the game's, and draws the strips and
 * pictures that follow the time of day. makeLightPal() has to fill lightPal before a WashedOut is
 * made, and dfil must be loaded before anything is drawn.
 */
#include "presentation/palette.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"

WashedOut::WashedOut() { set_pallete(lightPal); }

// Sets basePal whatever was in force before, so the inner of two nested objects already ends the
// washed-out look.
WashedOut::~WashedOut() { set_pallete(basePal); }

PALETTE lightPal;

void makeLightPal(const RGB *base, RGB *light) {
  const RGB &bg = base[COLOUR_BACKGROUND];
  // The weights 3, 5 and 2 times 8: each result is 10% own colour, 10% own grey and 80% background
  // grey.
  const int bgPart = 24 * bg.r + 40 * bg.g + 16 * bg.b;
  for (int i = 0; i < PAL_SIZE; i++) {
    const RGB &e = base[i];
    const int grey = 3 * e.r + 5 * e.g + 2 * e.b;
    light[i].r = (10 * e.r + grey + bgPart) / 100;
    light[i].g = (10 * e.g + grey + bgPart) / 100;
    light[i].b = (10 * e.b + grey + bgPart) / 100;
    light[i].filler = 0;
  }
  light[COLOUR_HIGHLIGHT] = base[COLOUR_HIGHLIGHT];
}

// 06:00:00 and the last tick before 20:00:00.
static const long DAY_AFTER = 393120;
// At 18.2 ticks a second, 20 hours make 1310400 ticks, one more than this.
static const long DAY_UNTIL = 1310399;

int isDayTicks(long ticks) { return ticks > DAY_AFTER && ticks <= DAY_UNTIL; }

int isDay() { return dayTicks() > DAY_AFTER && dayTicks() <= DAY_UNTIL; }

int accentColour() { return isDay() ? COLOUR_DAY : COLOUR_NIGHT; }

void drawFrames() {
  BITMAP *strip = (BITMAP *)dfil[OBJ_SIDE_STRIP].dat;
  for (int i = 59; i >= 0; i--) {
    draw_sprite(screen, strip, SIDE_STRIP_LEFT_X, 8 * i);
    draw_sprite(screen, strip, SIDE_STRIP_RIGHT_X, 8 * i);
  }
}

int drawTimeOfDayPicture(int day) {
  BITMAP *picture = (BITMAP *)dfil[day ? OBJ_DAY_PICTURE : OBJ_NIGHT_PICTURE].dat;
  stretch_sprite(screen, picture, PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H);
  return day ? COLOUR_DAY : COLOUR_NIGHT;
}

void drawFrame() {
  BITMAP *strip = (BITMAP *)dfil[isDay() ? OBJ_DIVIDER_DAY : OBJ_DIVIDER_NIGHT].dat;
  for (int i = 59; i >= 0; i--) draw_sprite(screen, strip, DIVIDER_X, 8 * i);
}
