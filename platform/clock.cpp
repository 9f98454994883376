#include "platform/clock.h"

#include <ctime>

static long pinnedTicks = -1;
static bool fakeTime = false;
static long long fakeNow = 0;
static long wallShift = 0;

// The steady reading at which rawclock() took the time of day, and that time.
static bool anchored = false;
static long long anchorNs = 0;
static double anchorSeconds = 0;  // seconds since local midnight

void setRawclock(long ticks) { pinnedTicks = ticks; }

void useFakeTime(bool on) {
  fakeTime = on;
  fakeNow = 0;
  anchored = false;
}

void shiftWallClock(long seconds) { wallShift = seconds; }

bool fakeTimeRuns() { return fakeTime; }

void moveFakeTimeTo(long long ns) {
  if (fakeTime && ns > fakeNow) fakeNow = ns;
}

long long steadyNs() {
  if (fakeTime) return fakeNow;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static long ticksOfSeconds(double seconds) { return (long)(seconds * TICKS_PER_SECOND); }

static double localSecondsOfDay() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec + wallShift;
  tm local;
  localtime_r(&seconds, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

long dayTicks() {
  if (pinnedTicks >= 0) return pinnedTicks;
  return ticksOfSeconds(localSecondsOfDay());
}

long rawclock() {
  if (pinnedTicks >= 0) return pinnedTicks;
  if (!anchored) {
    anchored = true;
    anchorNs = steadyNs();
    anchorSeconds = localSecondsOfDay();
  }
  double elapsed = (steadyNs() - anchorNs) / 1e9;
  return ticksOfSeconds(anchorSeconds + elapsed) % TICKS_IN_A_DAY;
}

long long steadyNsAtTick(long ticks) {
  long long now = steadyNs();
  if (pinnedTicks >= 0) return now;
  long current = rawclock();  // anchors the count if it is not yet
  long ahead = ((ticks - current) % TICKS_IN_A_DAY + TICKS_IN_A_DAY) % TICKS_IN_A_DAY;
  // More than half a day ahead is a moment just gone by.
  if (ahead > TICKS_IN_A_DAY / 2) return now;
  // The count is the seconds since the anchor's midnight times the tick rate, rounded
  // down: it reaches a tick the moment those seconds reach the tick's start.
  double since = (steadyNs() - anchorNs) / 1e9;
  long long unwrapped = (long long)((anchorSeconds + since) * TICKS_PER_SECOND) + ahead;
  double secondsFromAnchor = unwrapped / TICKS_PER_SECOND - anchorSeconds;
  long long at = anchorNs + (long long)(secondsFromAnchor * 1e9) + 1;
  return at > now ? at : now;
}
