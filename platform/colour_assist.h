// The colour assist: the tiles whose meaning is their colour (the switches and the
// pipes of each colour) are drawn with a mark of their colour's own shape as well.
// Off unless the player turns it on, in the settings file or with F10 at any moment.
#pragma once

bool colourAssistOn();
void setColourAssist(bool on);

// Switches it on or off. Safe to call from the library's keyboard thread.
void toggleColourAssist();

// How many times it has been switched: a screen that shows tiles draws them again
// when this changes.
int colourAssistSwitches();

// Called on the game's own thread with the new state, once for each switch, so that it
// can be kept (start-up puts the settings file's writer here); null for nothing.
void setColourAssistHook(void (*hook)(bool on));

// Calls the hook for a switch not yet kept. The waits call it (through presentScreen).
void keepColourAssistSwitch();
