// Screen positions that several screens share. The screen is 640 x 480; the game font
// draws characters 8 pixels wide and 16 high.
#pragma once

// The board fills x 0 to 479; the status panel stands right of the divider at x 480.
const int BOARD_CENTRE_X = 240;
const int DIVIDER_X = 480;
const int PANEL_X = 504;        // the panel's values
const int PANEL_LEFT_X = 488;   // the panel's wider lines
// The panel's counters: the level clock, the keys and the moves.
const int PANEL_CLOCK_Y = 64;
const int PANEL_KEYS_Y = 96;
const int PANEL_MOVES_Y = 144;

// The day or night picture, stretched to this size on the menus and closing screens.
const int PICTURE_X = 197;
const int PICTURE_Y = 64;
const int PICTURE_W = 246;
const int PICTURE_H = 232;

// The gamepad's letter picker under a text field: below the day or night picture,
// where no screen that opens a field has text.
const int PICKER_Y = PICTURE_Y + PICTURE_H + 8;

// Full screens carry side strips at these columns.
const int SIDE_STRIP_LEFT_X = 57;
const int SIDE_STRIP_RIGHT_X = 580;

// The open-file prompt of the title menu, where a failure is reported too.
const int OPEN_PROMPT_FIELD_X = 316;
const int OPEN_PROMPT_Y = 224;
