/*
 * Turns the comma-separated names of the settings into codes for each role, for keys and gamepad
 * buttons alike. The two public parsers hand their own name lookup, defaults and wording to
 * bindingsOf(), which works in two passes: names from the settings are placed first, in role
 * order, then roles left empty take their defaults where the code is still free. A bad or taken
 * name does not stop the reading: it is left out and a complaint goes on the caller's list.
 */
#include "platform/key_bindings.h"

#include <cctype>
#include <cstdlib>

#include "platform/allegro.h"

// Indexed by role, as ROLE_KEY is, so the order of both must follow the role numbers.
const char *const ROLE_NAME[ROLE_COUNT] = {"up",   "down", "left", "right", "confirm",
                                           "back", "pause", "undo", "redo",  "hint"};
const int ROLE_KEY[ROLE_COUNT] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER,
                                  KEY_ESC, KEY_ESC, KEY_U, KEY_R, KEY_H};

// NAMED(F1) becomes {"F1", KEY_F1}: a key's settings name is the library's constant without its
// KEY_ prefix.
#define NAMED(key) {#key, KEY_##key}
// Names must be in capitals, because the lookup raises the wanted name before comparing.
static const struct {
  const char *name;
  int code;
} KEY_TABLE[] = {
    NAMED(A), NAMED(B), NAMED(C), NAMED(D), NAMED(E), NAMED(F), NAMED(G), NAMED(H), NAMED(I), NAMED(J),
    NAMED(K), NAMED(L), NAMED(M), NAMED(N), NAMED(O), NAMED(P), NAMED(Q), NAMED(R), NAMED(S), NAMED(T),
    NAMED(U), NAMED(V), NAMED(W), NAMED(X), NAMED(Y), NAMED(Z), NAMED(0), NAMED(1), NAMED(2), NAMED(3),
    NAMED(4), NAMED(5), NAMED(6), NAMED(7), NAMED(8), NAMED(9), NAMED(0_PAD), NAMED(3_PAD), NAMED(5_PAD),
    NAMED(9_PAD), NAMED(F1), NAMED(F2), NAMED(F3), NAMED(F4), NAMED(F5), NAMED(F6), NAMED(F7), NAMED(F8),
    NAMED(F9), NAMED(F12), NAMED(ESC), NAMED(TILDE), NAMED(MINUS), NAMED(EQUALS), NAMED(BACKSPACE), NAMED(TAB),
    NAMED(OPENBRACE), NAMED(CLOSEBRACE), NAMED(ENTER), NAMED(COLON), NAMED(QUOTE), NAMED(BACKSLASH),
    NAMED(COMMA), NAMED(STOP), NAMED(SLASH), NAMED(SPACE), NAMED(INSERT), NAMED(DEL), NAMED(HOME), NAMED(END),
    NAMED(PGUP), NAMED(PGDN), NAMED(LEFT), NAMED(RIGHT), NAMED(UP), NAMED(DOWN), NAMED(SLASH_PAD),
    NAMED(ASTERISK), NAMED(MINUS_PAD), NAMED(PLUS_PAD),
};
#undef NAMED

static std::string upper(std::string text) {
  // The cast matters: toupper() is undefined for a negative char other than EOF.
  for (char &c : text) c = (char)toupper((unsigned char)c);
  return text;
}

// "enter" and "Enter" both give KEY_ENTER; 0 means no such name, which keyBindingsOf() passes on
// as `none`.
int keyCodeOfName(const std::string &name) {
  std::string wanted = upper(name);
  for (const auto &k : KEY_TABLE)
    if (wanted == k.name) return k.code;
  return 0;
}

std::string keyNameOf(int code) {
  for (const auto &k : KEY_TABLE)
    if (code == k.code) return k.name;
  return "";
}

std::vector<std::string> keyNames() {
  std::vector<std::string> names;
  for (const auto &k : KEY_TABLE) names.push_back(k.name);
  return names;
}

Bindings defaultKeys() {
  Bindings b;
  for (int role = 0; role < ROLE_COUNT; role++) b.of[role] = {ROLE_KEY[role]};
  return b;
}

// The four directions get no button here and stay empty, since the stick and directional pad steer
// without one.
Bindings defaultPadButtons() {
  Bindings b;
  b.of[ROLE_CONFIRM] = {0};
  b.of[ROLE_BACK] = {1};
  b.of[ROLE_PAUSE] = {START_BUTTON};
  b.of[ROLE_UNDO] = {4};
  b.of[ROLE_REDO] = {5};
  b.of[ROLE_HINT] = {2};
  return b;
}

// Back and pause may share: both act as Esc, each where it acts.
static bool mayShare(int a, int b) { return (a == ROLE_BACK && b == ROLE_PAUSE) || (a == ROLE_PAUSE && b == ROLE_BACK); }

static std::string trimmed(const std::string &text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

static int buttonOfName(const std::string &name) {
  if (upper(name) == "START") return START_BUTTON;
  // With at most two characters, checking the first and last checks them all: "7" and "07" give 7,
  // "123" is refused.
  if (name.empty() || name.size() > 2 || !isdigit((unsigned char)name[0]) || !isdigit((unsigned char)name.back()))
    return -2;
  int n = atoi(name.c_str());
  return n < PAD_BUTTONS ? n : -2;
}

// What keyBindingsOf() and padBindingsOf() share: `codeOf` gives a name's code, or
// `none` for a name that is not one; `nameOf` says a code again for the complaints.
static Bindings bindingsOf(const char *const entries[ROLE_COUNT], const Bindings &defaults, const char *section,
                           const char *what, int (*codeOf)(const std::string &), int none,
                           std::string (*nameOf)(int), std::vector<std::string> &complaints) {
  Bindings b;
  auto complain = [&](int role, const std::string &text) {
    complaints.push_back(std::string("brumo2: settings [") + section + "] " + ROLE_NAME[role] + ": " + text);
  };
  // The role a code stands for already, or -1.
  auto holder = [&](int code, int role) {
    // A code the same role holds already is not reported here; the `twice` check below drops it
    // quietly.
    for (int other = 0; other < ROLE_COUNT; other++)
      for (int c : b.of[other])
        if (c == code && other != role && !mayShare(other, role)) return other;
    return -1;
  };
  bool given[ROLE_COUNT] = {};
  for (int role = 0; role < ROLE_COUNT; role++) {
    if (!entries[role]) continue;
    std::string text = entries[role];
    // Each round takes the text up to the next comma or the end: "A,,B" gives A, an empty name
    // that is skipped, and B.
    for (size_t at = 0; at <= text.size();) {
      size_t comma = text.find(',', at);
      if (comma == std::string::npos) comma = text.size();
      std::string name = trimmed(text.substr(at, comma - at));
      at = comma + 1;
      if (name.empty()) continue;
      int code = codeOf(name);
      if (code == none) {
        complain(role, "\"" + name + "\" is not " + what + "; left out");
        continue;
      }
      // The earlier role wins: with up = W and down = W, up keeps W and down gets a complaint.
      int other = holder(code, role);
      if (other >= 0) {
        complain(role, name + " stands for " + ROLE_NAME[other] + " already; left out");
        continue;
      }
      bool twice = false;
      for (int c : b.of[role]) twice = twice || c == code;
      if (!twice) b.of[role].push_back(code);
    }
    // A role whose names were all refused counts as not given, so it still gets its defaults
    // below.
    given[role] = !b.of[role].empty();
  }
  // The defaults of the roles left without, where no named key took them. Practice's
  // came later than many a settings file: where one names their keys for other roles,
  // they give way without a word.
  for (int role = 0; role < ROLE_COUNT; role++) {
    if (given[role]) continue;
    for (int code : defaults.of[role]) {
      // With confirm = UP and no entry for up, confirm holds KEY_UP, so up ends without a key and
      // with a complaint.
      int other = holder(code, role);
      if (other < 0)
        b.of[role].push_back(code);
      else if (role < ROLE_UNDO)
        complain(role, nameOf(code) + " stands for " + ROLE_NAME[other] + " now; " + ROLE_NAME[role] + " has no other");
    }
  }
  return b;
}

static std::string buttonName(int code) { return code == START_BUTTON ? "START" : std::to_string(code); }

Bindings keyBindingsOf(const char *const entries[ROLE_COUNT], std::vector<std::string> &complaints) {
  return bindingsOf(entries, defaultKeys(), "keys", "a key", keyCodeOfName, 0, keyNameOf, complaints);
}

Bindings padBindingsOf(const char *const entries[ROLE_COUNT], std::vector<std::string> &complaints) {
  return bindingsOf(entries, defaultPadButtons(), "gamepad", "a button", buttonOfName, -2, buttonName, complaints);
}
