// The display's events (keys, the close button, the window shown again) and the
// sending of what was drawn, handled in the game's own waits. The library does both
// from a background thread of its own that looks at the display a thousand times a
// second, whether anything happened or not; once the game has taken them over,
// that thread is stopped and a waiting game sleeps until the display has something
// to tell, a quit is requested, or its time is up.
#pragma once

// Stops the library's background thread and handles the display in the game's waits
// from now on: every sleep of the steady clock (sleepUntilNs) and the key waits.
// Call once, after the video mode is set and the keyboard installed. Returns false
// and changes nothing where the library does not run on an X display.
bool takeDisplayInput();
bool displayInputTaken();

// Sends what was drawn to the display and handles the events that have come: the
// library's keyboard handler and close-button callback run here, and the gamepad is
// read.
void handleDisplayInput();

// Sleeps until the display or the gamepad has an event, a wake-up comes
// (wakeDisplayWait), or the steady clock reaches `untilNs`. Handles nothing itself.
void waitForDisplay(long long untilNs);

// Wakes a waitForDisplay() in progress, or the next one. Safe in a signal handler.
void wakeDisplayWait();
