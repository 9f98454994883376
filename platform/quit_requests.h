// What asks the game to end, in place of the library's own handling: the window's
// close button, the signals SIGTERM and SIGINT, and errors of the display. Each only
// sets a request (platform/waits); the game then ends through its normal shutdown.
#pragma once

// Keeps SIGTERM and SIGINT waiting until catchQuitRequests() has put the game's
// handlers in place: the library installs handlers of its own while it starts, which
// end the program from within it (an abort, when they come while it holds its lock).
// Call first thing in main, before allegro_init().
void holdQuitSignals();

// Makes closing the window, SIGTERM, SIGINT and errors of the display request a
// quit, in place of the library's own handling (which ignores the close button and
// ends the program from inside its handlers), then lets through a signal that
// holdQuitSignals() kept waiting. Call once right after allegro_init(), whether it
// succeeded or not (without the library only the signals are caught). A second
// signal of the same kind ends the program at once, in case it no longer reaches a
// wait.
void catchQuitRequests();
