// The ghost of the best run (play/rules/ghost.h): drawn beside the player's hero while
// the switch is on. Off unless the player turns it on, in the settings file or with F9
// at any moment.
#pragma once

bool ghostOn();
void setGhost(bool on);

// Switches it on or off. Safe to call from the library's keyboard thread.
void toggleGhost();

// Called on the game's own thread with the new state, once for each switch, so that it
// can be kept; null for nothing.
void setGhostHook(void (*hook)(bool on));

// Calls the hook for a switch not yet kept. The waits call it (through presentScreen).
void keepGhostSwitch();
