// The keyboard as every screen takes it: what a key going down or up means to the
// game, the one place where a key event becomes a key the screens see. The waits
// (platform/waits) sleep until the events counted here come.
#pragma once

#include "platform/key_bindings.h"

// Sets up the keyboard as every screen takes it: the keypad's arrows, Home, End, Del
// and Enter are their grey twins (in key[] too), F11 and Alt+Enter switch between
// fullscreen and a window and F10 the colour assist, and reach no screen, a key of
// the player's choosing reaches the screens as the key it stands for
// (platform/key_roles), a key held into a new wait for a key does not act there by
// auto-repeat, and a key tapped between two looks at the held keys is seen once. Also
// watches the window's keyboard focus. Call once after install_keyboard().
void watchKeyboard();

// A key going down or up, as the library's keyboard handler tells it: `scancode` is
// a KEY_* code, with 0x80 added when the key goes up. The library's key[] and its
// keystroke buffer are kept by the library itself.
void noteKeyEvent(int scancode);

// The gamepad's `role` went down or up (platform/gamepad): held for keyHeld(), and a
// press becomes a keystroke of the key the role acts as where keys are read now,
// carrying the character PAD_CHARACTER + role (platform/key_roles.h).
void notePadRole(KeyRole role, bool down);

// For the loops that look at the held keys (play, the intro): whether `code`, or a
// key or the gamepad's role that stands for it, is held down now, or went down since
// the last look at it, so that a key pressed and let go between two passes of such a
// loop is seen once.
bool keyHeld(int code);

// Keys and the gamepad's roles going down or up, and losses of the keyboard focus,
// told so far: a wait ends
// when the count moves on.
unsigned keyboardEvents();

// A wait for a new key begins (its keystroke buffer just emptied): keys held down
// now do not act in it by auto-repeat, except the key the screen took last, so that a
// screen reading key after key keeps its auto-repeat, unless that key is Enter, Space
// or Esc. Keys tapped before it are spent.
void newKeyWait();
// The screen took a key from the keystroke buffer: keys tapped up to now are spent.
void keyTaken(int code);

// True once after the game's window lost the keyboard focus (another window taken,
// the desktop switched) or was minimised (unmapped or iconified), and while it is
// still without the focus or hidden; forgetFocusLoss() drops a loss not yet taken.
bool takeFocusLoss();
void forgetFocusLoss();
