#include "screens/intro.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

static const char CAPTION[] = "d u   V o r i n   p r e s e n t s";
// As long as the caption, so its one letter falls on the caption's V.
static const char CAPTION_V[] = "      V                          ";

// The last weight of a fade: entry n at weight 51 is the background, at 0 itself.
static const int FADE_WEIGHT = 51;

// Entry n of the palette moved w/51 of the way toward the background colour.
static RGB blend(int n, int w) {
  const RGB &p = basePal[n], &b = basePal[COLOUR_BACKGROUND];
  RGB c;
  c.r = (unsigned char)((p.r * (FADE_WEIGHT - w) + b.r * w) / FADE_WEIGHT);
  c.g = (unsigned char)((p.g * (FADE_WEIGHT - w) + b.g * w) / FADE_WEIGHT);
  c.b = (unsigned char)((p.b * (FADE_WEIGHT - w) + b.b * w) / FADE_WEIGHT);
  c.filler = 0;
  return c;
}

static void setGrey(int index, int level) {
  RGB c = {(unsigned char)level, (unsigned char)level, (unsigned char)level, 0};
  set_color(index, &c);
}

static void setBlend(int index, int w) {
  RGB c = blend(index, w);
  set_color(index, &c);
}

// 59 retraces take 17 or 18 ticks at 60 Hz; a faster display (or a retrace wait that
// returns at once) takes fewer, and the play loop makes up the difference after each
// retrace wait.
static void measureDelay() {
  long start = rawclock();
  for (int i = 0; i < 59; i++) waitRetrace();
  long ticks = rawclock() - start;
  // The count restarted at midnight. The correction is a little short of a whole day,
  // and the day's last ticks lie beyond it; without the rest a run across midnight
  // would count a negative number of ticks and slow the whole game down.
  if (ticks < 0) ticks += MIDNIGHT_CORRECTION;
  if (ticks < 0) ticks += TICKS_IN_A_DAY - MIDNIGHT_CORRECTION;
  if (ticks <= 17) delayTime = (int)(17 - ticks);
}

static bool skipped() { return keyHeld(KEY_2) || quitRequested(); }

void intro() {
  // Everything drawn in these colours stays invisible until the fade brings it up.
  const RGB &background = basePal[COLOUR_BACKGROUND];
  set_color(COLOUR_BACKGROUND, &background);
  set_color(COLOUR_TEXT, &background);
  set_color(COLOUR_STRIP_DARK, &background);
  set_color(COLOUR_STRIP_LIGHT, &background);
  const int accent = accentColour();
  set_color(accent, &background);

  clear_to_color(screen, COLOUR_BACKGROUND);
  text_mode(COLOUR_BACKGROUND);
  drawFrames();
  textprintf_centre(screen, pfont, 320, 224, COLOUR_TEXT, "%s", CAPTION);
  text_mode(-1);
  textprintf_centre(screen, pfont, 320, 224, accent, "%s", CAPTION_V);

  measureDelay();

  // From here on only palette entries change. The caption darkens from a light grey
  // to black while the V and the side strips come up from the background.
  for (int w = FADE_WEIGHT; w >= 0; w--) {
    setGrey(COLOUR_TEXT, w);
    setBlend(accent, w);
    setBlend(COLOUR_STRIP_LIGHT, w);
    setBlend(COLOUR_STRIP_DARK, w);
    if (skipped()) return;
    restMs(50);
  }
  // The caption goes back to grey and the V into the background; the strips stay.
  for (int u = 0; u <= FADE_WEIGHT; u++) {
    setGrey(COLOUR_TEXT, u);
    setBlend(accent, u);
    if (skipped()) return;
    restMs(25);
  }
}
