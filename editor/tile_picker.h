// The editor's full-screen tile picker: every tile that can be put down and the hero's
// start in his four facings, as 26 slots in two rows of 13.
#pragma once

const int PICKER_SLOTS = 26;
const int PICKER_ROW = 13;

// The tile code of slot 1 to 26: slots 1 to 22 are the codes 1 to 22, slots 23 to 26
// the hero's start facing north, west, east and south (29 to 32).
unsigned char slotCode(unsigned char slot);

// Shows the picker with slot `position` framed. Up, Down, Left and Right move the
// frame and stop at the ends of the rows; Esc leaves and returns 0 with both arguments
// as they were; any other key chooses the framed slot, sets `position` to it and
// `code` to its tile code, and returns 1. Clears the screen.
short selectTile(unsigned char &position, unsigned char &code);
