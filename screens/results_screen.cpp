#include "screens/results_screen.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"
#include "screens/rules/hiscore.h"
#include "screens/watch_run.h"

static const int TIME_X = 240;
static const int NAME_X = 288;
static const int MARK_X = 216;  // the number of a row whose run can be watched
static const int FIRST_ROW_Y = 144;
static const int ROW_SPACING = 32;

// The row a key asks to watch: the digits 1 to 5, of the main row or the keypad.
static int rowOfKey(Keystroke k) {
  if (k.code >= KEY_1 && k.code < KEY_1 + HISCORE_ROWS) return k.code - KEY_1;
  if (k.character >= '1' && k.character < '1' + HISCORE_ROWS) return k.character - '1';
  return -1;
}

// Draws the list; rows with a run get their number beside them.
static void drawResults(const HiscoreListEntry list[], const bool watchable[HISCORE_ROWS]) {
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
    textprintf(screen, pfont, TIME_X, y, accent, "%s", clockText(row.time).c_str());
    textprintf(screen, pfont, NAME_X, y, COLOUR_HIGHLIGHT, "%s", row.name ? row.name : "");
    if (watchable[i]) textprintf(screen, pfont, MARK_X, y, COLOUR_HIGHLIGHT, "%d", i + 1);
  }
}

void showHiscore(const Course &course, const HiscoreListEntry list[]) {
  RunFile runs[HISCORE_ROWS];
  long long ticks[HISCORE_ROWS];
  courseRowRuns(course, list, ticks, runs);
  bool watchable[HISCORE_ROWS];
  for (int i = 0; i < HISCORE_ROWS; i++) watchable[i] = ticks[i] >= 0;
  for (;;) {
    drawResults(list, watchable);
    int row = rowOfKey(waitKey());
    if (row < 0 || !watchable[row] || quitRequested()) return;
    // Watched until its end or Esc, then the list again.
    watchRun(runs[row], course.levelsFolder);
  }
}
