#include "screens/results_screen.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/time_format.h"
#include "screens/hiscore.h"

static const int TIME_X = 240;
static const int NAME_X = 288;
static const int FIRST_ROW_Y = 144;
static const int ROW_SPACING = 32;

void showHiscore() { showHiscore(hiscore); }

void showHiscore(const HiscoreListEntry list[]) {
  set_pallete(lightPal);
  text_mode(-1);
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  int accent = drawTimeOfDayPicture(isDay());
  // The accent shows at full strength; everything else stays washed out.
  set_color(accent, &basePal[accent]);

  // The title sits in the gap between the two pairs of stars.
  textprintf(screen, pfont, 240, 96, accent, "**       **");
  textprintf(screen, pfont, 264, 96, COLOUR_HIGHLIGHT, "TOP 5");
  for (int i = 0; i < HISCORE_ROWS; i++) {
    const HiscoreListEntry &row = list[i];
    if (hiscoreRowEmpty(row)) continue;
    int y = FIRST_ROW_Y + ROW_SPACING * i;
    int minutes = row.time / 60, seconds = row.time % 60;
    textprintf(screen, pfont, TIME_X, y, accent, clockFormat(minutes, seconds), minutes, seconds);
    textprintf(screen, pfont, NAME_X, y, COLOUR_HIGHLIGHT, "%s", row.name ? row.name : "");
  }
  waitKey();
}
