#include "platform/keys.h"

#include <csignal>
#include <ctime>

#include "platform/allegro.h"

static volatile sig_atomic_t quitFlag = 0;

void requestQuit() { quitFlag = 1; }

bool quitRequested() { return quitFlag != 0; }

void cancelQuitRequest() { quitFlag = 0; }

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

void idleRest() { sleepMs(4); }
