#include "platform/display_input.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <ctime>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/key_roles.h"
// The library's Unix internals: its background manager and its X driver's state.
#include <allegro/platform/aintunix.h>
#include <xalleg.h>

static bool taken = false;
static int wakeFd = -1;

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

static void sleepHandlingDisplay(long long untilNs) {
  for (;;) {
    handleDisplayInput();
    if (steadyNs() >= untilNs) return;
    waitForDisplay(untilNs);
  }
}

bool takeDisplayInput() {
  if (taken || !_xwin.display || _unix_bg_man != &_bg_man_pthreads) return false;
  wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) return false;
  // Ends the thread after its current look at the display (it calls only the X
  // driver's input handler, which runs in the game's waits from now on).
  _bg_man_pthreads.exit();
  _unix_bg_man = &gameWaits;
  taken = true;
  setSleeper(sleepHandlingDisplay);
  handleDisplayInput();
  return true;
}

bool displayInputTaken() { return taken; }

void handleDisplayInput() {
  if (taken) _xwin_handle_input();
  readGamepad();
}

void waitForDisplay(long long untilNs) {
  if (!taken) {
    sleepUntilNs(untilNs);
    return;
  }
  // Once the library has closed the display (at its exit) only the time and a
  // wake-up are waited for.
  Display *display = _xwin.display;
  // Events already read from the connection wait in Xlib's queue (or in XCB's below
  // it), not on the socket: XPending moves them up to Xlib's queue and counts them.
  if (display && XPending(display) > 0) return;
  long long left = untilNs - steadyNs();
  if (left <= 0) return;
  pollfd fds[3] = {{wakeFd, POLLIN, 0}, {display ? ConnectionNumber(display) : -1, POLLIN, 0}, {gamepadFd(), POLLIN, 0}};
  timespec timeout = {(time_t)(left / 1000000000LL), (long)(left % 1000000000LL)};
  if (ppoll(fds, 3, &timeout, nullptr) > 0 && (fds[0].revents & POLLIN)) {
    eventfd_t count;
    eventfd_read(wakeFd, &count);
  }
}

void wakeDisplayWait() {
  if (wakeFd < 0) return;
  const uint64_t one = 1;
  ssize_t written = write(wakeFd, &one, sizeof one);  // async-signal-safe
  (void)written;
}
