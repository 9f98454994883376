// Every wait of the game, and what ends one: the 60 Hz beat and the fades, rests of a
// few milliseconds, the waits for a key and the play loop's idle wait; the requests
// to quit; and the display, which is handled while the game waits. The picture is
// shown (presentScreen) at every wait, so a screen only draws.
//
// Once takeDisplayInput() has run, a waiting game sleeps until the display has an
// event, a quit is requested, or its moment comes: nothing wakes it while nothing
// moves. Before it (and in the tests, which have no display) the waits for a key or
// an event look every few milliseconds, and the tests run the steady clock as a
// counter that the waits move on (useFakeTime), so that no test waits.
#pragma once
#include <functional>
#include <initializer_list>

struct RGB;

// --- Requests to quit ---------------------------------------------------------

// readKey() and waitKey() return this at once, instead of a key, once a quit has
// been requested. No key has scancode 0.
const int KEY_QUIT_REQUESTED = 0;

// The program was asked to end (a signal, an error of the display): every screen
// leaves at its next wait, and the game ends as "Quit" does. Safe to call from a
// signal handler.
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
// The connection to the display is gone: a quit request, and from now on no wait
// looks at the display or shows the picture. The game then ends with a failure.
void loseDisplay();
bool displayLost();
// Tests: forget every request.
void cancelQuitRequest();

// --- The display ----------------------------------------------------------------

// Stops the library's background thread, which would look at the display a thousand
// times a second, and handles the display in the game's waits from now on. Call once,
// after the video mode is set and the keyboard installed. Returns false and changes
// nothing where the library does not run on an X display.
bool takeDisplayInput();

// Sends what was drawn to the display and handles the events that have come: the
// library's keyboard handler, its focus and close-button callbacks run here. The one
// place where the game handles the display's events.
void handleDisplayInput();

// --- Waits ------------------------------------------------------------------------

const int RETRACE_HZ = 60;
const long long RETRACE_NS = 1000000000LL / RETRACE_HZ;

// Milliseconds waited after a retrace wait before a redraw; 0 unless the display
// proves faster than the game's pace.
extern int delayTime;

// Sleeps until the steady clock reaches `ns`, handling the display meanwhile.
void sleepUntilNs(long long ns);

// Shows the game's picture, then returns at the next 60 Hz beat. After a long gap (a
// pause, a key wait) the beat starts afresh instead of rushing to catch up.
void waitRetrace();

// Shows the game's picture, then waits `ms` milliseconds.
void restMs(int ms);

// Fades the whole palette from `source` to `dest` in 64 / speed steps, each shown for
// two retraces, then sets `dest`. Blocks until done: at speed 4, 32 retraces. A quit
// request cuts it short to `dest`.
void fadeFrom(const RGB *source, const RGB *dest, int speed);

// A keystroke as the screens take it: its key's scancode (a KEY_* code) and the
// character it types (0 for none; a character above 255 comes as '^', as readkey()
// gives it). A wait that ends without one gives code KEY_QUIT_REQUESTED.
// A press of the gamepad's comes as the key its role acts as, with that key's
// character, and `padRole` names the role (-1 for a key's).
struct Keystroke {
  int code = KEY_QUIT_REQUESTED;
  int character = 0;
  int padRole = -1;
};

// Waits for a keystroke and returns it.
Keystroke readKey();

// Waits for a keystroke as readKey() does; returns its scancode and sets `character`
// to the character it types, the whole Unicode value (readKey() gives '^' for one
// above 255), 0 for none; a press of the gamepad's carries PAD_CHARACTER + its role
// (platform/key_roles.h). KEY_QUIT_REQUESTED, with `character` 0, once a quit has
// been requested.
int readTypedKey(int &character);

// Whether the last keystroke a screen took was a press of the gamepad's: a text field
// opened just after one shows its letter picker at once.
bool lastKeyFromPad();

// A key wait without a time limit: it stands until a key comes.
const long long NO_TIME_LIMIT = -1;

// Empties the keystroke buffer, then waits for one new key; returns it as readKey().
// Keys pressed before the wait never count, nor does the auto-repeat of a key held
// down since before it (see newKeyWait()). With a time limit, it ends after `limitNs`
// on the steady clock without a key (code KEY_QUIT_REQUESTED).
Keystroke waitKey(long long limitNs = NO_TIME_LIMIT);

// The same wait for a key while there is work to do: `work` runs between the looks at
// the keys for as long as it returns true (the rests of the display in it); meanwhile a
// key held down since before the wait counts only once let go and pressed again. Once
// the work is done, the wait goes on as waitKey(limitNs). A key that comes first ends
// the wait and leaves the work where it got.
Keystroke waitKeyWorking(const std::function<bool()> &work, long long limitNs = NO_TIME_LIMIT);

// Empties the keystroke buffer, then reads keys until one whose scancode is among
// `codes` comes; the others are dropped. Returns that scancode, or KEY_QUIT_REQUESTED.
int waitKeyOf(std::initializer_list<int> codes);

// For a loop that polls the held keys and has nothing to do: shows the picture, then
// sleeps until a key goes down or up, the window loses the focus, a quit is requested,
// or the steady clock reaches `untilNs`, whichever comes first.
void idleUntil(long long untilNs);

// For a loop that polls the held keys and must not go on before its moment (a watched
// run's next pass): shows the picture and sleeps until the steady clock reaches
// `untilNs`. Returns false as soon as `stopKey` is held (keyHeld()) or a quit is
// requested.
bool waitUnlessHeld(long long untilNs, int stopKey);

// The same with what ends it early in `stop`, asked at once and again whenever a key
// goes down or up: returns true when the moment came, false when `stop` said so.
bool waitUnless(long long untilNs, const std::function<bool()> &stop);

// --- Tests ------------------------------------------------------------------------

// waitRetrace() calls `standIn` instead of waiting for the beat, to play a display of
// another refresh rate or one whose retrace wait returns at once. Null brings the
// 60 Hz beat back.
void setRetraceStandIn(void (*standIn)());
// With fake time, `hook` is called at every wait with the moment waited for, before
// the clock moves on to it, so a test can look at the screen between the steps of a
// paced loop. Null for none.
void setFakeWaitHook(void (*hook)(long long ns));
