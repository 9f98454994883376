/*
 * Turns a scancode into a menu action and moves the caller's selection.
 */
#include "screens/menu.h"

#include "platform/allegro.h"
#include "platform/waits.h"

MenuKey menuKey(int code, int &selection, int entries) {
  switch (code) {
    case KEY_SPACE:
    case KEY_ENTER: return MENU_CHOSEN;
    case KEY_ESC: return MENU_ESCAPED;
    case KEY_UP:
      selection = selection == 0 ? entries - 1 : selection - 1;
      return MENU_MOVED;
    case KEY_DOWN:
      selection = selection == entries - 1 ? 0 : selection + 1;
      return MENU_MOVED;
  }
  // A quit request counts only for a key the switch did not take.
  if (quitRequested()) return MENU_ESCAPED;
  return MENU_OTHER;
}
