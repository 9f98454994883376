// The keypad as the grey keys beside it.
#pragma once

// Makes the keypad's arrows, Home, End, Del and Enter (whatever Num Lock says) give
// the key codes of their grey twins: in key[], in the keystroke buffer and to every
// screen. With Num Lock on, a keypad digit still carries its character, so the text
// input both moves and types it. Call after install_keyboard().
void keypadAsGreyKeys();
