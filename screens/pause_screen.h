// The pause box that lies over the board while play stands still. It prints over the
// text background that play has set (colour 11), so the blanks of its lines paint the
// box.
#pragma once

// What the player chose in the pause screen.
enum {
  PAUSE_RESUME = 0,
  PAUSE_RESTART = 1,
  PAUSE_QUIT = 2
};

// The pause box at (156, 112): "Resume game", "Restart level", "Quit playing",
// chosen with Up, Down and Space or Enter; Esc resumes. Returns the choice and
// leaves the screen exactly as it found it.
short pauseScreen();
