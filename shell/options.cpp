/*
 * Turns the command line and the settings file into the choices for this run, and writes back what
 * the player switches while it lasts. readCommandLine() fills commandLine, which runToWatch() and
 * displayForThisRun() read later. displayForThisRun() sets settingsFile and keptSettings, so it
 * has to run before useKeysAndGamepad(), which reads the same file. The three hooks each change
 * one field of keptSettings and save the whole of it.
 */
#include "shell/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/colour_assist.h"
#include "platform/ghost_switch.h"
#include "platform/gamepad.h"
#include "platform/key_roles.h"
#include "platform/settings.h"

const char USAGE[] =
    "Usage: brumo2 [--fullscreen | --window] [--scale N] [--watch FILE] | --help | --version\n"
    "  --fullscreen  fill the screen, the picture as large as fits (the default)\n"
    "  --window      show the game in a window\n"
    "  --scale N     show each pixel of the game as N x N pixels (1 to 8) in a window\n"
    "  --watch FILE  play the kept run FILE (a .run file) on the screen, then end\n"
    "  --help        print this and end\n"
    "  --version     print the version and end\n"
    "F11 or Alt+Enter switches between fullscreen and a window while the game runs;\n"
    "F10 switches the colour assist (the switches and pipes marked by shape as well).\n";

// A scale asked for: 1 to MAX_SCALE (the settings file's 0, the largest that fits, is
// what giving none means).
static bool scaleOf(const char *text, int &scale) {
  // The text is null when --scale ends the command line. The caller's scale is written only on
  // success.
  int asked = scaleOfText(text);
  if (asked < 1) return false;
  scale = asked;
  return true;
}

Options parseOptions(int argc, const char *const *argv) {
  Options options;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (strcmp(arg, "--fullscreen") == 0 || strcmp(arg, "--window") == 0) {
      options.fullscreenGiven = true;
      // The third character tells the two options apart, f or w; when both are given, the last one
      // wins.
      options.fullscreen = arg[2] == 'f';
    } else if (strcmp(arg, "--scale") == 0) {
      if (!scaleOf(i + 1 < argc ? argv[++i] : nullptr, options.scale)) options.result = OPTIONS_BAD;
    } else if (strncmp(arg, "--scale=", 8) == 0) {
      if (!scaleOf(arg + 8, options.scale)) options.result = OPTIONS_BAD;
    } else if (strcmp(arg, "--watch") == 0) {
      // An empty name is refused because an empty watch means that the game is to be played.
      if (i + 1 < argc && argv[i + 1][0]) {
        options.watch = argv[++i];
      } else {
        options.result = OPTIONS_BAD;
      }
    } else if (strncmp(arg, "--watch=", 8) == 0) {
      options.watch = arg + 8;
      if (options.watch.empty()) options.result = OPTIONS_BAD;
    } else if (strcmp(arg, "--help") == 0) {
      // The first of --help and --version wins, but reading goes on, so a bad option after it
      // still counts: --help --bogus ends as OPTIONS_BAD.
      if (options.result == OPTIONS_RUN) options.result = OPTIONS_HELP;
    } else if (strcmp(arg, "--version") == 0) {
      if (options.result == OPTIONS_RUN) options.result = OPTIONS_VERSION;
    } else {
      options.result = OPTIONS_BAD;
    }
    if (options.result == OPTIONS_BAD) break;
  }
  return options;
}

DisplayChoice displayChoiceOf(const Options &options, const DisplayChoice &settings) {
  DisplayChoice choice = settings;
  // The scale is applied before the fullscreen choice, so that an explicit --fullscreen can undo
  // the window it implies: --scale 3 alone gives a window, --scale 3 --fullscreen gives fullscreen
  // with scale 3 still set.
  if (options.scale) {
    choice.scale = options.scale;
    choice.fullscreen = false;
  }
  if (options.fullscreenGiven) choice.fullscreen = options.fullscreen;
  return choice;
}

static std::string settingsFile;
// The settings as the file has them, without the command line's changes. Saving the merged choice
// instead would make a one-run option permanent.
static DisplayChoice keptSettings;

static void keepSettings() {
  if (!saveSettings(settingsFile, keptSettings)) fprintf(stderr, "brumo2: could not write %s\n", settingsFile.c_str());
}

// The player switched with F11 or Alt+Enter: that is kept; a scale asked for on the
// command line is for one run only.
static void keepDisplaySwitch(const DisplayChoice &now) {
  keptSettings.fullscreen = now.fullscreen;
  keepSettings();
}

// F10 switched the colour assist, F9 the ghost: kept too.
static void keepColourAssist(bool on) {
  keptSettings.colourAssist = on;
  keepSettings();
}

static void keepGhost(bool on) {
  keptSettings.ghost = on;
  keepSettings();
}

static Options commandLine;

int readCommandLine(int argc, const char *const *argv) {
  commandLine = parseOptions(argc, argv);
  switch (commandLine.result) {
    case OPTIONS_BAD: fputs(USAGE, stderr); return 2;
    case OPTIONS_HELP: fputs(USAGE, stdout); return 0;
    case OPTIONS_VERSION: printf("brumo2 %s\n", BRUMO_VERSION); return 0;
    case OPTIONS_RUN: break;
  }
  return -1;
}

std::string runToWatch() { return commandLine.watch; }

DisplayChoice displayForThisRun() {
  settingsFile = settingsFileName();
  // Loaded before the hooks are set: a hook saves all of keptSettings, and would otherwise write
  // defaults over the player's file.
  keptSettings = loadSettings(settingsFile);
  setDisplaySwitchHook(keepDisplaySwitch);
  setColourAssist(keptSettings.colourAssist);
  setColourAssistHook(keepColourAssist);
  setGhost(keptSettings.ghost);
  setGhostHook(keepGhost);
  return displayChoiceOf(commandLine, keptSettings);
}

void useKeysAndGamepad() {
  InputSettings input = loadInputSettings(settingsFile);
  for (const std::string &line : input.complaints) fprintf(stderr, "%s\n", line.c_str());
  useKeys(input.keys);
  openGamepad(input.device, input.padButtons);
}
