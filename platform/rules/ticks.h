// The PC's tick count as the game reads it: 18.2 ticks a second from midnight.
// Constants only, so that the rules count with them as the clock does.
#pragma once

const double TICKS_PER_SECOND = 1193180.0 / 65536.0;
// Ticks from one midnight to the next: the count wraps to 0 here.
const long TICKS_IN_A_DAY = 1573040;
// What a tick difference gains when it crosses midnight: a little less than a day.
const long MIDNIGHT_CORRECTION = 1572864;
