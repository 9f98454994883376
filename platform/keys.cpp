#include "platform/keys.h"

#include <ctime>

#include "platform/allegro.h"

static void sleepMs(long ms) {
  timespec t = {0, ms * 1000000L};
  nanosleep(&t, nullptr);
}

int readKey() {
  // 10 ms between looks is well under what a person can notice, and keeps the wait
  // at a fraction of a percent of a core.
  while (!keypressed()) sleepMs(10);
  return readkey();
}

void idleRest() { sleepMs(4); }
