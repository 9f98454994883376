#include "platform/keys.h"

#include <ctime>

#include "platform/allegro.h"

static void sleepMs(long ms) {
  timespec t = {0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

int readKey() {
  // A few milliseconds between looks is well under what a person can notice.
  while (!keypressed()) sleepMs(4);
  return readkey();
}

void idleRest() { sleepMs(1); }
