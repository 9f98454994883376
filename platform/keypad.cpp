#include "platform/keypad.h"

#include <cstdio>

#include "platform/allegro.h"
#include <xalleg.h>
#include <allegro/platform/aintunix.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

// The library's X driver reads its table of key codes again with this (exported, not
// declared in its headers).
extern "C" void _xwin_get_keyboard_mapping(void);

static const struct {
  KeySym keypad;
  int grey;
} TWINS[] = {{XK_KP_Up, KEY_UP},     {XK_KP_Down, KEY_DOWN}, {XK_KP_Left, KEY_LEFT},
             {XK_KP_Right, KEY_RIGHT}, {XK_KP_Home, KEY_HOME}, {XK_KP_End, KEY_END},
             {XK_KP_Delete, KEY_DEL}, {XK_KP_Enter, KEY_ENTER}};
const int TWIN_COUNT = sizeof TWINS / sizeof TWINS[0];
// The X key code of each keypad key; 0 where the keyboard has none.
static int keycodeOf[TWIN_COUNT];

// The library's X keyboard asks its configuration's [xkeymap] section for a key code
// of its own for each X key ("keycode<N>"), each time it reads the keyboard's layout.
static int xkeymapEntry(const char *name, int def) {
  int keycode;
  if (sscanf(name, "keycode%d", &keycode) == 1)
    for (int i = 0; i < TWIN_COUNT; i++)
      if (keycodeOf[i] == keycode && keycode > 0) return TWINS[i].grey;
  return def;
}

void keypadAsGreyKeys() {
  if (!_xwin.display) return;
  XLOCK();
  for (int i = 0; i < TWIN_COUNT; i++) keycodeOf[i] = XKeysymToKeycode(_xwin.display, TWINS[i].keypad);
  XUNLOCK();
  hook_config_section("xkeymap", xkeymapEntry, nullptr, nullptr);
  _xwin_get_keyboard_mapping();
}

void repeatsWithoutReleases() {
  if (!_xwin.display) return;
  XLOCK();
  Bool supported;
  XkbSetDetectableAutoRepeat(_xwin.display, True, &supported);
  XUNLOCK();
}
