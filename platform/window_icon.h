// The game's icon for its window, the hero as the menu entry shows him, drawn by the
// build (data/make_icon.cpp writes the source of these).
#pragma once

// The window manager's icon property as it holds it: for each size from 16 to 256
// pixels its width, its height, then its rows, each pixel 0xAARRGGBB.
extern const unsigned int WINDOW_ICON[];
extern const int WINDOW_ICON_LENGTH;
// The icon at 64 pixels as an XPM picture, for the older icon hint.
extern const char *const WINDOW_ICON_XPM[];
