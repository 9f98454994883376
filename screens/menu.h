// What a key does in one of the game's menus: Up and Down move the mark with
// wrap-around, Space and Enter choose, Esc leaves. Each menu draws itself.
#pragma once

enum MenuKey {
  MENU_MOVED,    // the mark moved (or stayed, for a menu of one entry)
  MENU_CHOSEN,   // Space or Enter on the marked entry
  MENU_ESCAPED,  // Esc, or a request to quit the game
  MENU_OTHER     // any other key: nothing happens
};

// Acts on the scancode `code` for a menu of `entries` entries with `selection` marked.
MenuKey menuKey(int code, int &selection, int entries);
