#include "presentation/palette.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "presentation/datafile.h"

PALETTE lightPal;

void makeLightPal(const RGB *base, RGB *light) {
  const RGB &bg = base[COLOUR_BACKGROUND];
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

int isDayTicks(long ticks) { return ticks > 393120 && ticks <= 1310399; }

int isDay() { return rawclock() > 393120 && rawclock() <= 1310399; }

int accentColour() { return isDay() ? COLOUR_DAY : COLOUR_NIGHT; }

void drawFrames() {
  BITMAP *strip = (BITMAP *)dfil[OBJ_SIDE_STRIP].dat;
  for (int i = 59; i >= 0; i--) {
    draw_sprite(screen, strip, 57, 8 * i);
    draw_sprite(screen, strip, 580, 8 * i);
  }
}

void drawFrame() {
  BITMAP *strip = (BITMAP *)dfil[isDay() ? OBJ_DIVIDER_DAY : OBJ_DIVIDER_NIGHT].dat;
  for (int i = 59; i >= 0; i--) draw_sprite(screen, strip, 480, 8 * i);
}
