#include "scripted_keys.h"

#include <cstdio>
#include <cstdlib>

#include "platform/allegro.h"
#include "platform/keyboard.h"

namespace {
std::vector<ScriptedKey> script;
size_t nextKey = 0;
// clear_keybuf() drains every key the hooks offer, so a key is only offered at the
// second look after the last one was read: the first look (the drain) finds none.
bool armed = false;

int keyWaiting() {
  if (!armed) {
    armed = true;
    return FALSE;
  }
  // The pad's press goes into the keystroke buffer, which is read before the hooks.
  if (nextKey < script.size() && script[nextKey].padRole >= 0) {
    const ScriptedKey &k = script[nextKey++];
    armed = false;
    if (k.onWait) k.onWait();
    notePadRole((KeyRole)k.padRole, true);
    notePadRole((KeyRole)k.padRole, false);
    return FALSE;
  }
  return TRUE;
}

int nextScriptedKey() {
  armed = false;
  if (nextKey >= script.size()) {
    fprintf(stderr, "The program waited for a key after the end of the script.\n");
    abort();
  }
  const ScriptedKey &k = script[nextKey++];
  if (k.onWait) k.onWait();
  return (k.code << 8) | (k.character & 0xff);
}
}  // namespace

void scriptKeys(const Keys &keys) {
  script = keys;
  nextKey = 0;
  // Installing empties the buffer through the hooks: disarmed first, so that a look
  // left over from an earlier script does not hand out this script's first key.
  armed = false;
  install_keyboard_hooks(keyWaiting, nextScriptedKey);
  armed = false;  // the emptying armed the hook
}

void scriptKeys(std::initializer_list<int> codes) {
  std::vector<ScriptedKey> keys;
  for (int code : codes) keys.push_back({code, nullptr});
  scriptKeys(keys);
}

int scriptedKeysLeft() { return (int)(script.size() - nextKey); }

std::vector<ScriptedKey> typing(const std::string &text) {
  std::vector<ScriptedKey> keys;
  for (char c : text) {
    int code = 0;
    if (c >= 'a' && c <= 'z') code = KEY_A + (c - 'a');
    if (c >= 'A' && c <= 'Z') code = KEY_A + (c - 'A');
    if (c >= '1' && c <= '9') code = KEY_1 + (c - '1');
    if (c == '0') code = KEY_0;
    if (c == ' ') code = KEY_SPACE;
    keys.push_back({code, nullptr, (unsigned char)c});
  }
  return keys;
}

Keys keyPress(int code, std::function<void()> onWait, int character) { return {{code, onWait, character}}; }

Keys keyPresses(std::initializer_list<int> codes) {
  Keys k;
  for (int code : codes) k.push_back({code, nullptr});
  return k;
}

Keys operator+(Keys a, const Keys &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Keys padPress(int role, std::function<void()> onWait) { return {{0, onWait, 0, role}}; }

Keys padPresses(std::initializer_list<int> roles) {
  Keys k;
  for (int role : roles) k.push_back({0, nullptr, 0, role});
  return k;
}
