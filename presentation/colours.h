// Palette entries with a fixed role, shared by the game and the artwork that is drawn
// for it.
#pragma once

const int COLOUR_TEXT = 0;          // plain text, lines and marks
const int COLOUR_STRIP_DARK = 1;    // side strips; the intro fades them in with its caption
const int COLOUR_STRIP_LIGHT = 5;   // side strips, lighter
const int COLOUR_BACKGROUND = 11;   // every screen, and opaque text
const int COLOUR_HIGHLIGHT = 18;    // highlighted text; full strength on a washed-out screen
const int COLOUR_DAY = 23;          // accent by day
const int COLOUR_NIGHT = 215;       // accent by night
const int COLOUR_CURSOR = 254;      // the text cursor, set to the accent at run time
