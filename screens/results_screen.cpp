#include "screens/results_screen.h"

#include "platform/allegro.h"
#include "platform/key_bindings.h"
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
static const int PAD_MARK_X = 200;  // the gamepad's mark before that number
static const int FIRST_ROW_Y = 144;
static const int ROW_SPACING = 32;

// The row a key asks to watch: the digits 1 to 5, of the main row or the keypad.
static int rowOfKey(Keystroke k) {
  if (k.code >= KEY_1 && k.code < KEY_1 + HISCORE_ROWS) return k.code - KEY_1;
  if (k.character >= '1' && k.character < '1' + HISCORE_ROWS) return k.character - '1';
  return -1;
}

// The next row with a run from `row` on in `direction` (1 or -1), round the list; -1
// for none. From -1 Down finds the first, Up the last.
static int nextWatchable(const bool watchable[HISCORE_ROWS], int row, int direction) {
  if (row < 0) row = direction > 0 ? -1 : HISCORE_ROWS;
  for (int i = 1; i <= HISCORE_ROWS + 1; i++) {
    int r = ((row + direction * i) % HISCORE_ROWS + HISCORE_ROWS) % HISCORE_ROWS;
    if (watchable[r]) return r;
  }
  return -1;
}

// Draws the list; rows with a run get their number beside them, the row the gamepad
// marked (`marked`, -1 for none) a mark before its number.
static void drawResults(const HiscoreListEntry list[], const bool watchable[HISCORE_ROWS], int marked) {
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
    if (watchable[i]) textprintf(screen, pfont, MARK_X, y, i == marked ? accent : COLOUR_HIGHLIGHT, "%d", i + 1);
    if (i == marked) textprintf(screen, pfont, PAD_MARK_X, y, accent, ">");
  }
}

void showHiscore(const Course &course, const HiscoreListEntry list[]) {
  RunFile runs[HISCORE_ROWS];
  bool watchable[HISCORE_ROWS];
  for (int i = 0; i < HISCORE_ROWS; i++)
    watchable[i] = !course.runCourse.empty() && !hiscoreRowEmpty(list[i]) &&
                   rowRunOf(course.hiscoreFile.c_str(), i, list[i].name, list[i].time, runs[i]);
  // The gamepad has no digits: its Up and Down mark a row with a run, and its first
  // button watches the marked row. Until a row is marked, and where none has a run, the
  // pad's presses leave the list as keys do.
  int marked = -1;
  for (;;) {
    drawResults(list, watchable, marked);
    Keystroke k = waitKey();
    if ((k.padRole == ROLE_UP || k.padRole == ROLE_DOWN) && nextWatchable(watchable, marked, 1) >= 0) {
      marked = nextWatchable(watchable, marked, k.padRole == ROLE_UP ? -1 : 1);
      continue;
    }
    int row = k.padRole == ROLE_CONFIRM && marked >= 0 ? marked : rowOfKey(k);
    if (row < 0 || !watchable[row] || quitRequested()) return;
    // Watched until its end or Esc, then the list again.
    watchRun(runs[row], "");
  }
}
