// What a key stands for where it is read: the keys of the player's choosing at work.
// platform/keyboard passes every keystroke and every look at a held key through here,
// so that the screens see the game's own keys (the arrows, Enter, Esc) whichever key
// the player pressed; the gamepad's presses (platform/gamepad) arrive as the keys
// their roles act as.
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

// The player's keys, from the settings file; until then the keys as the game has
// always had them.
void useKeys(const Bindings &keys);

// The game's own key that the key `code` stands for in the context in force, or `code`
// itself: a key named for no role keeps its own meaning.
int keySeenAs(int code);

// What a screen sees of `keystroke` (as readkey() gives it) in the context in force:
// the game's own keystroke (scancode and character) that it stands for, or itself.
int keystrokeSeenAs(int keystroke);

// The game's own key that `role` acts as in the context in force; 0 where it does not
// act (every role where keys are taken as typed, pause outside play).
int roleKeyHere(KeyRole role);

// The name of the first key of the player's that stands for `role` ("U"); "" for none.
std::string roleKeyName(KeyRole role);

// The keystroke readkey() gives for the game's own key `code`: Enter and Esc carry
// their characters, the arrows none.
int keystrokeOfKey(int code);
