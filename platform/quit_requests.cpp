#include "platform/quit_requests.h"

#include <csignal>

#include "platform/allegro.h"
#include "platform/waits.h"
#include <xalleg.h>

static const int QUIT_SIGNALS[] = {SIGTERM, SIGINT};

static sigset_t quitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : QUIT_SIGNALS) sigaddset(&set, signal);
  return set;
}

void holdQuitSignals() {
  sigset_t set = quitSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

static void quitSignal(int) { requestQuit(); }

// An error of the display (the game's window taken away by another program, so every
// drawing call fails): Xlib would end the program from inside the library, whose
// shutdown then waits forever on a lock that its own caller holds.
static int displayError(Display *, XErrorEvent *) {
  requestQuit();
  return 0;
}

void catchQuitRequests() {
  // Without a system driver (the library did not start) there is no window to close.
  if (system_driver) {
    // The library calls this from the display's event handling; the waits see it.
    set_close_button_callback(requestClose);
    XSetErrorHandler(displayError);
  }
  struct sigaction action = {};
  action.sa_handler = quitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : QUIT_SIGNALS) sigaction(signal, &action, nullptr);
  // A signal held back while the library started comes now, to our handler.
  sigset_t set = quitSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
