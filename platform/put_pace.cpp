#include "platform/put_pace.h"

#include <climits>

#include <pthread.h>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/server_scaling.h"
#include "platform/window_manager.h"
// The library's X driver puts its image of the window on the window through a hook of
// its own (`_xwin_window_redrawer`), under its lock (XLOCK/XUNLOCK); the library's Unix
// background manager tells whether its thread still handles the display.
#include <xalleg.h>
#include <allegro/platform/aintunix.h>

static void (*libraryRedraw)(int, int, int, int) = nullptr;
static pthread_t gameThread;
// Where the picture stands on the window, and when the window was opened.
static int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
static long long openedNs = 0;
// What is due on the window but not yet put there (x0 > x1: nothing), and when the
// last put went.
static int dueX0 = 1, dueY0 = 1, dueX1 = 0, dueY1 = 0;
static long long lastPutNs = -FRAME_NS;
// Under a compositing manager: the moment of the next put once more (LLONG_MAX: none),
// and the gap that led to it.
static bool compositor = false;
static long long compositorLookedNs = 0;
static long long settleAtNs = LLONG_MAX;
static long long settleGapNs = 0;

// Where the X server scales the picture, the picture's part of an area comes from the
// server's copy of the picture and the rest (black) from the library's image of the
// window; else all of it from the library's image.
static void putArea(int x, int y, int w, int h) {
  if (!serverScalingInUse()) {
    libraryRedraw(x, y, w, h);
    return;
  }
  int x0 = x > areaX ? x : areaX, y0 = y > areaY ? y : areaY;
  int x1 = x + w < areaX + areaW ? x + w : areaX + areaW;
  int y1 = y + h < areaY + areaH ? y + h : areaY + areaH;
  if (x0 >= x1 || y0 >= y1) {
    libraryRedraw(x, y, w, h);
    return;
  }
  drawServerArea(x0, y0, x1 - x0, y1 - y0);
  if (y < y0) libraryRedraw(x, y, w, y0 - y);
  if (y + h > y1) libraryRedraw(x, y1, w, y + h - y1);
  if (x < x0) libraryRedraw(x, y0, x0 - x, y1 - y0);
  if (x + w > x1) libraryRedraw(x1, y0, x + w - x1, y1 - y0);
}

// The library calls its redraw under its lock (its own mutex, which the same thread may
// take again); the game takes it too, since before the game handles the display the
// library's thread redraws beside it.
static void putDue() {
  XLOCK();
  if (dueX0 <= dueX1) {
    putArea(dueX0, dueY0, dueX1 - dueX0 + 1, dueY1 - dueY0 + 1);
    dueX0 = dueY0 = 1;
    dueX1 = dueY1 = 0;
    lastPutNs = steadyNs();
    settleGapNs = SETTLE_NS;
    settleAtNs = compositor ? lastPutNs + SETTLE_NS : LLONG_MAX;
  }
  XUNLOCK();
}

void markDue(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  XLOCK();
  if (dueX0 > dueX1) {
    dueX0 = x, dueY0 = y, dueX1 = x + w - 1, dueY1 = y + h - 1;
  } else {
    if (x < dueX0) dueX0 = x;
    if (y < dueY0) dueY0 = y;
    if (x + w - 1 > dueX1) dueX1 = x + w - 1;
    if (y + h - 1 > dueY1) dueY1 = y + h - 1;
  }
  XUNLOCK();
}

// On the game's thread, once the game handles the display, puts keep the pace; the
// library's thread, while it still runs, puts at once.
static bool pacing() { return _unix_bg_man != &_bg_man_pthreads && pthread_equal(pthread_self(), gameThread); }

void putOnWindow(int x, int y, int w, int h) {
  markDue(x, y, w, h);
  if (!pacing() || steadyNs() - lastPutNs >= FRAME_NS) putDue();
}

void startPuts(int x, int y, int w, int h) {
  if (!libraryRedraw) {
    libraryRedraw = _xwin_window_redrawer;
    _xwin_window_redrawer = putOnWindow;
    gameThread = pthread_self();
  }
  areaX = x, areaY = y, areaW = w, areaH = h;
  openedNs = compositorLookedNs = steadyNs();
  compositor = compositorRuns();
}

void windowBack() {
  openedNs = steadyNs();
  if (compositor) {
    settleAtNs = openedNs;
    settleGapNs = SETTLE_NS;
  }
}

void putNow() {
  if (libraryRedraw) putDue();
}

long long putDueNs() {
  if (!libraryRedraw) return LLONG_MAX;
  return dueX0 <= dueX1 ? lastPutNs + FRAME_NS : settleAtNs;
}

void putWhenDue() {
  if (!libraryRedraw) return;
  long long now = steadyNs();
  // A compositing manager may start after the game.
  if (!compositor && now - compositorLookedNs >= 1000000000LL) {
    compositorLookedNs = now;
    compositor = compositorRuns();
    if (compositor) {
      settleAtNs = now;
      settleGapNs = SETTLE_NS;
    }
  }
  if (dueX0 <= dueX1) {
    if (now >= lastPutNs + FRAME_NS) putDue();
    return;
  }
  if (now < settleAtNs) return;
  // Mutter was seen to keep an old picture on the screen however many shared-memory
  // puts followed, until a plain one came: the put once more is a plain one.
  long long gap = 2 * settleGapNs;
  markDue(areaX, areaY, areaW, areaH);
  int shm = _xwin.use_shm;
  _xwin.use_shm = 0;
  putDue();
  _xwin.use_shm = shm;
  // While the window is young, once more after twice the gap.
  settleGapNs = gap;
  settleAtNs = now - openedNs < YOUNG_WINDOW_NS && gap <= SETTLE_LAST_NS ? lastPutNs + gap : LLONG_MAX;
}
