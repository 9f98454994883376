#include "platform/clock.h"

#include <ctime>

static long pinnedTicks = -1;

void setRawclock(long ticks) { pinnedTicks = ticks; }

long rawclock() {
  if (pinnedTicks >= 0) return pinnedTicks;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return (long)(sinceMidnight * TICKS_PER_SECOND);
}
