/*
 * Turns key codes into the game's own by two shared variables, the context in force and the
 * player's bindings; a keystroke is rebuilt only when its key changes.
 */
#include "platform/key_roles.h"

#include "platform/allegro.h"

static KeyContext context = KEYS_OF_THE_PLAYER;
static Bindings keys = defaultKeys();

KeysFor::KeysFor(KeyContext c) : before(context) { context = c; }
// Nested objects must end in reverse order, or a stale context comes back.
KeysFor::~KeysFor() { context = before; }

void useKeys(const Bindings &k) { keys = k; }

int roleKeyHere(KeyRole role) {
  if (context == KEYS_AS_TYPED) return 0;
  // Must come before the next test, which would give 0 here.
  if (role == ROLE_PAUSE && context == KEYS_TYPED_OR_PICKED) return KEY_ENTER;
  if (role == ROLE_PAUSE && context != KEYS_IN_PLAY) return 0;
  // Practice's buttons have nothing to do in a field with the picker.
  if (role >= ROLE_UNDO && context == KEYS_TYPED_OR_PICKED) return 0;
  return ROLE_KEY[role];
}

std::string roleKeyName(KeyRole role) { return keys.of[role].empty() ? "" : keyNameOf(keys.of[role][0]); }

int padRoleOf(int character) {
  int role = character - PAD_CHARACTER;
  return role >= 0 && role < ROLE_COUNT ? role : -1;
}

int keySeenAs(int code) {
  if (context == KEYS_AS_TYPED || context == KEYS_TYPED_OR_PICKED) return code;
  for (int role = 0; role < ROLE_COUNT; role++) {
    int own = roleKeyHere((KeyRole)role);
    // So P, bound only to pause, stays P in the menus.
    if (!own) continue;
    for (int c : keys.of[role])
      if (c == code) return own;
  }
  return code;
}

int keystrokeOfKey(int code) { return code << 8 | (code == KEY_ENTER ? '\r' : code == KEY_ESC ? 27 : 0); }

int keystrokeSeenAs(int keystroke) {
  int code = keystroke >> 8;
  int seen = keySeenAs(code);
  // An unchanged key keeps its character; W seen as Up becomes KEY_UP << 8, without its 'w'.
  return seen == code ? keystroke : keystrokeOfKey(seen);
}
