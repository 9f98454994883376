// The player's settings, kept between runs in a file of the graphics library's own
// configuration format (read with its configuration functions), in the player's
// configuration folder:
//   [display]
//   fullscreen = yes      (or no: a window)
//   scale = 0             (the window's scale, 1 to 8; 0 for the largest that fits)
//   colour_assist = no    (or yes: the switches and pipes marked by shape as well)
//   whole_scale = no      (or yes: fullscreen at a whole scale alone, never scaled sharp)
//   [play]
//   ghost = no            (or yes: the best run's hero drawn faint beside the player's)
#pragma once
#include <string>
#include <vector>

#include "platform/key_bindings.h"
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

// The [keys] and [gamepad] sections (platform/key_bindings.h): the keys and buttons
// they give, the gamepad's device, and one line for each entry left out. A missing or
// unreadable file gives the defaults.
struct InputSettings {
  Bindings keys = defaultKeys();
  Bindings padButtons = defaultPadButtons();
  std::string device = "/dev/input/js0";
  std::vector<std::string> complaints;
};
InputSettings loadInputSettings(const std::string &fileName);

// The names of the [display] and [play] values, from the one table that the reader
// and the writer walk.
std::vector<std::string> displaySettingNames();

// Writes `settings` into `fileName`, making its folder when it is missing; the file's
// other lines (the other sections, comments) stay as they are. The file is replaced
// only once the new one is whole (replaceFile()); nothing else is touched. Anything but
// a regular file in its place is left alone (a failure). Returns nonzero on success.
int saveSettings(const std::string &fileName, const DisplayChoice &settings);

// The text saveSettings() writes: `old` with the values of [display] and [play] set to
// `settings`, each line of a value the game writes put in place, the missing ones added
// at the end of the section (a [display] section made first when there is none, a
// [play] section last). The colour assist's and the ghost's lines are added only while
// they are on.
std::string settingsText(const std::string &old, const DisplayChoice &settings);
