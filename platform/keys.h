// Waiting for the keyboard without holding a processor core.
#pragma once

// Waits for a keystroke and returns it as readkey() does (scancode in the high byte,
// character in the low byte). Sleeps between looks instead of spinning.
int readKey();

// Gives the processor back for 4 ms, for loops that poll key[]: a key is still seen
// within a few milliseconds, and the library's own X thread (which wakes every
// millisecond) leaves little room under 2 % of a core while a level waits.
void idleRest();
