// Keystrokes for the game's waits without a keyboard: each readkey() hands out the
// next key of a script, as if the player pressed it while the program waited.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct ScriptedKey {
  int code;                       // a KEY_* code
  std::function<void()> onWait;   // runs while the program waits for this key, before it comes
  int character = 0;              // the character the key types, 0 for none
  int padRole = -1;               // a press of the gamepad's role instead of a key (padPress)
};

using Keys = std::vector<ScriptedKey>;

// Starts a script. A wait after the last key aborts the test run with a message.
void scriptKeys(const Keys &keys);

// Building scripts: one key (with what runs while it is awaited, and the character it
// types), keys without actions, and one script after another.
Keys keyPress(int code, std::function<void()> onWait = nullptr, int character = 0);
Keys keyPresses(std::initializer_list<int> codes);
// A press of the gamepad's `role` (a KeyRole), made when the program looks for it: its
// keystroke goes through the keyboard as the pad's do (notePadRole), in the context in
// force then.
Keys padPress(int role, std::function<void()> onWait = nullptr);
Keys padPresses(std::initializer_list<int> roles);
Keys operator+(Keys a, const Keys &b);
// Shorthand for a script without actions.
void scriptKeys(std::initializer_list<int> codes);
// Keys that type `text`, one key a character, with the scancode of its letter or digit
// (KEY_SPACE for a blank; other characters come with scancode 0).
Keys typing(const std::string &text);
// Keys of the script not yet read.
int scriptedKeysLeft();
