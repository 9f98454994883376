// The display's settings: the command line, the settings file, and the picture's scale
// and place on displays of every size.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/video.h"
#include "shell/options.h"
#include "support.h"

namespace {

using namespace std::string_literals;

void writeFile(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

TEST(DisplaySettings, WrittenSettingsReadBackAndTheFolderIsMade) {
  std::string file = scratchDir() + "/config/brumo2/settings.cfg";
  const DisplayChoice cases[] = {{false, 3}, {true, 0, true}, {false, 0}, {true, 8, true}};
  for (const DisplayChoice &c : cases) {
    ASSERT_TRUE(saveSettings(file, c)) << readFile(file);
    DisplayChoice back = loadSettings(file);
    EXPECT_EQ(back.fullscreen, c.fullscreen) << readFile(file);
    EXPECT_EQ(back.scale, c.scale) << readFile(file);
    EXPECT_EQ(back.colourAssist, c.colourAssist) << readFile(file);
  }
  EXPECT_NE(readFile(file).find("[display]"), std::string::npos) << readFile(file);
}
TEST(DisplaySettings, MissingDamagedOrOutOfRangeValuesGiveTheDefaults) {
  std::string file = scratchDir() + "/settings.cfg";
  const struct {
    bool exists;
    std::string text;
    bool fullscreen;
    int scale;
  } cases[] = {
      {false, "", true, 0},
      {true, "", true, 0},
      {true, "[display]\nfullscreen = no\nscale = 3\n", false, 3},
      {true, "[display]\nfullscreen = yes\nscale = 8\n", true, 8},
      {true, "[display]\nfullscreen = no\nscale = 9\n", false, 0},
      {true, "[display]\nfullscreen = no\nscale = -1\n", false, 0},
      {true, "[display]\nfullscreen = no\nscale = 2x\n", false, 0},
      {true, "[display]\nfullscreen = No\nscale = 12\n", true, 0},
      {true, "[display]\nfullscreen = 0\n", true, 0},
      {true, "[other]\nfullscreen = no\nscale = 2\n", true, 0},
      {true, "\x00\xff[display]\x01\nfullscreen\n= no\n\n\n="s, true, 0},
      {true, "[display\nfullscreen = no\nscale = 2\n", true, 0},
  };
  for (const auto &c : cases) {
    unlink(file.c_str());
    if (c.exists) writeFile(file, c.text);
    DisplayChoice got = loadSettings(file);
    EXPECT_EQ(got.fullscreen, c.fullscreen) << (c.exists ? c.text : "(no file)");
    EXPECT_EQ(got.scale, c.scale) << (c.exists ? c.text : "(no file)");
    EXPECT_FALSE(got.colourAssist) << (c.exists ? c.text : "(no file)");
  }
  // The colour assist is on for a yes alone.
  const struct {
    const char *value;
    bool on;
  } assist[] = {{"yes", true}, {"no", false}, {"Yes", false}, {"1", false}, {"yes please", false}, {"", false}};
  for (const auto &a : assist) {
    writeFile(file, std::string("[display]\ncolour_assist = ") + a.value + "\n");
    EXPECT_EQ(loadSettings(file).colourAssist, a.on) << a.value;
  }
  // Not a file at all: a folder, and a file too large to be settings.
  mkdir((file + ".d").c_str(), 0700);
  EXPECT_TRUE(loadSettings(file + ".d").fullscreen);
  writeFile(file, "[display]\nfullscreen = no\n" + std::string(100000, '#'));
  EXPECT_TRUE(loadSettings(file).fullscreen);
}

TEST(DisplaySettings, WritingKeepsEveryLineTheGameDoesNotWrite) {
  const DisplayChoice window3 = {false, 3, true};
  const char *written = "fullscreen = no\nscale = 3\ncolour_assist = yes\n";
  const struct {
    std::string old, expected;
  } cases[] = {
      {"", "[display]\n"s + written},
      {"[display]\nfullscreen = yes\nscale = 0\n", "[display]\nfullscreen = no\nscale = 3\ncolour_assist = yes\n"},
      // Other sections, comments and blank lines stay; a missing value goes at the end of
      // its section, before the blank lines that close it.
      {"# mine\n[keys]\nleft = LEFT, A\n\n[display]\nscale = 1\n\n[gamepad]\nconfirm = 0\n",
       "# mine\n[keys]\nleft = LEFT, A\n\n[display]\nscale = 3\nfullscreen = no\ncolour_assist = yes\n\n"
       "[gamepad]\nconfirm = 0\n"},
      // No [display] yet: it comes first.
      {"[keys]\nup = W\n", "[display]\n"s + written + "\n[keys]\nup = W\n"},
      // The library reads section and names in any case; a value given twice is written
      // twice, so that neither line says otherwise.
      {"[Display]\nFullScreen=yes\nfullscreen = yes\n", "[Display]\nfullscreen = no\nfullscreen = no\nscale = 3\n"
                                                        "colour_assist = yes\n"},
      // A file without its last line break gets one.
      {"[keys]\nup = W", "[display]\n"s + written + "\n[keys]\nup = W\n"},
  };
  for (const auto &c : cases) EXPECT_EQ(settingsText(c.old, window3), c.expected) << c.old;
  // And through the file: what is written reads back, the rest as it was.
  std::string file = scratchDir() + "/settings.cfg";
  writeFile(file, cases[2].old);
  ASSERT_TRUE(saveSettings(file, window3));
  EXPECT_EQ(readFile(file), cases[2].expected);
  DisplayChoice back = loadSettings(file);
  EXPECT_FALSE(back.fullscreen);
  EXPECT_EQ(back.scale, 3);
  EXPECT_TRUE(back.colourAssist);
}

TEST(DisplaySettings, AFailedWriteLeavesTheOldFileAndNothingBesideIt) {
  std::string dir = scratchDir();
  std::string file = dir + "/settings.cfg";
  ASSERT_TRUE(saveSettings(file, {false, 2}));
  writeFile(dir + "/other.txt", "the player's own");
  std::string before = readFile(file);
  {
    FileSizeLimit full(10);
    EXPECT_FALSE(saveSettings(file, {true, 0}));
  }
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(readFile(dir + "/other.txt"), "the player's own");
  FILE *ls = popen(("ls -A " + dir).c_str(), "r");
  char line[256];
  int count = 0;
  while (fgets(line, sizeof line, ls)) count++;
  pclose(ls);
  EXPECT_EQ(count, 2) << "a draft was left beside the settings file";
  // A folder that cannot be made: nothing written, nothing stops.
  writeFile(dir + "/blocked", "a file where the folder should be");
  EXPECT_FALSE(saveSettings(dir + "/blocked/brumo2/settings.cfg", {true, 0}));
  EXPECT_FALSE(saveSettings("", {true, 0}));
}

TEST(DisplaySettings, TheFileLivesInTheConfigurationFolder) {
  const struct {
    const char *config, *home, *expected;
  } cases[] = {
      {"/cfg", "/home/p", "/cfg/brumo2/settings.cfg"},
      {nullptr, "/home/p", "/home/p/.config/brumo2/settings.cfg"},
      {"relative", "/home/p", "/home/p/.config/brumo2/settings.cfg"},
      {"", "/home/p", "/home/p/.config/brumo2/settings.cfg"},
      {nullptr, nullptr, ""},
  };
  const char *configBefore = getenv("XDG_CONFIG_HOME"), *homeBefore = getenv("HOME");
  std::string config = configBefore ? configBefore : "", home = homeBefore ? homeBefore : "";
  for (const auto &c : cases) {
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(settingsFileName(), c.expected);
  }
  configBefore ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  homeBefore ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(CommandLine, OptionsAndTheirMistakes) {
  const struct {
    std::vector<const char *> args;
    OptionsResult result;
    bool fullscreenGiven, fullscreen;
    int scale;
  } cases[] = {
      {{}, OPTIONS_RUN, false, true, 0},
      {{"--window"}, OPTIONS_RUN, true, false, 0},
      {{"--fullscreen"}, OPTIONS_RUN, true, true, 0},
      {{"--window", "--fullscreen"}, OPTIONS_RUN, true, true, 0},
      {{"--scale", "3"}, OPTIONS_RUN, false, true, 3},
      {{"--scale=8", "--window"}, OPTIONS_RUN, true, false, 8},
      {{"--scale", "1"}, OPTIONS_RUN, false, true, 1},
      {{"--help"}, OPTIONS_HELP, false, true, 0},
      {{"--version"}, OPTIONS_VERSION, false, true, 0},
      {{"--scale"}, OPTIONS_BAD, false, true, 0},
      {{"--scale", "0"}, OPTIONS_BAD, false, true, 0},
      {{"--scale", "9"}, OPTIONS_BAD, false, true, 0},
      {{"--scale", "12"}, OPTIONS_BAD, false, true, 0},
      {{"--scale", "-1"}, OPTIONS_BAD, false, true, 0},
      {{"--scale="}, OPTIONS_BAD, false, true, 0},
      {{"--help", "--bogus"}, OPTIONS_BAD, false, true, 0},
      {{"-h"}, OPTIONS_BAD, false, true, 0},
      {{"level.bru"}, OPTIONS_BAD, false, true, 0},
  };
  for (const auto &c : cases) {
    std::vector<const char *> argv = {"brumo2"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options o = parseOptions((int)argv.size(), argv.data());
    std::string line;
    for (const char *a : c.args) line += std::string(a) + " ";
    EXPECT_EQ(o.result, c.result) << line;
    if (c.result != OPTIONS_RUN) continue;
    EXPECT_EQ(o.fullscreenGiven, c.fullscreenGiven) << line;
    EXPECT_EQ(o.fullscreen, c.fullscreen) << line;
    EXPECT_EQ(o.scale, c.scale) << line;
  }
}

TEST(CommandLine, TheCommandLineWinsOverTheSettings) {
  Options none, window, scale2, scale2Full;
  window.fullscreenGiven = true, window.fullscreen = false;
  scale2.scale = 2;
  scale2Full.scale = 2, scale2Full.fullscreenGiven = true;
  const struct {
    Options options;
    DisplayChoice settings;
    bool fullscreen;
    int scale;
  } cases[] = {
      {none, {true, 0}, true, 0},    {none, {false, 3}, false, 3},   {window, {true, 4}, false, 4},
      {scale2, {true, 0}, false, 2}, {scale2, {false, 5}, false, 2}, {scale2Full, {false, 5}, true, 2},
  };
  for (const auto &c : cases) {
    DisplayChoice got = displayChoiceOf(c.options, c.settings);
    EXPECT_EQ(got.fullscreen, c.fullscreen);
    EXPECT_EQ(got.scale, c.scale);
  }
}

TEST(PictureScale, TheLargestWholeScaleThatFitsCentred) {
  const struct {
    int width, height, scale, x, y;
  } cases[] = {
      {640, 480, 1, 0, 0},      {639, 480, 1, 0, 0},      {800, 600, 1, 80, 60},    {1280, 960, 2, 0, 0},
      {1280, 1024, 2, 0, 32},   {1920, 1080, 2, 320, 60}, {1920, 1200, 2, 320, 120}, {2560, 1440, 3, 320, 0},
      {3840, 2160, 4, 640, 120}, {7680, 4320, 8, 1280, 240},   {320, 200, 1, -160, -140},
  };
  for (const auto &c : cases) {
    int s = fittingScale(c.width, c.height);
    EXPECT_EQ(s, c.scale) << c.width << " x " << c.height;
    PictureFrame f = pictureFrame(c.width, c.height, s);
    EXPECT_EQ(f.x, c.x) << c.width << " x " << c.height;
    EXPECT_EQ(f.y, c.y) << c.width << " x " << c.height;
  }
}
}  // namespace
