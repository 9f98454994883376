#include "platform/keyboard.h"

#include <atomic>
#include <cstring>

#include "platform/allegro.h"
#include "platform/colour_assist.h"
#include "platform/ghost_switch.h"
#include "platform/key_roles.h"
#include "platform/keypad.h"
#include "platform/video.h"
#include "platform/window_manager.h"

// The library's keyboard handler runs in the game's own waits, where they handle the
// display (platform/waits); where they cannot, on the library's background thread.
// So the state below is only ever written by one thread at a time, and read by the
// game's thread.

// Each key as the handler last told of it (down or up), so that a key going down
// again while down is known as the keyboard's auto-repeat.
static volatile char keyDown[KEY_MAX];
static volatile bool repeating = false;
// Keys that went down since the loop that looks at the held keys last looked at them.
static volatile char tapped[KEY_MAX];
// Keys held down since before the wait for a key under way: their auto-repeat is not
// taken, so a key held from one screen into the next does not act there again.
static volatile char heldOver[KEY_MAX];
// The key the screen took last.
static int lastTaken = 0;
static std::atomic<unsigned> events{0};
// The window lost the keyboard focus since the play loop last looked, and has not got
// it back: a focus that comes back at once (the window shown again) is no player away.
static volatile bool focusLost = false;
static volatile bool focusAway = false;
// Each of the gamepad's roles held, and pressed since the loop that looks at the held
// keys last looked at it.
static volatile bool padHeld[ROLE_COUNT];
static volatile bool padTapped[ROLE_COUNT];
// A keystroke of the gamepad's on its way to the buffer: already the key it stands for.
static thread_local bool padKeystroke = false;

void noteKeyEvent(int scancode) {
  int code = scancode & 0x7f;
  bool down = (scancode & 0x80) == 0;
  repeating = down && keyDown[code];
  keyDown[code] = down;
  if (down) tapped[code] = 1;
  if (!down) heldOver[code] = 0;
  events++;
}

void notePadRole(KeyRole role, bool down) {
  padHeld[role] = down;
  events++;
  if (!down) return;
  padTapped[role] = true;
  // A press reaches the screens as a keystroke of the key it acts as here, marked as
  // the pad's by its character.
  int code = roleKeyHere(role);
  if (!code) return;
  padKeystroke = true;
  simulate_ukeypress(PAD_CHARACTER + role, code);
  padKeystroke = false;
}

// Every keystroke passes here on its way to the buffer, just after its key's event.
// The keys that switch between fullscreen and a window, the colour assist's key and the
// ghost's never reach a screen; every other key reaches it as the key it stands for.
static int keystrokeFilter(int keystroke) {
  if (padKeystroke) return keystroke;
  int code = (keystroke >> 8) & 0x7f;
  if (code == KEY_F11 || (code == KEY_ENTER && (keyDown[KEY_ALT] || keyDown[KEY_ALTGR]))) {
    if (!repeating) requestFullscreenToggle();
    return 0;
  }
  if (code == KEY_F10) {
    if (!repeating) toggleColourAssist();
    return 0;
  }
  if (code == KEY_F9) {
    if (!repeating) toggleGhost();
    return 0;
  }
  if (repeating && heldOver[code]) return 0;
  return keystrokeSeenAs(keystroke);
}

static void focusGone() {
  // A key let go while another window has the keyboard is never told of: no key is
  // down once the focus has gone (the library clears key[] likewise). Else the next
  // press of a key let go meanwhile, as F11 after it switched the display, would
  // count as its auto-repeat.
  for (int code = 0; code < KEY_MAX; code++) keyDown[code] = 0;
  focusLost = true;
  focusAway = true;
  events++;
}

// A FocusIn that is only the pointer's (the focus went to no window, as when the
// window is being minimised, and the pointer stands over it) is no player coming back:
// only the focus truly on the window is.
static void focusBack() {
  if (windowHasFocus()) focusAway = false;
}

void watchKeyboard() {
  keyboard_lowlevel_callback = noteKeyEvent;
  keyboard_callback = keystrokeFilter;
  set_display_switch_callback(SWITCH_OUT, focusGone);
  set_display_switch_callback(SWITCH_IN, focusBack);
  keypadAsGreyKeys();
  repeatsWithoutReleases();
}

bool keyHeld(int code) {
  bool held = false;
  for (int c = 1; c < KEY_MAX; c++) {
    if (keySeenAs(c) != code) continue;
    held = held || key[c] || tapped[c];
    tapped[c] = 0;
  }
  for (int role = 0; role < ROLE_COUNT; role++) {
    if (roleKeyHere((KeyRole)role) != code) continue;
    held = held || padHeld[role] || padTapped[role];
    padTapped[role] = false;
  }
  return held;
}

unsigned keyboardEvents() { return events; }

static void spendTaps() {
  memset((void *)tapped, 0, sizeof tapped);
  for (volatile bool &t : padTapped) t = false;
}

// Keys that choose or leave: their auto-repeat never carries on into the next wait.
static bool choosingKey(int code) { return code == KEY_ENTER || code == KEY_SPACE || code == KEY_ESC; }

void newKeyWait() {
  // Keys are taken as what they stand for (W as Up), and held as themselves.
  for (int code = 0; code < KEY_MAX; code++) {
    int seen = keySeenAs(code);
    heldOver[code] = keyDown[code] && (seen != lastTaken || choosingKey(seen));
  }
  spendTaps();
}

void keyTaken(int code) {
  lastTaken = code;
  spendTaps();
}

bool takeFocusLoss() {
  // A window unmapped or iconified (minimised, "show desktop") is away whatever the
  // focus says.
  bool lost = focusLost || takeWindowHidden();
  focusLost = false;
  return lost && (focusAway || windowHidden());
}

void forgetFocusLoss() { focusLost = false; }
