// The keys of the player's choosing and the gamepad's buttons, as the settings file
// names them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/key_bindings.h"
#include "platform/gamepad.h"
#include "platform/key_roles.h"
#include "platform/keyboard.h"
#include "platform/settings.h"
#include "platform/waits.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

struct Entries {
  const char *e[ROLE_COUNT] = {};
  Entries &set(KeyRole role, const char *text) {
    e[role] = text;
    return *this;
  }
};

std::string described(const Bindings &b) {
  std::string text;
  for (int role = 0; role < ROLE_COUNT; role++) {
    text += std::string(ROLE_NAME[role]) + "=";
    for (int code : b.of[role]) text += std::to_string(code) + ",";
    text += " ";
  }
  return text;
}

using Changes = std::initializer_list<std::pair<KeyRole, std::vector<int>>>;

// `b` with the roles in `changes` given other keys or buttons.
static Bindings changed(Bindings b, Changes changes) {
  for (auto &c : changes) b.of[c.first] = c.second;
  return b;
}

// A section's entries, the bindings they give and the lines of complaint they cost.
struct BindingCase {
  const char *what;
  Entries entries;
  Bindings expected;
  int complaints;
};

TEST(KeyBindings, EntriesOfTheKeysSection) {
  const Bindings defaults = defaultKeys();
  auto with = [&](Changes changes) { return changed(defaults, changes); };
  const BindingCase cases[] = {
      {"no section", Entries(), defaults, 0},
      {"two keys", Entries().set(ROLE_LEFT, "LEFT, A"), with({{ROLE_LEFT, {KEY_LEFT, KEY_A}}}), 0},
      {"any case, any spaces", Entries().set(ROLE_UP, " w ,up"), with({{ROLE_UP, {KEY_W, KEY_UP}}}), 0},
      {"W A S D", Entries().set(ROLE_UP, "W").set(ROLE_LEFT, "A").set(ROLE_DOWN, "S").set(ROLE_RIGHT, "D"),
       with({{ROLE_UP, {KEY_W}}, {ROLE_LEFT, {KEY_A}}, {ROLE_DOWN, {KEY_S}}, {ROLE_RIGHT, {KEY_D}}}), 0},
      {"back and pause apart", Entries().set(ROLE_BACK, "BACKSPACE").set(ROLE_PAUSE, "P"),
       with({{ROLE_BACK, {KEY_BACKSPACE}}, {ROLE_PAUSE, {KEY_P}}}), 0},
      {"back and pause share", Entries().set(ROLE_BACK, "ESC, Q").set(ROLE_PAUSE, "Q, ESC"),
       with({{ROLE_BACK, {KEY_ESC, KEY_Q}}, {ROLE_PAUSE, {KEY_Q, KEY_ESC}}}), 0},
      {"a key named twice in one entry", Entries().set(ROLE_UP, "W, w"), with({{ROLE_UP, {KEY_W}}}), 0},
      // Unknown names: left out, the rest holds; nothing left keeps the default.
      {"unknown name", Entries().set(ROLE_UP, "FOO"), defaults, 1},
      {"unknown beside a good one", Entries().set(ROLE_UP, "W, FOO"), with({{ROLE_UP, {KEY_W}}}), 1},
      {"keys that are no one's to choose", Entries().set(ROLE_UP, "F10, F11, LSHIFT, 8_PAD, KEY_W"), defaults, 5},
      {"empty", Entries().set(ROLE_UP, ""), defaults, 0},
      {"only commas", Entries().set(ROLE_UP, ", ,,"), defaults, 0},
      {"damaged", Entries().set(ROLE_UP, "W W").set(ROLE_DOWN, "\x01\xff"), defaults, 2},
      // Duplicated: a key for two roles is left out of the later; the player's named
      // key wins over another role's default, which then has no key.
      {"one key, two roles", Entries().set(ROLE_UP, "W").set(ROLE_DOWN, "W"), with({{ROLE_UP, {KEY_W}}}), 1},
      {"a named key takes a default", Entries().set(ROLE_UP, "DOWN"), with({{ROLE_UP, {KEY_DOWN}}, {ROLE_DOWN, {}}}),
       1},
      {"pause on Enter", Entries().set(ROLE_PAUSE, "ENTER"),
       with({{ROLE_PAUSE, {KEY_ENTER}}, {ROLE_CONFIRM, {}}}), 1},
      {"confirm on Esc", Entries().set(ROLE_CONFIRM, "ESC"),
       with({{ROLE_CONFIRM, {KEY_ESC}}, {ROLE_BACK, {}}, {ROLE_PAUSE, {}}}), 2},
      {"swapped", Entries().set(ROLE_UP, "DOWN").set(ROLE_DOWN, "UP"),
       with({{ROLE_UP, {KEY_DOWN}}, {ROLE_DOWN, {KEY_UP}}}), 0},
      // Practice's keys: named like any other, and their defaults give way without a
      // word to a key named for another role (a settings file from before practice).
      {"undo on Backspace too", Entries().set(ROLE_UNDO, "U, BACKSPACE"), with({{ROLE_UNDO, {KEY_U, KEY_BACKSPACE}}}),
       0},
      {"H for left", Entries().set(ROLE_LEFT, "LEFT, H"), with({{ROLE_LEFT, {KEY_LEFT, KEY_H}}, {ROLE_HINT, {}}}), 0},
      {"undo on Esc", Entries().set(ROLE_UNDO, "ESC"), with({{ROLE_UNDO, {KEY_ESC}}, {ROLE_BACK, {}}, {ROLE_PAUSE, {}}}),
       2},
  };
  for (const auto &c : cases) {
    std::vector<std::string> complaints;
    Bindings b = keyBindingsOf(c.entries.e, complaints);
    EXPECT_EQ(described(b), described(c.expected)) << c.what;
    EXPECT_EQ((int)complaints.size(), c.complaints) << c.what;
    for (const std::string &line : complaints) {
      EXPECT_EQ(line.rfind("brumo2: settings [keys] ", 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
}

TEST(KeyBindings, EntriesOfTheGamepadSection) {
  const Bindings defaults = defaultPadButtons();
  EXPECT_EQ(defaults.of[ROLE_CONFIRM], std::vector<int>{0});
  EXPECT_EQ(defaults.of[ROLE_BACK], std::vector<int>{1});
  EXPECT_EQ(defaults.of[ROLE_PAUSE], std::vector<int>{START_BUTTON});
  EXPECT_EQ(defaults.of[ROLE_UNDO], std::vector<int>{4});
  EXPECT_EQ(defaults.of[ROLE_REDO], std::vector<int>{5});
  EXPECT_EQ(defaults.of[ROLE_HINT], std::vector<int>{2});
  for (int role : {ROLE_UP, ROLE_DOWN, ROLE_LEFT, ROLE_RIGHT}) EXPECT_TRUE(defaults.of[role].empty());
  auto with = [&](Changes changes) { return changed(defaults, changes); };
  const BindingCase cases[] = {
      {"no section", Entries(), defaults, 0},
      // Practice's defaults give way to a button named for another role, without a word.
      {"other buttons", Entries().set(ROLE_CONFIRM, "2").set(ROLE_BACK, "3, 1").set(ROLE_PAUSE, "start, 9"),
       with({{ROLE_CONFIRM, {2}}, {ROLE_BACK, {3, 1}}, {ROLE_PAUSE, {START_BUTTON, 9}}, {ROLE_HINT, {}}}), 0},
      {"practice's buttons named", Entries().set(ROLE_UNDO, "6").set(ROLE_REDO, "7, 8").set(ROLE_HINT, "3"),
       with({{ROLE_UNDO, {6}}, {ROLE_REDO, {7, 8}}, {ROLE_HINT, {3}}}), 0},
      {"practice's button named for another role", Entries().set(ROLE_UNDO, "0"),
       with({{ROLE_UNDO, {0}}, {ROLE_CONFIRM, {}}}), 1},
      {"a d-pad of buttons", Entries().set(ROLE_UP, "13").set(ROLE_DOWN, "14"),
       with({{ROLE_UP, {13}}, {ROLE_DOWN, {14}}}), 0},
      {"the last button", Entries().set(ROLE_CONFIRM, "31"), with({{ROLE_CONFIRM, {31}}}), 0},
      {"no such buttons", Entries().set(ROLE_CONFIRM, "32, -1, A, 1.5, 007, "), defaults, 5},
      {"a named button takes a default", Entries().set(ROLE_BACK, "0"), with({{ROLE_BACK, {0}}, {ROLE_CONFIRM, {}}}),
       1},
      {"one button, two roles", Entries().set(ROLE_CONFIRM, "4").set(ROLE_UP, "4"),
       with({{ROLE_UP, {4}}, {ROLE_UNDO, {}}}), 1},
  };
  for (const auto &c : cases) {
    std::vector<std::string> complaints;
    Bindings b = padBindingsOf(c.entries.e, complaints);
    EXPECT_EQ(described(b), described(c.expected)) << c.what;
    EXPECT_EQ((int)complaints.size(), c.complaints) << c.what;
    for (const std::string &line : complaints) EXPECT_EQ(line.rfind("brumo2: settings [gamepad] ", 0), 0u) << line;
  }
}

TEST(KeyBindings, EveryNameIsOneKeyAndTheDocumentsListThemAll) {
  std::set<std::string> names;
  std::set<int> codes;
  for (const std::string &name : keyNames()) {
    int code = keyCodeOfName(name);
    EXPECT_GT(code, 0) << name;
    EXPECT_EQ(keyNameOf(code), name);
    names.insert(name);
    codes.insert(code);
  }
  EXPECT_EQ(names.size(), keyNames().size());
  EXPECT_EQ(codes.size(), keyNames().size());
  for (int code : {KEY_F10, KEY_F11, KEY_LSHIFT, KEY_ALT, KEY_8_PAD, KEY_ENTER_PAD, KEY_DEL_PAD})
    EXPECT_EQ(keyNameOf(code), "") << code;
  // The README and the manual page list the names, in a paragraph of their own that
  // begins "Key names:" (up to a blank line, or the manual's next request).
  for (const char *doc : {"/README.md", "/dist/brumo2.6"}) {
    std::string text = readFile(std::string(BRUMO_SOURCE_DIR) + doc);
    size_t at = text.find("Key names:");
    ASSERT_NE(at, std::string::npos) << doc;
    size_t end = std::min(text.find("\n\n", at), text.find("\n.", at));
    std::string list = text.substr(at + 10, end == std::string::npos ? std::string::npos : end - at - 10);
    std::set<std::string> listed;
    std::string word;
    for (char c : list + " ") {
      if (isalnum((unsigned char)c) || c == '_') {
        word += c;
      } else if (!word.empty()) {
        listed.insert(word);
        word.clear();
      }
    }
    EXPECT_EQ(listed, names) << doc;
  }
}
// W A S D beside the arrows, Q to leave, P to pause: what each screen sees of them.
TEST(KeyRoles, AKeyActsAsTheKeyItStandsForWhereThePlayersKeysAct) {
  std::vector<std::string> complaints;
  Entries entries;
  entries.set(ROLE_UP, "UP, W").set(ROLE_LEFT, "A").set(ROLE_DOWN, "S").set(ROLE_RIGHT, "D");
  entries.set(ROLE_BACK, "Q").set(ROLE_PAUSE, "P").set(ROLE_CONFIRM, "E");
  useKeys(keyBindingsOf(entries.e, complaints));
  ASSERT_TRUE(complaints.empty());
  const int ENTER = KEY_ENTER << 8 | '\r', ESC = KEY_ESC << 8 | 27;
  const struct {
    KeyContext context;
    int typed, seen;
  } cases[] = {
      {KEYS_OF_THE_PLAYER, KEY_W << 8 | 'w', KEY_UP << 8},
      {KEYS_OF_THE_PLAYER, KEY_UP << 8, KEY_UP << 8},
      {KEYS_OF_THE_PLAYER, KEY_E << 8 | 'e', ENTER},
      {KEYS_OF_THE_PLAYER, KEY_Q << 8 | 'q', ESC},
      // Named nowhere: itself; Esc still leaves.
      {KEYS_OF_THE_PLAYER, ESC, ESC},
      {KEYS_OF_THE_PLAYER, KEY_X << 8 | 'x', KEY_X << 8 | 'x'},
      // The pause key is Esc in play (and its pause screen) alone.
      {KEYS_OF_THE_PLAYER, KEY_P << 8 | 'p', KEY_P << 8 | 'p'},
      {KEYS_IN_PLAY, KEY_P << 8 | 'p', ESC},
      {KEYS_IN_PLAY, KEY_S << 8 | 's', KEY_DOWN << 8},
      // The editor and the text fields take keys as typed.
      {KEYS_AS_TYPED, KEY_S << 8 | 's', KEY_S << 8 | 's'},
      {KEYS_AS_TYPED, KEY_Q << 8 | 'Q', KEY_Q << 8 | 'Q'},
      {KEYS_TYPED_OR_PICKED, KEY_S << 8 | 's', KEY_S << 8 | 's'},
      {KEYS_TYPED_OR_PICKED, KEY_E << 8 | 'e', KEY_E << 8 | 'e'},
  };
  for (const auto &c : cases) {
    KeysFor here(c.context);
    EXPECT_EQ(keystrokeSeenAs(c.typed), c.seen) << "context " << c.context << ", key " << (c.typed >> 8);
  }
  // Play polls the keys held: a named key, or a role's own key named for no other.
  KeysFor play(KEYS_IN_PLAY);
  releaseKeys();
  key[KEY_A] = 1;
  EXPECT_TRUE(keyHeld(KEY_LEFT));
  EXPECT_FALSE(keyHeld(KEY_RIGHT));
  key[KEY_A] = 0;
  key[KEY_LEFT] = 1;
  EXPECT_TRUE(keyHeld(KEY_LEFT)) << "the arrow named nowhere is still left";
  key[KEY_LEFT] = 0;
  key[KEY_ESC] = 1;
  EXPECT_TRUE(keyHeld(KEY_ESC)) << "Esc named nowhere still pauses";
  key[KEY_ESC] = 0;
  key[KEY_P] = 1;
  EXPECT_TRUE(keyHeld(KEY_ESC)) << "the pause key pauses";
  releaseKeys();
  // A key named for another role no longer acts as itself.
  entries = Entries();
  entries.set(ROLE_UP, "DOWN").set(ROLE_DOWN, "UP");
  useKeys(keyBindingsOf(entries.e, complaints));
  key[KEY_DOWN] = 1;
  EXPECT_TRUE(keyHeld(KEY_UP));
  EXPECT_FALSE(keyHeld(KEY_DOWN));
  releaseKeys();
  useKeys(defaultKeys());
}

// What the keystroke filter is handed for each of the gamepad's presses.
std::vector<int> padKeystrokes;
int takePadKeystroke(int keystroke) {
  padKeystrokes.push_back(keystroke);
  return 0;
}

// The gamepad's presses reach the screens as keystrokes of the keys their roles act as
// where keys are read, and play finds them held. Each carries a character beyond one
// byte that marks it as the pad's, which the library hands the filter as '^'.
TEST(KeyRoles, TheGamepadsPressesAreTheKeysTheyStandFor) {
  const int ENTER = KEY_ENTER << 8 | '^', ESC = KEY_ESC << 8 | '^';
  const struct {
    KeyContext context;
    KeyRole role;
    std::vector<int> keystrokes;
  } cases[] = {
      {KEYS_OF_THE_PLAYER, ROLE_CONFIRM, {ENTER}},
      {KEYS_OF_THE_PLAYER, ROLE_BACK, {ESC}},
      {KEYS_OF_THE_PLAYER, ROLE_LEFT, {KEY_LEFT << 8 | '^'}},
      // Start is Esc in play and its pause screen alone.
      {KEYS_OF_THE_PLAYER, ROLE_PAUSE, {}},
      {KEYS_IN_PLAY, ROLE_PAUSE, {ESC}},
      {KEYS_IN_PLAY, ROLE_DOWN, {KEY_DOWN << 8 | '^'}},
      // The editor and its prompts do not hear the gamepad.
      {KEYS_AS_TYPED, ROLE_CONFIRM, {}},
      {KEYS_AS_TYPED, ROLE_UP, {}},
      // The fields with the letter picker hear every role, start as Enter.
      {KEYS_TYPED_OR_PICKED, ROLE_CONFIRM, {ENTER}},
      {KEYS_TYPED_OR_PICKED, ROLE_BACK, {ESC}},
      {KEYS_TYPED_OR_PICKED, ROLE_PAUSE, {ENTER}},
      {KEYS_TYPED_OR_PICKED, ROLE_UP, {KEY_UP << 8 | '^'}},
  };
  int (*before)(int) = keyboard_callback;
  keyboard_callback = takePadKeystroke;
  for (const auto &c : cases) {
    KeysFor here(c.context);
    padKeystrokes.clear();
    unsigned events = keyboardEvents();
    notePadRole(c.role, true);
    notePadRole(c.role, false);
    EXPECT_EQ(padKeystrokes, c.keystrokes) << "context " << c.context << ", role " << ROLE_NAME[c.role];
    EXPECT_EQ(keyboardEvents(), events + 2) << "a wait ends on each change";
  }
  keyboard_callback = before;
  // Play looks at the held keys: a role held is its key held, and a press let go
  // between two looks is seen once.
  KeysFor play(KEYS_IN_PLAY);
  releaseKeys();
  // The presses above went before a wait for a key, which spent them.
  EXPECT_TRUE(keyHeld(KEY_LEFT));
  newKeyWait();
  EXPECT_FALSE(keyHeld(KEY_LEFT));
  notePadRole(ROLE_RIGHT, true);
  EXPECT_TRUE(keyHeld(KEY_RIGHT));
  EXPECT_TRUE(keyHeld(KEY_RIGHT));
  EXPECT_FALSE(keyHeld(KEY_LEFT));
  notePadRole(ROLE_RIGHT, false);
  EXPECT_FALSE(keyHeld(KEY_RIGHT));
  notePadRole(ROLE_PAUSE, true);
  notePadRole(ROLE_PAUSE, false);
  EXPECT_TRUE(keyHeld(KEY_ESC)) << "start tapped between two passes pauses";
  EXPECT_FALSE(keyHeld(KEY_ESC));
  // Read, a press is its key with that key's character, and names its role; the whole
  // character tells the role too. A key's keystroke names none.
  KeysFor menus(KEYS_OF_THE_PLAYER);
  scriptKeys(Keys{});  // the keys come from the keystroke buffer alone
  clear_keybuf();
  notePadRole(ROLE_CONFIRM, true);
  notePadRole(ROLE_CONFIRM, false);
  Keystroke k = readKey();
  EXPECT_EQ(k.code, KEY_ENTER);
  EXPECT_EQ(k.character, '\r');
  EXPECT_EQ(k.padRole, ROLE_CONFIRM);
  EXPECT_TRUE(lastKeyFromPad());
  notePadRole(ROLE_LEFT, true);
  notePadRole(ROLE_LEFT, false);
  int character = 0;
  EXPECT_EQ(readTypedKey(character), KEY_LEFT);
  EXPECT_EQ(padRoleOf(character), ROLE_LEFT);
  simulate_ukeypress('\r', KEY_ENTER);
  k = readKey();
  EXPECT_EQ(k.padRole, -1);
  EXPECT_FALSE(lastKeyFromPad());
}

TEST(KeyRoles, TheLibraryPairsTheJoysticksAxesIntoSticks) {
  const struct {
    int axis, axes, stick, which;
  } cases[] = {
      {0, 2, 0, 0}, {1, 2, 0, 1},                  // a plain pad: one stick
      {0, 8, 0, 0}, {1, 8, 0, 1}, {6, 8, 3, 0}, {7, 8, 3, 1},  // a left stick, triggers, a hat
      {2, 3, 1, 0},                                // the last axis alone is a throttle
      {4, 5, 2, 0}, {5, 6, 2, 1},
  };
  for (const auto &c : cases) {
    int stick = -1, which = -1;
    EXPECT_TRUE(stickOfAxis(c.axis, c.axes, stick, which)) << c.axis << " of " << c.axes;
    EXPECT_EQ(stick, c.stick) << c.axis << " of " << c.axes;
    EXPECT_EQ(which, c.which) << c.axis << " of " << c.axes;
  }
  int stick, which;
  EXPECT_FALSE(stickOfAxis(2, 2, stick, which));
  EXPECT_FALSE(stickOfAxis(12, 12, stick, which)) << "past the library's five sticks";
}
TEST(KeyBindings, TheSettingsFileGivesTheKeysTheButtonsAndTheDevice) {
  const std::string file = scratchDir() + "/settings.cfg";
  const struct {
    const char *text;
    std::vector<int> up, confirmButtons;
    const char *device;
    int complaints;
  } cases[] = {
      {nullptr, {KEY_UP}, {0}, "/dev/input/js0", 0},
      {"", {KEY_UP}, {0}, "/dev/input/js0", 0},
      {"[display]\nfullscreen = no\n", {KEY_UP}, {0}, "/dev/input/js0", 0},
      {"[keys]\nup = UP, W\n[gamepad]\nconfirm = 2\ndevice = /dev/input/js1\n", {KEY_UP, KEY_W}, {2}, "/dev/input/js1",
       0},
      {"[KEYS]\nUp = w\n", {KEY_W}, {0}, "/dev/input/js0", 0},
      {"[keys]\nup = WW\ndown = UP\n[gamepad]\nconfirm = nine\n", {}, {0}, "/dev/input/js0", 3},
      {"[keys\nup = W\n", {KEY_UP}, {0}, "/dev/input/js0", 0},
  };
  for (const auto &c : cases) {
    unlink(file.c_str());
    if (c.text) {
      FILE *f = fopen(file.c_str(), "w");
      ASSERT_NE(f, nullptr);
      fputs(c.text, f);
      fclose(f);
    }
    InputSettings got = loadInputSettings(file);
    std::string what = c.text ? c.text : "(no file)";
    EXPECT_EQ(got.keys.of[ROLE_UP], c.up) << what;
    EXPECT_EQ(got.padButtons.of[ROLE_CONFIRM], c.confirmButtons) << what;
    EXPECT_EQ(got.device, c.device) << what;
    EXPECT_EQ((int)got.complaints.size(), c.complaints) << what;
  }
}
}  // namespace
