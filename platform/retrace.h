// The display's vertical retrace, which an X display does not report: a steady 60 Hz
// beat on the steady clock, the refresh the game's timing was made for.
#pragma once

struct RGB;

const int RETRACE_HZ = 60;
const long long RETRACE_NS = 1000000000LL / RETRACE_HZ;

// Milliseconds waited after a retrace wait before a redraw; 0 unless the display
// proves faster than the game's pace.
extern int delayTime;

// Returns at the next 60 Hz beat. After a long gap (a pause, a key wait) the beat
// starts afresh instead of rushing to catch up.
void waitRetrace();

// Shows the game's picture, then waits `ms` milliseconds on the steady clock.
void restMs(int ms);

// Tests: waitRetrace() calls `standIn` instead of waiting for the beat, to play a
// display of another refresh rate or one whose retrace wait returns at once. Null
// brings the 60 Hz beat back.
void setRetraceStandIn(void (*standIn)());

// Fades the whole palette from `source` to `dest` in 64 / speed steps, each shown for
// two retraces, then sets `dest`. Blocks until done: at speed 4, 32 retraces. A quit
// request cuts it short to `dest`.
void fadeFrom(const RGB *source, const RGB *dest, int speed);
