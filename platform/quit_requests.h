// What asks the game to end, in place of the library's own handling: the window's
// close button, the signals SIGTERM, SIGINT and SIGHUP, and errors of the display and
// its connection. Each only sets a request (platform/waits); the game then ends
// through its normal shutdown.
#pragma once

// Keeps SIGTERM, SIGINT and SIGHUP waiting until catchQuitRequests() has put the
// game's handlers in place: the library installs handlers of its own while it starts,
// which end the program from within it (an abort, when they come while it holds its
// lock). Should the start hang meanwhile (a display that takes the connection and
// never answers), such a signal ends the program within a second, as a display that
// cannot be opened does: nothing is saved yet. Call first thing in main, before
// allegro_init().
void holdQuitSignals();

// Makes closing the window, SIGTERM, SIGINT, SIGHUP and errors of the display request
// a quit, and the loss of the display connection end the game the same way
// (loseDisplay()), in place of the library's handling (which ignores the close
// button and ends the program from inside its handlers) and Xlib's (which ends the
// program on the spot). Then lets through a signal that holdQuitSignals() kept
// waiting. Call once right after allegro_init(), whether it succeeded or not (without
// the library only the signals are caught). A second signal of the same kind ends the
// program at once, in case it no longer reaches a wait.
void catchQuitRequests();
