// The opening caption, and the measurement of the display that sets delayTime.
#pragma once

// Shows "d u   V o r i n   p r e s e n t s" fading in and out by palette changes
// alone, its V in the accent colour of the time of day. Before the fade, while the
// caption is still invisible, it counts the clock ticks of 59 retraces: a display
// faster than 60 Hz gets delayTime = 17 - ticks. Holding the 2 key of the main row
// ends the fades early (after the first step at the soonest); Esc does not.
void intro();
