#include "platform/keys.h"

#include <semaphore.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/display_errors.h"
#include "platform/display_input.h"

static volatile sig_atomic_t quitFlag = 0;

// Posted by the library's keyboard handler (on its own thread) for every key that
// goes down or up, and by a quit request; the game's waits sleep on it.
static sem_t keyboardEvent;
static volatile sig_atomic_t watching = 0;
// The last event was a key going down: the key reaches the keystroke buffer just
// after the handler has told of it.
static volatile sig_atomic_t keyWentDown = 0;

static void keyboardHandlerEvent(int scancode) {
  keyWentDown = (scancode & 0x80) == 0;
  sem_post(&keyboardEvent);
}

void watchKeyboard() {
  sem_init(&keyboardEvent, 0, 0);
  watching = 1;
  keyboard_lowlevel_callback = keyboardHandlerEvent;
}

void requestQuit() {
  quitFlag = 1;
  if (watching) sem_post(&keyboardEvent);
  wakeDisplayWait();
}

bool quitRequested() { return quitFlag != 0; }

void cancelQuitRequest() { quitFlag = 0; }

static void quitSignal(int) { requestQuit(); }

void catchQuitRequests() {
  // The library calls this from its own thread; the game's waits see the request.
  set_close_button_callback(requestQuit);
  struct sigaction action = {};
  action.sa_handler = quitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  callOnDisplayErrors(requestQuit);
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
      if (sem_trywait(&keyboardEvent) == 0) return true;
      if (steadyNs() >= untilNs) return false;
      waitForDisplay(untilNs);
    }
  }
  timespec until = {(time_t)(untilNs / 1000000000LL), (long)(untilNs % 1000000000LL)};
  for (;;) {
    if (sem_clockwait(&keyboardEvent, CLOCK_MONOTONIC, &until) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int readKey() {
  for (;;) {
    if (quitRequested()) return KEY_QUIT_REQUESTED;
    if (keypressed()) return readkey();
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

int waitKey() {
  clear_keybuf();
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
  if (!watching) {
    long long ms = (untilNs - steadyNs()) / 1000000LL;
    sleepMs(ms < 0 ? 0 : ms > 4 ? 4 : ms);
    return;
  }
  if (quitRequested()) return;
  waitEvent(untilNs);
}
