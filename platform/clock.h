// Time as the game reads it. Two clocks stand in for the PC's tick counter:
//  - rawclock(): a tick count that looks like the PC's (18.2 ticks a second, starting
//    from the local time of day and wrapping at midnight) but runs on the steady
//    clock, so it never jumps when the wall clock is set. The level clock, the
//    spinpipes and the intro's measurement read it.
//  - dayTicks(): the local time of day in ticks, read afresh, for the day test.
// Tests can pin both readings, and can run the steady clock as a counter that the
// waits (platform/waits) move on at once, so that no test waits or measures real time.
// The clock only tells time: every wait is in platform/waits.
#pragma once

#include "platform/rules/ticks.h"

long rawclock();
long dayTicks();

// The steady clock's reading (as steadyNs()) at which rawclock() will first read
// `ticks` (a count past the day's end meaning the same count after midnight); now,
// for a count gone by or when the readings are pinned.
long long steadyNsAtTick(long ticks);

// The steady clock in nanoseconds.
long long steadyNs();

// Tests pin both tick readings to a value of their choice; a negative value lets the
// clocks through again.
void setRawclock(long ticks);
// Tests: with `on`, the steady clock stands still except where a wait moves it on,
// to exactly the moment it waits for. rawclock() starts afresh from the time of day.
void useFakeTime(bool on);
bool fakeTimeRuns();
// With fake time, moves the steady clock on to `ns` (never back).
void moveFakeTimeTo(long long ns);
// Tests: the wall clock reads `seconds` later (or earlier) than it is.
void shiftWallClock(long seconds);
