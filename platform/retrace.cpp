#include "platform/retrace.h"

#include <ctime>

#include "platform/allegro.h"

int delayTime = 0;

static const long FRAME_NS = 1000000000L / RETRACE_HZ;
static timespec nextBeat = {0, 0};

static long long toNs(const timespec &t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

static timespec fromNs(long long ns) {
  timespec t;
  t.tv_sec = ns / 1000000000LL;
  t.tv_nsec = ns % 1000000000LL;
  return t;
}

void waitRetrace() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long nowNs = toNs(now);
  long long beat = toNs(nextBeat);
  // More than a frame late: the caller was busy elsewhere; the next beat is one frame on.
  if (beat < nowNs - FRAME_NS || beat > nowNs + FRAME_NS) beat = nowNs + FRAME_NS;
  timespec target = fromNs(beat);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) != 0) {
  }
  nextBeat = fromNs(beat + FRAME_NS);
}

void fadeFrom(const RGB *source, const RGB *dest, int speed) {
  PALETTE temp;
  if (speed <= 0) speed = 1;
  for (int c = 0; c < 64; c += speed) {
    fade_interpolate(source, dest, temp, c, 0, PAL_SIZE - 1);
    waitRetrace();
    set_palette_range(temp, 0, PAL_SIZE - 1, FALSE);
  }
  waitRetrace();
  set_palette_range(dest, 0, PAL_SIZE - 1, FALSE);
}
