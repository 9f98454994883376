// Keystrokes for the game's waits without a keyboard: each readkey() hands out the
// next key of a script, as if the player pressed it while the program waited.
#pragma once
#include <functional>
#include <vector>

struct ScriptedKey {
  int code;                       // a KEY_* code
  std::function<void()> onWait;   // runs while the program waits for this key, before it comes
};

// Starts a script. A wait after the last key aborts the test run with a message.
void scriptKeys(const std::vector<ScriptedKey> &keys);
// Shorthand for a script without actions.
void scriptKeys(std::initializer_list<int> codes);
// Keys of the script not yet read.
int scriptedKeysLeft();
