// The game's waits, and the display handled in them in place of the library's
// background manager.
//
// The graphics library (Allegro 4.4.3.1, as Debian 12 builds it: liballegro4.4
// 2:4.4.3.1-3) runs its display from a background thread of its own that looks a
// thousand times a second. takeDisplayInput() stops that thread and stands in for
// its background manager. What this leans on, read from that version's source and
// its installed headers (allegro/platform/aintunix.h, xalleg.h), to be checked
// whenever the library changes:
//  - `struct bg_manager`: its eight members in this order, and `_unix_bg_man`, the
//    manager the library's Unix drivers call, pointing at `_bg_man_pthreads` (which
//    Debian's build exports) once the X system driver has started;
//  - `_bg_man_pthreads.exit()` ends the thread after its current pass, and the
//    only function registered with it is the X driver's input handler (the game
//    installs no timer, mouse or sound that would register another; the Linux
//    joystick registers nothing, and is read by poll_joystick() alone);
//  - `_xwin_handle_input()` sends what was drawn (XSync) and then handles only the
//    events already read into Xlib's queue: keys (the keyboard handler and its
//    callbacks), the focus (the display switch callbacks), the close button and
//    exposures; `_xwin.display` is its connection, XLOCK/XUNLOCK its lock.
// Should any of that change, takeDisplayInput() must refuse (and the waits then look
// every few milliseconds while the library's thread handles the display).
#include "platform/waits.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/colour_assist.h"
#include "platform/gamepad.h"
#include "platform/ghost_switch.h"
#include "platform/key_roles.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/window_manager.h"
#include <allegro/platform/aintunix.h>
#include <xalleg.h>

// --- Requests to quit ---------------------------------------------------------

// A signal or an error of the display; the window's close button, which the level
// editor may answer with a question first; the display connection gone.
static volatile sig_atomic_t quitFlag = 0;
static volatile sig_atomic_t closeFlag = 0;
static volatile sig_atomic_t lostFlag = 0;

// Written to wake a wait that sleeps on the display (async-signal-safe); -1 until the
// game handles the display itself.
static int wakeFd = -1;

static void wakeWaits() {
  if (wakeFd < 0) return;
  const uint64_t one = 1;
  ssize_t written = write(wakeFd, &one, sizeof one);
  (void)written;
}

void requestQuit() {
  quitFlag = 1;
  wakeWaits();
}

void requestClose() {
  closeFlag = 1;
  wakeWaits();
}

bool quitRequested() { return quitFlag != 0 || closeFlag != 0; }

bool onlyCloseRequested() { return closeFlag != 0 && quitFlag == 0; }

void withdrawClose() { closeFlag = 0; }

void loseDisplay() {
  lostFlag = 1;
  requestQuit();
}

bool displayLost() { return lostFlag != 0; }

void cancelQuitRequest() {
  quitFlag = 0;
  closeFlag = 0;
  lostFlag = 0;
}

// --- The display ----------------------------------------------------------------

static bool taken = false;

// The library's drivers ask the background manager to keep its handlers from running
// while they change shared state; with no background thread left nothing runs beside
// them, so a count of those requests is all it has to keep.
static std::atomic<int> interruptsOff{0};
static int noInit() { return 0; }
static void noExit() {}
// Nothing else is registered once the game has taken over (it plays no sound).
static int noRegister(bg_func) { return -1; }
static void enableInterrupts() { interruptsOff--; }
static void disableInterrupts() { interruptsOff++; }
static int interruptsDisabled() { return interruptsOff; }
// Multi-threaded, as the library was started: its X driver keeps the lock it made then.
static bg_manager gameWaits = {1, noInit, noExit, noRegister, noRegister,
                               enableInterrupts, disableInterrupts, interruptsDisabled};

bool takeDisplayInput() {
  if (taken || !_xwin.display || _unix_bg_man != &_bg_man_pthreads) return false;
  wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) return false;
  // Ends the thread after its current look at the display (it calls only the X
  // driver's input handler, which runs in the game's waits from now on).
  _bg_man_pthreads.exit();
  _unix_bg_man = &gameWaits;
  taken = true;
  _xwin_handle_input();
  return true;
}

void handleDisplayInput() {
  // The gamepad's presses become keys here too, as the keyboard's do below; a pad
  // plugged in is opened.
  readGamepad();
  if (!taken || lostFlag || !_xwin.display) return;
  followWindow();
  // Sends what was drawn and reads what has come, without waiting for the display;
  // the library's handler (which waits for the display to answer) runs only for
  // events, so a wait that wakes at its moment with nothing from the display costs
  // no round trip.
  XLOCK();
  int events = XPending(_xwin.display);
  XUNLOCK();
  if (events > 0 && !lostFlag) _xwin_handle_input();
}

// Sleeps until the display (the library's connection or the window manager's news on
// the game's own) or the gamepad (its device, or the watch for it to come) has
// something, a wake-up comes, or the steady clock reaches `untilNs` (LLONG_MAX: no
// time limit). Handles nothing itself.
static void sleepOnDisplay(long long untilNs) {
  Display *display = lostFlag ? nullptr : _xwin.display;
  // Events already read from the connection wait in Xlib's queue (or in XCB's below
  // it), not on the socket: XPending moves them up to Xlib's queue and counts them.
  if (display) {
    XLOCK();
    int queued = XPending(display);
    XUNLOCK();
    if (queued > 0 || lostFlag || windowNewsQueued()) return;
  }
  // A put of the picture held back to keep the pace wakes the wait when it is due.
  if (pictureDueNs() < untilNs) untilNs = pictureDueNs();
  timespec timeout, *limit = nullptr;
  if (untilNs != LLONG_MAX) {
    long long left = untilNs - steadyNs();
    if (left <= 0) return;
    timeout = {(time_t)(left / 1000000000LL), (long)(left % 1000000000LL)};
    limit = &timeout;
  }
  pollfd fds[5] = {{wakeFd, POLLIN, 0},
                   {display ? ConnectionNumber(display) : -1, POLLIN, 0},
                   {display ? windowWatcherFd() : -1, POLLIN, 0},
                   {gamepadFd(), POLLIN, 0},
                   {gamepadWatchFd(), POLLIN, 0}};
  if (ppoll(fds, 5, limit, nullptr) > 0 && (fds[0].revents & POLLIN)) {
    eventfd_t count;
    eventfd_read(wakeFd, &count);
  }
}

// The picture as it is now on the display. After a switch between fullscreen and a
// window, the window was hidden and shown again: the focus it lost meanwhile is no
// player leaving the game.
static void showPicture() {
  // A switch of the colour assist or the ghost is kept (in the settings file) on the
  // game's thread.
  keepColourAssistSwitch();
  keepGhostSwitch();
  if (lostFlag) return;
  presentScreen();
  if (takeWindowShownAgain()) {
    handleDisplayInput();
    forgetWindowHidden();
    forgetFocusLoss();
  }
}

// --- Waits ------------------------------------------------------------------------

int delayTime = 0;

static void (*fakeWaitHook)(long long) = nullptr;
static void (*retraceStandIn)() = nullptr;
static long long nextBeat = 0;

void setFakeWaitHook(void (*hook)(long long ns)) { fakeWaitHook = hook; }

void setRetraceStandIn(void (*standIn)()) { retraceStandIn = standIn; }

static void realSleep(long long ns) {
  timespec target = {(time_t)(ns / 1000000000LL), (long)(ns % 1000000000LL)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) != 0) {
  }
}

void sleepUntilNs(long long ns) {
  if (fakeTimeRuns()) {
    if (fakeWaitHook) fakeWaitHook(ns);
    moveFakeTimeTo(ns);
    return;
  }
  if (!taken) {
    realSleep(ns);
    return;
  }
  for (;;) {
    handleDisplayInput();
    if (steadyNs() >= ns) return;
    sleepOnDisplay(ns);
  }
}

void restMs(int ms) {
  if (ms <= 0) return;
  showPicture();
  sleepUntilNs(steadyNs() + ms * 1000000LL);
}

void waitRetrace() {
  // What was drawn since the last beat is shown at this one.
  showPicture();
  if (retraceStandIn) {
    retraceStandIn();
    return;
  }
  long long now = steadyNs();
  long long beat = nextBeat;
  // More than a frame late: the caller was busy elsewhere; the next beat is one frame on.
  if (beat < now - RETRACE_NS || beat > now + RETRACE_NS) beat = now + RETRACE_NS;
  sleepUntilNs(beat);
  nextBeat = beat + RETRACE_NS;
}

void fadeFrom(const RGB *source, const RGB *dest, int speed) {
  PALETTE temp;
  if (speed <= 0) speed = 1;
  for (int c = 0; c < 64 && !quitRequested(); c += speed) {
    fade_interpolate(source, dest, temp, c, 0, PAL_SIZE - 1);
    waitRetrace();
    set_palette_range(temp, 0, PAL_SIZE - 1, FALSE);
    waitRetrace();
  }
  set_palette_range(dest, 0, PAL_SIZE - 1, FALSE);
}

// Without the display in the game's hands (the tests, or a library that would not
// hand it over) a wait for an event looks again after this long at most.
static const long long LOOK_AGAIN_NS = 4000000LL;

static void lookAgainSoon(long long untilNs) {
  long long now = steadyNs();
  long long ns = untilNs - now;
  if (ns > LOOK_AGAIN_NS) ns = LOOK_AGAIN_NS;
  // A real pause even on the fake clock: the keys of a test come from elsewhere.
  if (ns > 0) {
    timespec pause = {0, (long)ns};
    nanosleep(&pause, nullptr);
  }
}

// Sleeps until a key goes down or up, the focus goes, a quit is requested, or the
// steady clock reaches `untilNs`; true when one of those events came.
static bool waitEvent(long long untilNs) {
  unsigned seen = keyboardEvents();
  if (!taken) {
    lookAgainSoon(untilNs);
    readGamepad();
    return keyboardEvents() != seen || quitRequested();
  }
  for (;;) {
    handleDisplayInput();
    if (keyboardEvents() != seen || quitRequested()) return true;
    if (steadyNs() >= untilNs) return false;
    sleepOnDisplay(untilNs);
  }
}

// Waits until a keystroke is in the buffer (true) or a quit is requested (false).
static bool keystrokeWaiting() {
  for (;;) {
    if (quitRequested()) return false;
    showPicture();
    if (keypressed()) return true;
    // Any key, the close button or a signal wakes the wait; nothing else need.
    waitEvent(taken ? LLONG_MAX : steadyNs() + 10 * LOOK_AGAIN_NS);
  }
}

static bool fromPad = false;

bool lastKeyFromPad() { return fromPad; }

Keystroke readKey() {
  Keystroke taken;
  taken.code = readTypedKey(taken.character);
  taken.padRole = padRoleOf(taken.character);
  if (taken.padRole >= 0)
    taken.character = keystrokeOfKey(taken.code) & 0xff;
  else if (taken.character > 255)
    taken.character = '^';
  return taken;
}

int readTypedKey(int &character) {
  character = 0;
  if (!keystrokeWaiting()) return KEY_QUIT_REQUESTED;
  int scancode = 0;
  character = ureadkey(&scancode);
  fromPad = padRoleOf(character) >= 0;
  keyTaken(scancode);
  return scancode;
}

// Sleeps as idleUntil() does. Where no keyboard is watched (the tests), that wait looks
// for a few milliseconds without moving the steady clock on: a sleep of up to 10 ms
// then moves it, so that a wait for a moment ends on the fake clock too.
static void idleOrSleepUntil(long long untilNs) {
  long long now = steadyNs();
  idleUntil(untilNs);
  if (steadyNs() == now) sleepUntilNs(std::min(untilNs, now + 10000000LL));
}

Keystroke waitKey(long long limitNs) {
  clear_keybuf();
  newKeyWait();
  if (limitNs < 0) return readKey();
  long long until = steadyNs() + limitNs;
  while (!keypressed()) {
    if (quitRequested() || steadyNs() >= until) return Keystroke();
    idleOrSleepUntil(until);
  }
  return readKey();
}

Keystroke waitKeyWorking(const std::function<bool()> &work, long long limitNs) {
  clear_keybuf();
  bool held[KEY_MAX];
  for (int code = 0; code < KEY_MAX; code++) held[code] = key[code] != 0;
  for (bool working = true; working;) {
    if (quitRequested()) return Keystroke();
    working = work();
    for (int code = 0; code < KEY_MAX; code++) held[code] = held[code] && key[code];
    while (keypressed()) {
      Keystroke k = readKey();
      if (!held[k.code & 0x7f]) return k;
    }
  }
  return waitKey(limitNs);
}

int waitKeyOf(std::initializer_list<int> codes) {
  int code = waitKey().code;
  for (;;) {
    if (quitRequested()) return KEY_QUIT_REQUESTED;
    for (int wanted : codes)
      if (code == wanted) return code;
    code = readKey().code;
  }
}

void idleUntil(long long untilNs) {
  showPicture();
  if (quitRequested()) return;
  waitEvent(untilNs);
}

bool waitUnlessHeld(long long untilNs, int stopKey) {
  return waitUnless(untilNs, [stopKey] { return keyHeld(stopKey) || quitRequested(); });
}

bool waitUnless(long long untilNs, const std::function<bool()> &stop) {
  for (;;) {
    if (stop()) return false;
    if (steadyNs() >= untilNs) return true;
    idleOrSleepUntil(untilNs);
  }
}
