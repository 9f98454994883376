// Waiting for the keyboard without holding a processor core.
#pragma once

// Waits for a keystroke and returns it as readkey() does (scancode in the high byte,
// character in the low byte). Sleeps between looks instead of spinning.
int readKey();

// Gives the processor back for about a millisecond; for loops that poll key[].
void idleRest();
