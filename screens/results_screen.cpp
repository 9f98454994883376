#include "screens/results_screen.h"

#include "platform/allegro.h"
#include "platform/key_bindings.h"
#include "platform/waits.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"
#include "screens/rules/hiscore.h"
#include "screens/rules/splits.h"
#include "screens/watch_run.h"

static const int TIME_X = 240;
static const int NAME_X = 288;
static const int MARK_X = 216;  // the number of a row whose run can be watched
static const int PAD_MARK_X = 200;  // the gamepad's mark before that number
static const int FIRST_ROW_Y = 144;
static const int ROW_SPACING = 32;
// Under the picture: the course whose list it is, where there are more to step
// through, and its best levels added up.
static const int COURSE_Y = 320;
static const int SUM_OF_BEST_Y = 344;
static const size_t COURSE_SHOWN_MAX = 56;  // characters of its title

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
// marked (`marked`, -1 for none) a mark before its number. Under the picture, `course`
// between the arrows that step to the other lists (empty: none), and the best levels
// added up (none below 0).
static void drawResults(const HiscoreListEntry list[], const bool watchable[HISCORE_ROWS], int marked,
                        std::string course, long long sumOfBestTicks) {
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
  if (!course.empty()) {
    if (course.size() > COURSE_SHOWN_MAX) course = course.substr(0, COURSE_SHOWN_MAX - 3) + "...";
    textprintf_centre(screen, pfont, 320, COURSE_Y, COLOUR_HIGHLIGHT, "<  %s  >", course.c_str());
  }
  if (sumOfBestTicks >= 0) {
    std::string sum = tenthsText(tenthsOfTicks(sumOfBestTicks));
    textprintf_centre(screen, pfont, 320, SUM_OF_BEST_Y, COLOUR_HIGHLIGHT, "Best levels added up: %s", sum.c_str());
  }
}

// The list of `course` until a key leaves it: 0, or with `stepping` -1 for Left and 1
// for Right.
static int showList(const Course &course, const HiscoreListEntry list[], bool stepping) {
  RunFile runs[HISCORE_ROWS];
  long long ticks[HISCORE_ROWS];
  courseRowRuns(course, list, ticks, runs);
  bool watchable[HISCORE_ROWS];
  for (int i = 0; i < HISCORE_ROWS; i++) watchable[i] = ticks[i] >= 0;
  long long sum = sumOfBest(courseSplits(course, list));
  // The gamepad has no digits: its Up and Down mark a row with a run, and its first
  // button watches the marked row. Until a row is marked, and where none has a run, the
  // pad's presses leave the list as keys do.
  int marked = -1;
  for (;;) {
    drawResults(list, watchable, marked, stepping ? course.title : "", sum);
    Keystroke k = waitKey();
    if (stepping && (k.code == KEY_LEFT || k.code == KEY_RIGHT)) return k.code == KEY_LEFT ? -1 : 1;
    if ((k.padRole == ROLE_UP || k.padRole == ROLE_DOWN) && nextWatchable(watchable, marked, 1) >= 0) {
      marked = nextWatchable(watchable, marked, k.padRole == ROLE_UP ? -1 : 1);
      continue;
    }
    int row = k.padRole == ROLE_CONFIRM && marked >= 0 ? marked : rowOfKey(k);
    if (row < 0 || !watchable[row] || quitRequested()) return 0;
    // Watched until its end or Esc, then the list again.
    watchRun(runs[row], course.levelsFolder);
  }
}

void showHiscore(const Course &course, const HiscoreListEntry list[]) { showList(course, list, false); }

void showPastResults(const std::vector<Course> &courses) {
  size_t at = 0;
  while (at < courses.size()) {
    const Course &course = courses[at];
    HiscoreListEntry read[HISCORE_ROWS];
    if (!course.list) readHiscoreFile(read, course.hiscoreFile.c_str());
    int step = showList(course, course.list ? course.list : read, courses.size() > 1);
    emptyHiscore(read);
    if (step == 0) return;
    at = (at + courses.size() + step) % courses.size();
  }
}
