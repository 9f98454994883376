// The keys of the player's choosing and the gamepad's buttons: the [keys] and
// [gamepad] sections of the settings file, read into what each key or button stands
// for. Plain functions on the entries' texts; platform/key_roles.h puts them to work.
//   [keys]
//   up = UP, W            (each role one key or more, by the names of keyNames())
//   left = LEFT, A
//   confirm = ENTER       (Enter's role)    back = ESC   (Esc's role)    pause = ESC
//   [gamepad]
//   confirm = 0           (button numbers as the device counts them, from 0)
//   back = 1              pause = START   (the button the device calls its start)
//   device = /dev/input/js0
#pragma once
#include <string>
#include <vector>

// What a key or a button can stand for, in the order the settings file lists them.
enum KeyRole {
  ROLE_UP, ROLE_DOWN, ROLE_LEFT, ROLE_RIGHT, ROLE_CONFIRM, ROLE_BACK, ROLE_PAUSE,
  ROLE_UNDO, ROLE_REDO, ROLE_HINT,  // practice's keys
  ROLE_COUNT
};

// The roles' names in the settings file: "up", "down", "left", "right", "confirm",
// "back", "pause", "undo", "redo", "hint".
extern const char *const ROLE_NAME[ROLE_COUNT];

// The game's own key that each role acts as: the arrows, Enter, and Esc for both back
// and pause (pause only in play and its pause screen, back everywhere); U, R and H for
// practice's undo, redo and hint (H opens practice from the title menu too).
extern const int ROLE_KEY[ROLE_COUNT];

// The key code of a name as the settings file gives it (the names of keyNames(), in
// any case); 0 for a name that is no key the player may choose. F10, F11, the
// modifiers and the keypad keys that act as their grey twins cannot be chosen.
int keyCodeOfName(const std::string &name);
// The name of a key code that may be chosen; "" for any other.
std::string keyNameOf(int code);
// Every name that may be chosen, in the table's order.
std::vector<std::string> keyNames();

// The keys, or the gamepad's buttons, that stand for each role.
struct Bindings {
  std::vector<int> of[ROLE_COUNT];
};

// The gamepad's start button, whichever number the device gives it.
const int START_BUTTON = -1;
// The most buttons a gamepad has for the graphics library.
const int PAD_BUTTONS = 32;

// The keys as the game has always had them: the arrows, Enter, Esc for back and pause;
// and practice's U, R and H.
Bindings defaultKeys();
// The gamepad's first button as Enter, its second as Esc, its start button as Esc in
// play; its fifth and sixth (the shoulder buttons of most pads) as undo and redo, its
// third as the hint; its directional pad and left stick are the arrows, not buttons.
Bindings defaultPadButtons();

// The [keys] (or [gamepad]) section: entries[role] is the text of the role's entry
// ("LEFT, A"), null where there is none. A role without an entry, or whose entry
// names nothing usable, keeps its default. A name that is no key (no button), and a
// key that would stand for two roles, are left out, each with one line in
// `complaints`; the rest holds. A default of undo, redo or hint that another role's
// entry names is left out without a word. Back and pause may share a key: both act as Esc. A
// key named in an entry wins over the same key as another role's default.
Bindings keyBindingsOf(const char *const entries[ROLE_COUNT], std::vector<std::string> &complaints);
Bindings padBindingsOf(const char *const entries[ROLE_COUNT], std::vector<std::string> &complaints);
