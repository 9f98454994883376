#include "shell/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/settings.h"

const char USAGE[] =
    "Usage: brumo2 [--fullscreen | --window] [--scale N] | --help | --version\n"
    "  --fullscreen  fill the screen, the picture as large as fits (the default)\n"
    "  --window      show the game in a window\n"
    "  --scale N     show each pixel of the game as N x N pixels (1 to 8) in a window\n"
    "  --help        print this and end\n"
    "  --version     print the version and end\n"
    "F11 or Alt+Enter switches between fullscreen and a window while the game runs.\n";

// A scale asked for: 1 to MAX_SCALE (the settings file's 0, the largest that fits, is
// what giving none means).
static bool scaleOf(const char *text, int &scale) {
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
      options.fullscreen = arg[2] == 'f';
    } else if (strcmp(arg, "--scale") == 0) {
      if (!scaleOf(i + 1 < argc ? argv[++i] : nullptr, options.scale)) options.result = OPTIONS_BAD;
    } else if (strncmp(arg, "--scale=", 8) == 0) {
      if (!scaleOf(arg + 8, options.scale)) options.result = OPTIONS_BAD;
    } else if (strcmp(arg, "--help") == 0) {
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
  if (options.scale) {
    choice.scale = options.scale;
    choice.fullscreen = false;
  }
  if (options.fullscreenGiven) choice.fullscreen = options.fullscreen;
  return choice;
}

static std::string settingsFile;
static DisplayChoice keptSettings;

// The player switched with F11 or Alt+Enter: that is kept; a scale asked for on the
// command line is for one run only.
static void keepDisplaySwitch(const DisplayChoice &now) {
  keptSettings.fullscreen = now.fullscreen;
  if (!saveSettings(settingsFile, keptSettings)) fprintf(stderr, "brumo2: could not write %s\n", settingsFile.c_str());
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

DisplayChoice displayForThisRun() {
  settingsFile = settingsFileName();
  keptSettings = loadSettings(settingsFile);
  setDisplaySwitchHook(keepDisplaySwitch);
  return displayChoiceOf(commandLine, keptSettings);
}
