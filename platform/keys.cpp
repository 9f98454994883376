#include "platform/keys.h"

#include <csignal>
#include <ctime>

#include "platform/allegro.h"
#include "platform/display_errors.h"

static volatile sig_atomic_t quitFlag = 0;

void requestQuit() { quitFlag = 1; }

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
  quitOnDisplayErrors();
}

static void sleepMs(long ms) {
  timespec t = {0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

int readKey() {
  // 10 ms between looks is well under what a person can notice, and keeps the wait
  // at a fraction of a percent of a core.
  for (;;) {
    if (quitRequested()) return KEY_QUIT_REQUESTED;
    if (keypressed()) return readkey();
    sleepMs(10);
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

void idleRest() { sleepMs(4); }
