// The list of the levels that can be practised: one row each, chosen with Up and Down
// (Page Up, Page Down, Home and End go further), played with Enter; Esc goes back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PracticeRow {
  std::string where;     // which level it is: "Level 3", "wildwood 4", "mine"
  std::string title;     // the level's title
  int fewestMoves = 0;   // 0: not known
  int bestMoves = -1;    // of the best run kept of it; -1: none is kept
  int32_t bestSeconds = 0;
};

// Rows the list shows at once.
const int PRACTICE_ROWS_SHOWN = 20;

// Work the list does while it waits for a key: it may fill in rows (a fewest moves
// worked out) and returns true while it has more to do.
using RowsWork = std::function<bool(std::vector<PracticeRow> &rows)>;

// Shows `rows` with `selection` marked and lets the player choose; `work`, when given,
// runs while the list waits, and the rows are drawn afresh after each stretch of it.
// Returns the row chosen, or -1 for Esc (and a quit request); `selection` is left on
// the marked row.
int practiceList(std::vector<PracticeRow> &rows, int &selection, const RowsWork &work = nullptr);

// Where the marked row goes after the key `code` in a list of `rows` rows: Up and Down
// one row (with wrap-around), Page Up and Page Down a page, Home and End to the ends.
// -1 for a key that moves nothing.
int practiceRowAfter(int code, int selection, int rows);
