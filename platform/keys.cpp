#include "platform/keys.h"

#include <semaphore.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/colour_assist.h"
#include "platform/display_errors.h"
#include "platform/display_input.h"
#include "platform/key_roles.h"
#include "platform/keypad.h"
#include "platform/video.h"

// A signal or an error of the display; the window's close button, which the level
// editor may answer with a question first.
static volatile sig_atomic_t quitFlag = 0;
static volatile sig_atomic_t closeFlag = 0;

// Posted by the library's keyboard handler (on its own thread) for every key that
// goes down or up, and by a quit request; the game's waits sleep on it.
static sem_t keyboardEvent;
static volatile sig_atomic_t watching = 0;
// The last event was a key going down: the key reaches the keystroke buffer just
// after the handler has told of it.
static volatile sig_atomic_t keyWentDown = 0;

// Each key as the handler last told of it (down or up), so that a key going down
// again while down is known as the keyboard's auto-repeat.
static volatile char keyDown[KEY_MAX];
static volatile sig_atomic_t repeating = 0;
// Keys held down since before the wait for a key under way: their auto-repeat is not
// taken, so a key held from one screen into the next does not act there again.
static volatile char heldOver[KEY_MAX];
// The key readKey() returned last.
static int lastTaken = 0;
// The window lost the keyboard focus since the play loop last looked, and has not got
// it back: a focus that comes back at once (the window shown again) is no player away.
static volatile sig_atomic_t focusLost = 0;
static volatile sig_atomic_t focusAway = 0;

static void keyboardHandlerEvent(int scancode) {
  int code = scancode & 0x7f;
  bool down = (scancode & 0x80) == 0;
  repeating = down && keyDown[code];
  keyDown[code] = down;
  if (!down) heldOver[code] = 0;
  keyWentDown = down;
  sem_post(&keyboardEvent);
}

// Every keystroke passes here on its way to the buffer (on the library's thread). The
// keys that switch between fullscreen and a window, and the colour assist's key, never
// reach a screen.
static int keystrokeFilter(int keystroke) {
  int code = (keystroke >> 8) & 0x7f;
  if (code == KEY_F11 || (code == KEY_ENTER && (keyDown[KEY_ALT] || keyDown[KEY_ALTGR]))) {
    if (!repeating) requestFullscreenToggle();
    return 0;
  }
  if (code == KEY_F10) {
    if (!repeating) toggleColourAssist();
    return 0;
  }
  if (repeating && heldOver[code]) return 0;
  return keystroke;
}

static void focusGone() {
  focusLost = 1;
  focusAway = 1;
  sem_post(&keyboardEvent);
}

static void focusBack() { focusAway = 0; }

void watchKeyboard() {
  sem_init(&keyboardEvent, 0, 0);
  watching = 1;
  keyboard_lowlevel_callback = keyboardHandlerEvent;
  keyboard_callback = keystrokeFilter;
  set_display_switch_callback(SWITCH_OUT, focusGone);
  set_display_switch_callback(SWITCH_IN, focusBack);
  callWhenShownAgain(forgetFocusLoss);
  keypadAsGreyKeys();
  repeatsWithoutReleases();
}

bool takeFocusLoss() {
  bool lost = focusLost && focusAway;
  focusLost = 0;
  return lost;
}

void forgetFocusLoss() { focusLost = 0; }

void requestQuit() {
  quitFlag = 1;
  if (watching) sem_post(&keyboardEvent);
  wakeDisplayWait();
}

void requestClose() {
  closeFlag = 1;
  if (watching) sem_post(&keyboardEvent);
  wakeDisplayWait();
}

bool quitRequested() { return quitFlag != 0 || closeFlag != 0; }

bool onlyCloseRequested() { return closeFlag != 0 && quitFlag == 0; }

void withdrawClose() { closeFlag = 0; }

void cancelQuitRequest() {
  quitFlag = 0;
  closeFlag = 0;
}

static void quitSignal(int) { requestQuit(); }

static void setQuitSignalsBlocked(int how) {
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGTERM);
  sigaddset(&quitSignals, SIGINT);
  sigprocmask(how, &quitSignals, nullptr);
}

void holdQuitSignals() { setQuitSignalsBlocked(SIG_BLOCK); }

void catchQuitRequests() {
  // Without a system driver (the library did not start) there is no window to close.
  if (system_driver) {
    // The library calls this from its own thread; the game's waits see the request.
    set_close_button_callback(requestClose);
    callOnDisplayErrors(requestQuit);
  }
  struct sigaction action = {};
  action.sa_handler = quitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A signal held back while the library started comes now, to our handler.
  setQuitSignalsBlocked(SIG_UNBLOCK);
}

static void sleepMs(long ms) {
  timespec t = {0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

// Sleeps until a keyboard event or a quit request, or until the steady clock reaches
// `untilNs`; true when an event came. An event told while nobody waited wakes the
// next wait at once: at worst the caller looks once more and finds nothing new.
// Where the game handles the display itself, the keyboard handler runs in this wait.
static bool waitEvent(long long untilNs) {
  if (displayInputTaken()) {
    for (;;) {
      handleDisplayInput();
      if (takeGamepadChange() || sem_trywait(&keyboardEvent) == 0) return true;
      if (steadyNs() >= untilNs) return false;
      waitForDisplay(untilNs);
    }
  }
  // With the library's own thread on the display, a gamepad is looked at every 10 ms.
  for (;;) {
    readGamepad();
    if (takeGamepadChange()) return true;
    long long until = gamepadFd() < 0 ? untilNs : std::min(untilNs, steadyNs() + 10000000LL);
    timespec t = {(time_t)(until / 1000000000LL), (long)(until % 1000000000LL)};
    if (sem_clockwait(&keyboardEvent, CLOCK_MONOTONIC, &t) == 0) return true;
    if (errno != EINTR && until >= untilNs) return false;
  }
}

// Waits until a keystroke is in the buffer (true) or a quit is requested (false).
static bool keystrokeWaiting() {
  for (;;) {
    if (quitRequested()) return false;
    presentScreen();
    if (keypressed() || padKeystrokeWaiting()) return true;
    if (!watching) {
      sleepMs(10);
      continue;
    }
    // A second at most, as a guard; any key wakes the wait at once. The library's
    // own thread puts the key in the buffer just after it tells of it.
    if (waitEvent(steadyNs() + 1000000000LL) && keyWentDown && !displayInputTaken()) {
      for (int n = 0; n < 20 && !keypressed() && !quitRequested(); n++) sleepMs(1);
    }
  }
}

int readKey() {
  if (!keystrokeWaiting()) return KEY_QUIT_REQUESTED;
  if (padKeystrokeWaiting()) return takePadKeystroke();
  int k = readkey();
  lastTaken = k >> 8;
  return keystrokeSeenAs(k);
}

int readTypedKey(int &character) {
  character = 0;
  dropPadKeystrokes();
  if (!keystrokeWaiting()) return KEY_QUIT_REQUESTED;
  int scancode = 0;
  character = ureadkey(&scancode);
  lastTaken = scancode;
  return scancode;
}

// Keys that choose or leave: their auto-repeat never carries on into the next wait.
static bool choosingKey(int code) { return code == KEY_ENTER || code == KEY_SPACE || code == KEY_ESC; }

int waitKey() {
  clear_keybuf();
  // A gamepad's buttons held since before count no more than keys.
  readGamepad();
  dropPadKeystrokes();
  // A screen that reads key after key (the editor's cursor, a menu's mark) keeps the
  // auto-repeat of the key it is taking.
  for (int code = 0; code < KEY_MAX; code++)
    heldOver[code] = keyDown[code] && (code != lastTaken || choosingKey(keystrokeSeenAs(code << 8) >> 8));
  return readKey();
}

int waitKeyOf(std::initializer_list<int> codes) {
  int code = waitKey() >> 8;
  for (;;) {
    if (quitRequested()) return KEY_QUIT_REQUESTED;
    for (int wanted : codes)
      if (code == wanted) return code;
    code = readKey() >> 8;
  }
}

void idleUntil(long long untilNs) {
  presentScreen();
  if (!watching) {
    long long ms = (untilNs - steadyNs()) / 1000000LL;
    sleepMs(ms < 0 ? 0 : ms > 4 ? 4 : ms);
    return;
  }
  if (quitRequested()) return;
  waitEvent(untilNs);
}
