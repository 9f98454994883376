#include "play/practice_play.h"

#include <string>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/key_roles.h"
#include "platform/waits.h"
#include "play/board_draw.h"
#include "play/check_run.h"
#include "presentation/colours.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/status_panel.h"

static const int PANEL_RIGHT = 639;

static void clearLines(int y, int lines) { rectfill(screen, PANEL_LEFT_X, y, PANEL_RIGHT, y + 16 * lines - 1, COLOUR_BACKGROUND); }

void drawPracticePanel() {
  textprintf(screen, pfont, PANEL_X, PRACTICE_LINE_Y, COLOUR_TEXT, "Practice");
  const struct {
    KeyRole role;
    const char *what;
  } keys[] = {{ROLE_UNDO, "undo"}, {ROLE_REDO, "redo"}, {ROLE_HINT, "hint"}};
  int y = PRACTICE_KEYS_Y;
  for (const auto &k : keys) {
    std::string name = roleKeyName(k.role);
    if (name.empty()) continue;
    textprintf(screen, pfont, PANEL_X, y, COLOUR_TEXT, "%s: %s", name.c_str(), k.what);
    y += 16;
  }
}

// The arrow of the next move, drawn on the cell next to Brumo that way: filled when the
// move can be made now, an outline while a spinpipe must turn first.
static void drawArrow(int cell, int dir, bool waits) {
  int x = cell % BOARD_W * CELL_SIZE, y = cell / BOARD_W * CELL_SIZE;
  const int in = 4, mid = CELL_SIZE / 2, out = CELL_SIZE - 4;
  // The three corners for an arrow pointing east, turned for the other ways.
  int pts[3][2] = {{in, in}, {in, out}, {out, mid}};
  for (auto &pt : pts) {
    int a = pt[0], b = pt[1];
    switch (dir) {
      case DIR_WEST: pt[0] = CELL_SIZE - a; break;
      case DIR_NORTH: pt[0] = b; pt[1] = CELL_SIZE - a; break;
      case DIR_SOUTH: pt[0] = b; pt[1] = a; break;
    }
    pt[0] += x;
    pt[1] += y;
  }
  if (!waits) triangle(screen, pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[2][0], pts[2][1], COLOUR_HIGHLIGHT);
  for (int i = 0; i < 3; i++) {
    const int *a = pts[i], *b = pts[(i + 1) % 3];
    line(screen, a[0], a[1], b[0], b[1], COLOUR_TEXT);
  }
}

// The arrow goes: its cell is drawn afresh at the next redraw.
static void takeArrowAway(Practice &p, Board &b) {
  if (p.arrowCell < 0) return;
  b.play.dirty[p.arrowCell] = true;
  b.play.redraw = true;
  p.arrowCell = -1;
}

static void showMovesLeft(Practice &p, int moves) {
  if (p.movesLeftShown == moves) return;
  clearLines(MOVES_LEFT_Y, 1);
  if (moves >= 0) textprintf(screen, pfont, PANEL_X, MOVES_LEFT_Y, COLOUR_TEXT, moves == 1 ? "%d move left" : "%d moves left", moves);
  p.movesLeftShown = moves;
}

static void showDeadEnd(Practice &p, bool deadEnd) {
  if (p.deadEndShown == deadEnd) return;
  clearLines(DEAD_END_Y, 4);
  if (deadEnd) {
    // The words are wider than the panel: two lines.
    textprintf(screen, pfont, PANEL_X, DEAD_END_Y, COLOUR_HIGHLIGHT, "No way to finish");
    textprintf(screen, pfont, PANEL_X, DEAD_END_Y + 16, COLOUR_HIGHLIGHT, "from here");
    std::string undo = roleKeyName(ROLE_UNDO);
    if (!undo.empty()) textprintf(screen, pfont, PANEL_X, DEAD_END_Y + 40, COLOUR_TEXT, "Press %s to undo", undo.c_str());
  }
  p.deadEndShown = deadEnd;
}

// The panel and the arrow as what is known of where Brumo stands says, at `reading`.
static void showWhatIsKnown(Practice &p, Board &b, long reading) {
  if (!heroIdle(b.play)) return;
  SolveResult answer;
  int status = answerAt(*p.search, positionInPlay(b.level, b.play, reading), answer);
  if (status == SOLVE_WORKING) return;
  showDeadEnd(p, status == SOLVE_NO_SOLUTION);
  if (!p.hintAsked) return;
  if (status != SOLVE_SOLVED) {
    p.hintAsked = false;
    return;
  }
  showMovesLeft(p, answer.moves);
  if (answer.nextDir < 0) return;
  int x = b.play.heroX + DIR_DX[answer.nextDir], y = b.play.heroY + DIR_DY[answer.nextDir];
  if (x < 0 || y < 0 || x >= BOARD_W || y >= BOARD_H) return;
  int cell = y * BOARD_W + x;
  bool waits = answer.nextWait > 0;
  if (p.arrowCell >= 0 && (p.arrowCell != cell || p.arrowWaits != waits)) {
    // Another arrow: drawn once the old one is painted over.
    takeArrowAway(p, b);
    return;
  }
  p.arrowCell = cell;
  p.arrowWaits = waits;
  drawArrow(cell, answer.nextDir, waits);
}

// Play stands at a rest met anew (a move, an undo, a redo): the hint of the one before goes.
static void atNewRest(Practice &p, Board &b) {
  p.hintAsked = false;
  takeArrowAway(p, b);
  showMovesLeft(p, -1);
  searchAt(*p.search, restNow(p.rests).position);
}

void startPractice(Practice &p, PracticeSearch &search, Board &b, const Recording &rec, long setUp) {
  p = Practice();
  p.search = &search;
  // The first rest is the level set up and its start cell's arrival played, before any
  // key: the first pass with none, played on a copy.
  Board start = b;
  Recording startRec = rec;
  PassInput in = {setUp, NO_KEYS, -1};
  clockAndSpin(start.play, start.level, in.reading);
  moveAndArrive(start.play, start.level, in.keys);
  recordPass(startRec, in, start.play, start.level);
  startRests(p.rests, positionInPlay(start.level, start.play, setUp), startRec);
  searchAt(search, restNow(p.rests).position);
}

// Play taken up at the rest the rests stand at: the board and the panel's counters drawn afresh.
static void takeUp(Practice &p, Board &b, Recording &rec) {
  p.arrowCell = -1;
  takeUpRest(p.rests, b, rec, rawclock());
  drawBoard(b.play, b.level);
  b.play.redraw = false;
  clearLines(PANEL_CLOCK_Y, 1);
  printLevelTime(b.play.levelSeconds);
  clearLines(PANEL_KEYS_Y, 1);
  printNrKeys(b.play.keysTaken < b.level.keys ? b.play.keysTaken : b.level.keys, b.level.keys);
  clearLines(PANEL_MOVES_Y, 1);
  printNrMoves(b.play.moves);
  atNewRest(p, b);
}

void practicePass(Practice &p, Board &b, Recording &rec, int moveFlags, long reading) {
  if (moveFlags & PASS_MOVES) {
    // The clock last read where a pause in this pass resumed it.
    noteRest(p.rests, positionInPlay(b.level, b.play, b.play.lastTick), rec);
    atNewRest(p, b);
  } else if (!heroIdle(b.play) && (p.hintAsked || p.arrowCell >= 0)) {
    // Brumo is on his way: the hint has had its turn.
    p.hintAsked = false;
    takeArrowAway(p, b);
    showMovesLeft(p, -1);
  }
  while (keypressed()) practiceKey(p, b, rec, readKey().code);
  showWhatIsKnown(p, b, reading);
}

void practiceKey(Practice &p, Board &b, Recording &rec, int code) {
  if (code == KEY_U) {
    // Undo in the middle of a slide goes back to where it started.
    if (!heroIdle(b.play) || undoRest(p.rests)) takeUp(p, b, rec);
  } else if (code == KEY_R) {
    if (heroIdle(b.play) && redoRest(p.rests)) takeUp(p, b, rec);
  } else if (code == KEY_H) {
    if (heroIdle(b.play)) p.hintAsked = true;
  }
}

bool practiceWork(Practice &p, Board &b) {
  if (!p.search->searching) return false;
  workOnCheck(p.search->check);
  searchGoesOn(*p.search);
  showWhatIsKnown(p, b, rawclock());
  return true;
}
