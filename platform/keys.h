// Waiting for the keyboard without holding a processor core, and the request to quit
// that closing the window or a signal makes. Once watchKeyboard() has run, a waiting
// thread sleeps until the library's keyboard handler tells of a key (or a quit is
// requested); before it (and in the tests, which have no keyboard) waits look every
// few milliseconds.
#pragma once
#include <initializer_list>

// readKey() and waitKey() return this at once, instead of a key, once a quit has
// been requested. No key has scancode 0.
const int KEY_QUIT_REQUESTED = 0;

// Wakes the game's waits on every key the library's keyboard handler sees, and sets
// up the keyboard as every screen takes it: the keypad's arrows, Home, End, Del and
// Enter are their grey twins (in key[] too), F11 and Alt+Enter switch between
// fullscreen and a window and reach no screen, and a key held into a new wait for a
// key does not act there by auto-repeat. Call once after install_keyboard().
void watchKeyboard();

// Waits for a keystroke and returns it as readkey() does (scancode in the high byte,
// character in the low byte).
int readKey();

// Waits for a keystroke as readKey() does; returns its scancode and sets `character`
// to the character it types, the whole Unicode value (readKey() gives '^' for one
// above 255), 0 for none. KEY_QUIT_REQUESTED, with `character` 0, once a quit has
// been requested.
int readTypedKey(int &character);

// Empties the keystroke buffer, then waits for one new key; returns it as readKey().
// Keys pressed before the wait never count, nor does the auto-repeat of a key held
// down since before it (except the key that the last read returned, so that a screen
// reading key after key keeps its auto-repeat, unless it is Enter, Space or Esc).
int waitKey();

// Empties the keystroke buffer, then reads keys until one whose scancode is among
// `codes` comes; the others are dropped. Returns that scancode, or KEY_QUIT_REQUESTED.
int waitKeyOf(std::initializer_list<int> codes);

// For a loop that polls key[] and has nothing to do: sleeps until a key goes down or
// up, a quit is requested, or the steady clock reaches `untilNs`, whichever comes
// first. Without watchKeyboard() it sleeps 4 ms at most.
void idleUntil(long long untilNs);

// True once after the game's window lost the keyboard focus (another window taken,
// the desktop switched) or was minimised (unmapped or iconified), and while it is
// still without the focus or hidden; forgetFocusLoss() drops a loss not yet taken.
bool takeFocusLoss();
void forgetFocusLoss();

// The program was asked to end (a signal, or the display went away): every screen
// leaves at its next wait, and the game ends as "Quit" does. Safe to call from a
// signal handler or from the library's own thread.
void requestQuit();
// The player closed the window: the same, except that the level editor may first ask
// about unsaved changes (and so withdraw the request).
void requestClose();
// Either request stands.
bool quitRequested();
// The request that stands is the close button's alone.
bool onlyCloseRequested();
// Forgets the close button's request (the player chose to go on editing).
void withdrawClose();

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

// Tests: forget both requests.
void cancelQuitRequest();
