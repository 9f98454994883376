// The keys of the player's choosing and the gamepad at work: what a screen sees of a
// key, what play finds held, and the gamepad's presses as keystrokes. The screens ask
// platform/keys.h as before; readKey() and waitKey() pass every keystroke through
// here, and play asks roleHeld() where it looked at key[].
#pragma once
#include <string>

#include "platform/key_bindings.h"

// Where keys are read: the screens of the player's keys (the menus, the banners, the
// results, the ending), play with its pause screen (the pause keys act as Esc there),
// and where keys are taken as typed (the editor, the text fields: no key stands for
// another and the gamepad is not heard).
enum KeyContext { KEYS_OF_THE_PLAYER, KEYS_IN_PLAY, KEYS_AS_TYPED };

// Sets the context while it stands and puts the one before back when it goes.
class KeysFor {
 public:
  explicit KeysFor(KeyContext context);
  ~KeysFor();
  KeysFor(const KeysFor &) = delete;
  KeysFor &operator=(const KeysFor &) = delete;

 private:
  KeyContext before;
};

// From the settings file; until then the keys as the game has always had them.
void useBindings(const Bindings &keys, const Bindings &padButtons);

// What a screen sees of `keystroke` (as readkey() gives it) in the context in force:
// the game's own key (scancode and character) that it stands for, or itself.
int keystrokeSeenAs(int keystroke);

// In play: whether a key (or the gamepad) that stands for `role` is held, or the role's
// own key while it stands for no other role.
bool roleHeld(KeyRole role);

// Opens the gamepad at `device` through the graphics library, when there is one; a
// game without one goes on as before, without a word. Call after install_keyboard().
void openGamepad(const std::string &device);

// The open gamepad's device, for the waits to sleep on; -1 without one.
int gamepadFd();

// Reads what the gamepad did (without waiting) and queues a keystroke for each button
// or direction that went down, where the context hears the gamepad. True when
// something changed. A device that goes away is closed.
bool readGamepad();
// Whether readGamepad() found a change since the last call: a wait ends on it.
bool takeGamepadChange();

// The gamepad's keystrokes waiting, in readkey()'s form.
bool padKeystrokeWaiting();
int takePadKeystroke();
void dropPadKeystrokes();

// Which of the library's sticks and axes an axis of the Linux joystick device is, as
// its driver pairs them (two to a stick, the last one alone); false past them.
bool stickOfAxis(int axis, int axes, int &stick, int &which);
