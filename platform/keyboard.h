// The keyboard as every screen takes it: what a key going down or up means to the
// game, the one place where a key event becomes a key the screens see. The waits
// (platform/waits) sleep until the events counted here come.
#pragma once

// Sets up the keyboard as every screen takes it: the keypad's arrows, Home, End, Del
// and Enter are their grey twins (in key[] too), F11 and Alt+Enter switch between
// fullscreen and a window and reach no screen, a key held into a new wait for a key
// does not act there by auto-repeat, and a key tapped between two looks at the held
// keys is seen once. Also watches the window's keyboard focus. Call once after
// install_keyboard().
void watchKeyboard();

// A key going down or up, as the library's keyboard handler tells it: `scancode` is
// a KEY_* code, with 0x80 added when the key goes up. The library's key[] and its
// keystroke buffer are kept by the library itself.
void noteKeyEvent(int scancode);

// For the loops that look at the held keys (play, the intro): whether `code` is held
// down now, or went down since the last look at it, so that a key pressed and let go
// between two passes of such a loop is seen once.
bool keyHeld(int code);

// Keys going down or up, and losses of the keyboard focus, told so far: a wait ends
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
