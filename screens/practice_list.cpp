/*
 * Shows a scrolling table of levels and returns the index of the one chosen. practiceList() runs
 * the loop: it shifts the window of rows to hold the mark, redraws the whole screen, waits for a
 * key and lets practiceRowAfter() work out the next mark. Work handed in by the caller runs during
 * the wait, and its changes to the rows are drawn straight after.
 */
#include "screens/practice_list.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"

static const int WHERE_X = 80;
static const int TITLE_X = 176;
static const int TITLE_CHARS = 30;
static const int WHERE_CHARS = 11;
static const int FEWEST_X = 448;  // right-aligned columns end here
static const int BEST_X = 504;
static const int TIME_X = 560;
static const int HEAD_Y = 56;
static const int FIRST_ROW_Y = 80;
static const int ROW = 16;

int practiceRowAfter(int code, int selection, int rows) {
  // Keeps an empty list from dividing by zero below.
  if (rows <= 0) return -1;
  switch (code) {
    // Adding `rows` first keeps the remainder from going negative: row 0 of 5 gives 4 % 5 = 4.
    case KEY_UP: return (selection + rows - 1) % rows;
    case KEY_DOWN: return (selection + 1) % rows;
    // Paging stops at the ends instead of wrapping: with 50 rows, Page Up from 12 gives 0 and Page
    // Down from 35 gives 49.
    case KEY_PGUP: return selection - PRACTICE_ROWS_SHOWN < 0 ? 0 : selection - PRACTICE_ROWS_SHOWN;
    case KEY_PGDN: return selection + PRACTICE_ROWS_SHOWN >= rows ? rows - 1 : selection + PRACTICE_ROWS_SHOWN;
    case KEY_HOME: return 0;
    case KEY_END: return rows - 1;
  }
  return -1;
}

static std::string cut(const std::string &text, size_t chars) { return text.size() > chars ? text.substr(0, chars) : text; }

static void drawRow(const PracticeRow &row, int y, int colour) {
  textprintf(screen, pfont, WHERE_X, y, colour, "%s", cut(row.where, WHERE_CHARS).c_str());
  textprintf(screen, pfont, TITLE_X, y, colour, "%s", cut(row.title, TITLE_CHARS).c_str());
  if (row.fewestMoves > 0) textprintf_right(screen, pfont, FEWEST_X, y, colour, "%d", row.fewestMoves);
  // A best of 0 moves is still shown; a negative count leaves both columns blank.
  if (row.bestMoves >= 0) {
    textprintf_right(screen, pfont, BEST_X, y, colour, "%d", row.bestMoves);
    textprintf_right(screen, pfont, TIME_X, y, colour, "%s", clockText(row.bestSeconds).c_str());
  }
}

// The whole screen, the rows from `first` on.
static void drawList(const std::vector<PracticeRow> &rows, int first, int selection, int accent) {
  text_mode(-1);
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  textprintf_centre(screen, pfont, 320, 24, COLOUR_HIGHLIGHT, "Practice");
  textprintf(screen, pfont, WHERE_X, HEAD_Y, COLOUR_TEXT, "Level");
  textprintf(screen, pfont, TITLE_X, HEAD_Y, COLOUR_TEXT, "Title");
  textprintf_right(screen, pfont, FEWEST_X, HEAD_Y, COLOUR_TEXT, "Fewest");
  textprintf_right(screen, pfont, BEST_X, HEAD_Y, COLOUR_TEXT, "Best");
  textprintf_right(screen, pfont, TIME_X, HEAD_Y, COLOUR_TEXT, "Time");
  hline(screen, WHERE_X, HEAD_Y + 18, TIME_X, COLOUR_TEXT);
  for (int i = first; i < (int)rows.size() && i < first + PRACTICE_ROWS_SHOWN; i++) {
    int y = FIRST_ROW_Y + ROW * (i - first);
    drawRow(rows[i], y, i == selection ? accent : COLOUR_TEXT);
  }
  if (first > 0) textprintf(screen, pfont, TIME_X + 8, FIRST_ROW_Y, COLOUR_TEXT, "^");
  if (first + PRACTICE_ROWS_SHOWN < (int)rows.size())
    textprintf(screen, pfont, TIME_X + 8, FIRST_ROW_Y + ROW * (PRACTICE_ROWS_SHOWN - 1), COLOUR_TEXT, "v");
  textprintf_centre(screen, pfont, 320, 432, COLOUR_TEXT, "Enter: play   Esc: back");
}

int practiceList(std::vector<PracticeRow> &rows, int &selection, const RowsWork &work) {
  if (rows.empty()) return -1;
  if (selection < 0 || selection >= (int)rows.size()) selection = 0;
  set_pallete(basePal);
  int accent = isDay() ? COLOUR_DAY : COLOUR_NIGHT;
  int first = 0;
  bool working = work != nullptr;
  for (;;) {
    // Scrolls no further than needed: from first 0, marking row 25 makes first 6, so rows 6 to 25
    // show.
    if (selection < first) first = selection;
    if (selection >= first + PRACTICE_ROWS_SHOWN) first = selection - PRACTICE_ROWS_SHOWN + 1;
    drawList(rows, first, selection, accent);
    // Once the work returns false, `working` stays false and later keys are awaited without it.
    // The work must not shorten the list, as `selection` is checked against its size only before
    // the loop.
    int code = working ? waitKeyWorking([&] {
                           working = work(rows);
                           drawList(rows, first, selection, accent);
                           return working;
                         }).code
                       : waitKey().code;
    if (quitRequested() || code == KEY_ESC) return -1;
    if (code == KEY_ENTER || code == KEY_SPACE) return selection;
    int next = practiceRowAfter(code, selection, (int)rows.size());
    if (next >= 0) selection = next;
  }
}
