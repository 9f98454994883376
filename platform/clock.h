// Time as the game reads it. Two clocks stand in for the PC's tick counter:
//  - rawclock(): a tick count that looks like the PC's (18.2 ticks a second, starting
//    from the local time of day and wrapping at midnight) but runs on the steady
//    clock, so it never jumps when the wall clock is set. The level clock, the
//    spinpipes and the intro's measurement read it.
//  - dayTicks(): the local time of day in ticks, read afresh, for the day test.
// Tests can pin both readings, and can run the steady clock as a counter that every
// wait advances at once, so that no test waits or measures real time.
#pragma once

#include "platform/ticks.h"

long rawclock();
long dayTicks();

// The steady clock's reading (as steadyNs()) at which rawclock() will first read
// `ticks` (a count past the day's end meaning the same count after midnight); now,
// for a count gone by or when the readings are pinned.
long long steadyNsAtTick(long ticks);

// The steady clock in nanoseconds, and a wait until it reaches `ns`.
long long steadyNs();
void sleepUntilNs(long long ns);
// The real waits (not fake time) hand their sleep to `sleeper`, which returns once the
// steady clock has reached the moment given; the display's events are handled so
// while the game sleeps. Null for a plain sleep.
void setSleeper(void (*sleeper)(long long untilNs));

// Tests pin both tick readings to a value of their choice; a negative value lets the
// clocks through again.
void setRawclock(long ticks);
// Tests: with `on`, the steady clock stands still except where a wait moves it on,
// to exactly the moment it waits for. rawclock() starts afresh from the time of day.
void useFakeTime(bool on);
// Tests: with fake time, `hook` is called at every wait with the moment waited for,
// before the clock moves on to it, so a test can look at the screen between the
// steps of a paced loop. Null for none.
void setFakeWaitHook(void (*hook)(long long ns));
// Tests: the wall clock reads `seconds` later (or earlier) than it is.
void shiftWallClock(long seconds);
