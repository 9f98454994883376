// The command line: how the display opens for this run.
#pragma once

#include <string>

#include "platform/video.h"

enum OptionsResult { OPTIONS_RUN, OPTIONS_HELP, OPTIONS_VERSION, OPTIONS_BAD };

struct Options {
  // What the command line asked for; the settings file gives the rest.
  bool fullscreenGiven = false, fullscreen = true;
  int scale = 0;  // 0: none asked for
  std::string watch;  // a run file to play on the screen instead of the game; empty for none
  OptionsResult result = OPTIONS_RUN;
};

// Reads the arguments after the program's name: --fullscreen, --window, --scale N
// (1 to 8; also --scale=N), --watch FILE (also --watch=FILE), --help, --version. An
// unknown option or a bad value gives OPTIONS_BAD.
Options parseOptions(int argc, const char *const *argv);

// The display for this run: the settings, with what the command line asked for put
// over them. A scale asked for means a window, unless --fullscreen is given too.
DisplayChoice displayChoiceOf(const Options &options, const DisplayChoice &settings);

// What --help prints, and what a bad command line prints on standard error.
extern const char USAGE[];

// Start-up's reading of the command line, before anything else. Prints the help, the
// version, or (for a bad command line) the usage on standard error, and returns the
// exit status then; -1 when the game is to run.
int readCommandLine(int argc, const char *const *argv);

// The run file the command line asks to watch; empty when the game is to be played.
std::string runToWatch();

// The display for this run: the settings file (read with the graphics library, once it
// has started) with the command line put over it. From then on a switch between
// fullscreen and a window is kept in the settings file.
DisplayChoice displayForThisRun();

// The keys of the player's choosing and the gamepad, from the settings file: put to
// work, each entry left out told in a line on standard error, and the gamepad opened
// when there is one. Call once the keyboard is installed.
void useKeysAndGamepad();
