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
// where keys are taken as typed (the editor and its prompts: no key stands for another
// and the gamepad is not heard), and the text fields the gamepad types in with the
// letter picker (keys as typed; every role of the pad's is heard, start as well, but
// practice's undo, redo and hint).
enum KeyContext { KEYS_OF_THE_PLAYER, KEYS_IN_PLAY, KEYS_AS_TYPED, KEYS_TYPED_OR_PICKED };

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
// act (every role where keys are taken as typed, pause outside play and the picker's
// fields; start is Enter there).
int roleKeyHere(KeyRole role);

// The name of the first key of the player's that stands for `role` ("U"); "" for none.
std::string roleKeyName(KeyRole role);

// A keystroke of the gamepad's carries the character PAD_CHARACTER + its role, in
// Unicode's private use, which no key types: a screen that reads the whole character
// (readTypedKey(), Keystroke::padRole) tells the pad from the keyboard by it.
const int PAD_CHARACTER = 0xF0000;
// The role of the gamepad's keystroke that carries `character`; -1 for a key's.
int padRoleOf(int character);

// The keystroke readkey() gives for the game's own key `code`: Enter and Esc carry
// their characters, the arrows none.
int keystrokeOfKey(int code);
