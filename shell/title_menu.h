// The title menu, the hub of the program: start the course, see past results, edit
// or play your own levels, or quit; and P (or H, the gamepad's hint button) for the
// practice of any level, which the menu names under its entries.
#pragma once

// The marked entry, 0 to 4 in the order of the entries; kept between visits so the
// entry used last is still marked when the menu comes back.
extern int menuSelection;
// Set at start-up; "Quit", Esc in the menu or a request to quit the game clear it.
extern bool running;
// The program's exit status: 0, or 1 once a quit request left a level being edited
// unsaved and no rescue file could keep it.
extern int exitStatus;

// The menu's entries, in their order.
enum {
  MENU_START_GAME,
  MENU_PAST_RESULTS,
  MENU_EDIT_LEVELS,
  MENU_PLAY_OWN_LEVEL,
  MENU_QUIT
};

// Draws the whole menu screen by day or by night, with the marks and the entries of
// menuSelection; returns the accent colour. Sets the game palette.
int drawTitleMenu(int day);

// One visit of the menu: draws it afresh, lets the player choose and carries out the
// choice. A game is handed to the course sequence in courseState (courseMode, and
// levelFile for an own level); the results and the editor run and return; "Quit" and
// Esc clear `running`. courseMode is MODE_NONE when no game was chosen.
void titleMenu();
