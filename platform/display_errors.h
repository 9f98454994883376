// Errors of the X display connection, which the library leaves to Xlib.
#pragma once

// From now on an error on the display (the game's window taken away by another
// program, so every drawing call fails) calls `onError` and goes no further; the quit
// request goes here, so that the game ends through its normal shutdown. Xlib would
// end the program from inside the library instead, and the library's shutdown then
// waits forever on a lock that its own caller holds.
void callOnDisplayErrors(void (*onError)());
