// The X keyboard as the game's keys take it: the keypad as the grey keys beside it,
// and the keyboard's auto-repeat told apart from keys pressed again.
#pragma once

// Makes the keypad's arrows, Home, End, Del and Enter (whatever Num Lock says) give
// the key codes of their grey twins: in key[], in the keystroke buffer and to every
// screen. With Num Lock on, a keypad digit still carries its character, so the text
// input both moves and types it. Call after install_keyboard().
void keypadAsGreyKeys();

// Asks the X server to send a held key's auto-repeat as presses alone, without a
// release before each: a key that goes down while down is then always a repeat. (The
// library drops such a release only when the press behind it has already arrived.)
void repeatsWithoutReleases();
