// The PC's tick count since local midnight, 1193180 / 65536 ticks per second (about
// 18.2), restarting at 0 at midnight.
#pragma once

const double TICKS_PER_SECOND = 1193180.0 / 65536.0;

long rawclock();

// Tests pin the reading to a value of their choice; a negative value lets the real
// clock through again.
void setRawclock(long ticks);
