// Errors of the X display connection, which the library leaves to Xlib.
#pragma once

// An error on the display (the game's window taken away by another program, so
// every drawing call fails) becomes a quit request, and the game ends through its
// normal shutdown. Xlib would end the program from inside the library instead, and
// the library's shutdown then waits forever on a lock that its own caller holds.
void quitOnDisplayErrors();
