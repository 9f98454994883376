// The player's settings, kept between runs in a file of the graphics library's own
// configuration format (read with its configuration functions), in the player's
// configuration folder:
//   [display]
//   fullscreen = yes      (or no: a window)
//   scale = 0             (the window's scale, 1 to 8; 0 for the largest that fits)
#pragma once
#include <string>

#include "platform/video.h"

// $XDG_CONFIG_HOME/brumo2/settings.cfg, or ~/.config/brumo2/settings.cfg when that is
// not set (or not an absolute path); empty when neither can be known.
std::string settingsFileName();

// A scale as the settings file and the command line write it: one digit, 0 (the
// largest that fits) to MAX_SCALE; -1 for anything else.
int scaleOfText(const char *text);

// The settings in `fileName`. A missing, empty, unreadable or damaged file, or a value
// out of range, gives the default of that value; so does anything but a regular file
// (which is never waited for) and a file over 64 KiB.
DisplayChoice loadSettings(const std::string &fileName);

// Writes `settings` as the whole of `fileName`, making its folder when it is missing.
// The file is replaced only once the new one is whole (replaceFile()); nothing else is
// touched. Anything but a regular file in its place is left alone (a failure).
// Returns nonzero on success.
int saveSettings(const std::string &fileName, const DisplayChoice &settings);
