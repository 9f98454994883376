#include "platform/quit_requests.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/allegro.h"
#include "platform/waits.h"
#include <xalleg.h>

static const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

static sigset_t quitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : QUIT_SIGNALS) sigaddset(&set, signal);
  return set;
}

// --- While the library starts ---------------------------------------------------

// How long a start that has a quit signal waiting may still be connecting to the
// display before the display counts as one that does not answer. A connection takes
// a few hundredths of a second.
static const int CONNECTION_GRACE_MS = 500;

static bool watchingStart = false;
static pthread_t startWatch;
static int startDone = -1;  // written once the game's handlers are in place
static std::string startMessage;

static int pollAgain(pollfd *fds, int count, int ms) {
  int n;
  while ((n = poll(fds, count, ms)) < 0 && errno == EINTR) {
  }
  return n;
}

// Watches, while the library starts, for a quit signal held back. The signal stays
// waiting for the game's handler, which a start going on as usual soon puts in place;
// a start still connecting to the display well after the signal waits on a display
// that took the connection and does not answer, and the game ends at once: nothing is
// saved yet.
static void *watchStart(void *) {
  sigset_t set = quitSignals();
  int signals = signalfd(-1, &set, SFD_CLOEXEC);
  if (signals < 0) return nullptr;
  pollfd fds[2] = {{startDone, POLLIN, 0}, {signals, POLLIN, 0}};
  if (pollAgain(fds, 2, -1) > 0 && !(fds[0].revents & POLLIN)) {
    for (int waited = 0; pollAgain(fds, 1, 50) == 0; waited += 50) {
      // The library's display connection is made once the display has answered.
      if (waited >= CONNECTION_GRACE_MS && !_xwin.display) {
        ssize_t said = write(STDERR_FILENO, startMessage.data(), startMessage.size());
        static const char GFX_MSG[] = "Unable to set graphics mode. Sorry.";
        said = write(STDOUT_FILENO, GFX_MSG, sizeof GFX_MSG - 1);
        (void)said;
        _exit(0);
      }
    }
  }
  close(signals);
  return nullptr;
}

void holdQuitSignals() {
  sigset_t set = quitSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  if (watchingStart) return;
  const char *display = getenv("DISPLAY");
  startMessage = std::string("The display ") + (display ? display : "") +
                 " did not answer, and the game was asked to end.\n";
  startDone = eventfd(0, EFD_CLOEXEC);
  // The thread keeps the signals blocked, as the thread that makes it does now.
  watchingStart = startDone >= 0 && pthread_create(&startWatch, nullptr, watchStart, nullptr) == 0;
}

static void stopWatchingStart() {
  if (!watchingStart) return;
  eventfd_write(startDone, 1);
  pthread_join(startWatch, nullptr);
  close(startDone);
  startDone = -1;
  watchingStart = false;
}

// --- From then on -----------------------------------------------------------------

static void quitSignal(int) { requestQuit(); }

// An error of the display (the game's window taken away by another program, so every
// drawing call fails): Xlib would end the program from inside the library, whose
// shutdown then waits forever on a lock that its own caller holds.
static int displayError(Display *, XErrorEvent *) {
  requestQuit();
  return 0;
}

// The connection to the display is lost (the X server ended, a forwarded connection
// dropped): Xlib would say so and end the program on the spot, and the level being
// edited would be lost. Every later call on the connection returns at once.
static int connectionLost(Display *) {
  loseDisplay();
  return 0;
}
static void goOnWithoutDisplay(Display *, void *) {}

void catchQuitRequests() {
  stopWatchingStart();
  // Without a system driver (the library did not start) there is no window to close.
  if (system_driver) {
    // The library calls this from the display's event handling; the waits see it.
    set_close_button_callback(requestClose);
    XSetErrorHandler(displayError);
    XSetIOErrorHandler(connectionLost);
    if (_xwin.display) XSetIOErrorExitHandler(_xwin.display, goOnWithoutDisplay, nullptr);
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
