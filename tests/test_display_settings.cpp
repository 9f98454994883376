// The display's settings: the command line, the settings file, and the picture's scale
// and place on displays of every size.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/settings.h"
#include "platform/sharp_scaling.h"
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
  // The lines of the library's configuration format, as files already kept hold them;
  // the colour assist's line once it has been on.
  const struct {
    DisplayChoice settings;
    const char *text;
  } cases[] = {
      {{false, 3}, "[display]\nfullscreen = no\nscale = 3\n"},
      {{true, 0}, "[display]\nfullscreen = yes\nscale = 0\n"},
      {{false, 0}, "[display]\nfullscreen = no\nscale = 0\n"},
      {{true, 8}, "[display]\nfullscreen = yes\nscale = 8\n"},
      {{true, 0, true}, "[display]\nfullscreen = yes\nscale = 0\ncolour_assist = yes\n"},
      {{false, 0}, "[display]\nfullscreen = no\nscale = 0\ncolour_assist = no\n"},
      {{true, 8, true}, "[display]\nfullscreen = yes\nscale = 8\ncolour_assist = yes\n"},
      // The file of the case before keeps its line of the colour assist.
      {{true, 0, false, true}, "[display]\nfullscreen = yes\nscale = 0\ncolour_assist = no\nwhole_scale = yes\n"},
      // The ghost's line, in a section of its own, once it has been on.
      {{true, 0, false, false, true}, "[display]\nfullscreen = yes\nscale = 0\ncolour_assist = no\nwhole_scale = no\n\n[play]\nghost = yes\n"},
      {{true, 0, false, false, false}, "[display]\nfullscreen = yes\nscale = 0\ncolour_assist = no\nwhole_scale = no\n\n[play]\nghost = no\n"},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(saveSettings(file, c.settings)) << readFile(file);
    EXPECT_EQ(readFile(file), c.text);
    DisplayChoice back = loadSettings(file);
    EXPECT_EQ(back.fullscreen, c.settings.fullscreen) << readFile(file);
    EXPECT_EQ(back.scale, c.settings.scale) << readFile(file);
    EXPECT_EQ(back.colourAssist, c.settings.colourAssist) << readFile(file);
    EXPECT_EQ(back.wholeScale, c.settings.wholeScale) << readFile(file);
    EXPECT_EQ(back.ghost, c.settings.ghost) << readFile(file);
  }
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
  // The colour assist off: its line is written where the file has one, and added nowhere.
  EXPECT_EQ(settingsText("[display]\ncolour_assist = yes\n", {false, 3}),
            "[display]\ncolour_assist = no\nfullscreen = no\nscale = 3\n");
  EXPECT_EQ(settingsText("[keys]\nup = W\n", {false, 3}), "[display]\nfullscreen = no\nscale = 3\n\n[keys]\nup = W\n");
  // The ghost on: [play] after the rest, or its line put in place where the file has one.
  EXPECT_EQ(settingsText("[keys]\nup = W\n", {false, 3, false, false, true}),
            "[display]\nfullscreen = no\nscale = 3\n\n[keys]\nup = W\n\n[play]\nghost = yes\n");
  EXPECT_EQ(settingsText("[play]\n# mine\nGhost = yes\n\n[keys]\nup = W\n", {false, 3}),
            "[display]\nfullscreen = no\nscale = 3\n\n[play]\n# mine\nghost = no\n\n[keys]\nup = W\n");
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

// Every value the game reads and writes in [display] is named in the README and the
// manual page as the file holds it.
TEST(DisplaySettings, TheReadmeAndTheManualPageNameEveryValue) {
  const std::vector<std::string> names = displaySettingNames();
  EXPECT_EQ(names, (std::vector<std::string>{"fullscreen", "scale", "colour_assist", "whole_scale", "ghost"}));
  for (const char *doc : {"/README.md", "/dist/brumo2.6"}) {
    std::string text = readFile(std::string(BRUMO_SOURCE_DIR) + doc);
    for (const std::string &name : names) EXPECT_NE(text.find(name + " ="), std::string::npos) << doc << ": " << name;
  }
}

// A named pipe in place of the settings file (or behind a link of that name) is
// neither read nor written, and never waited on: the game would freeze until some
// other program opened its other end.
TEST(DisplaySettings, ANamedPipeInItsPlaceIsLeftAloneAndNeverWaitedOn) {
  watchdog(20);
  std::string dir = scratchDir();
  std::string pipe = dir + "/settings.cfg", link = dir + "/link.cfg";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink(pipe.c_str(), link.c_str()), 0);
  for (const std::string &name : {pipe, link}) {
    DisplayChoice got = loadSettings(name);
    EXPECT_TRUE(got.fullscreen) << name;
    EXPECT_EQ(got.scale, 0) << name;
    EXPECT_FALSE(saveSettings(name, {false, 2})) << name;
    EXPECT_EQ(loadInputSettings(name).device, "/dev/input/js0") << name;
  }
  struct stat st;
  ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  watchdog(0);
}

// A folder, or a file over 64 KiB that would otherwise say "no" to fullscreen, gives
// the defaults.
TEST(DisplaySettings, AFolderOrAFileTooLargeIsNoSettingsFile) {
  std::string dir = scratchDir();
  const std::string lines = "[display]\nfullscreen = no\nscale = 2\n";
  const std::string folder = dir + "/folder.cfg";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string large = dir + "/large.cfg", full = dir + "/full.cfg";
  writeFile(large, lines + std::string(65536 - lines.size(), '#') + "\n");
  writeFile(full, lines + std::string(65536 - lines.size() - 1, '#') + "\n");
  for (const std::string &name : {folder, large}) {
    DisplayChoice got = loadSettings(name);
    EXPECT_TRUE(got.fullscreen) << name;
    EXPECT_EQ(got.scale, 0) << name;
  }
  DisplayChoice got = loadSettings(full);
  EXPECT_FALSE(got.fullscreen) << "64 KiB is a settings file still";
  EXPECT_EQ(got.scale, 2);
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
    const char *watch = "";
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
      {{"--watch"}, OPTIONS_BAD, false, true, 0},
      {{"--watch", ""}, OPTIONS_BAD, false, true, 0},
      {{"--watch="}, OPTIONS_BAD, false, true, 0},
      {{"--watch", "score-1.run", "--window"}, OPTIONS_RUN, true, false, 0, "score-1.run"},
      {{"--scale", "2", "--watch=runs/level-01.run"}, OPTIONS_RUN, false, true, 2, "runs/level-01.run"},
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
    EXPECT_EQ(o.watch, c.watch) << line;
  }
}

// Each option (and its argument, as "--scale N" or "--watch FILE") that a line of `text` names at
// its start, after `lead`, with the roff escapes of a manual page undone.
std::set<std::string> optionsListed(const std::string &text, const std::string &lead) {
  std::set<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, lead.size(), lead) != 0) continue;
    std::string words = line.substr(lead.size());
    for (size_t at; (at = words.find("\\-")) != std::string::npos;) words.replace(at, 2, "-");
    for (size_t at; (at = words.find('"')) != std::string::npos;) words.erase(at, 1);
    std::istringstream in(words);
    std::string option, argument;
    in >> option;
    if (option.compare(0, 2, "--") != 0) continue;
    if (in >> argument && (argument == "N" || argument == "FILE")) option += " " + argument;
    found.insert(option);
  }
  return found;
}

// The options' words live in the usage (standard error and --help); the README and the
// manual page list the same options with the same arguments, and the game takes each.
TEST(CommandLine, TheUsageTheReadmeAndTheManualPageNameTheSameOptions) {
  std::string usage = USAGE;
  std::set<std::string> inUsage = optionsListed(usage, "  ");
  EXPECT_EQ(inUsage, std::set<std::string>({"--fullscreen", "--window", "--scale N", "--watch FILE", "--help", "--version"}));
  for (const std::string &option : inUsage) {
    std::string name = option.substr(0, option.find(' '));
    std::vector<const char *> argv = {"brumo2", name.c_str()};
    if (option != name) argv.push_back("2");
    EXPECT_NE(parseOptions((int)argv.size(), argv.data()).result, OPTIONS_BAD) << option;
  }

  // The usage's first line, "Usage: brumo2 [...] | --help | --version", is the
  // README's two command lines.
  std::string synopsis = usage.substr(0, usage.find('\n'));
  ASSERT_EQ(synopsis.compare(0, 7, "Usage: "), 0) << synopsis;
  size_t alone = synopsis.find(" | --help");
  ASSERT_NE(alone, std::string::npos) << synopsis;
  std::string readme = readFile(std::string(BRUMO_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find("    " + synopsis.substr(7, alone - 7)), std::string::npos) << synopsis;
  EXPECT_NE(readme.find("    brumo2" + synopsis.substr(alone + 2)), std::string::npos) << synopsis;

  // The manual page: every option under OPTIONS and in the synopsis.
  std::string page = readFile(std::string(BRUMO_SOURCE_DIR) + "/dist/brumo2.6");
  size_t options = page.find(".SH OPTIONS"), after = page.find(".SH", options + 1);
  ASSERT_NE(options, std::string::npos);
  std::string optionsSection = page.substr(options, after - options);
  std::set<std::string> inPage = optionsListed(optionsSection, ".B ");
  for (const std::string &option : optionsListed(optionsSection, ".BI ")) inPage.insert(option);
  EXPECT_EQ(inPage, inUsage);
  std::string pageSynopsis = page.substr(page.find(".SH SYNOPSIS"), page.find(".SH DESCRIPTION") - page.find(".SH SYNOPSIS"));
  for (const std::string &option : inUsage) {
    std::string name = option.substr(0, option.find(' '));
    std::string roff = "\\-\\-" + name.substr(2);
    EXPECT_NE(pageSynopsis.find(roff), std::string::npos) << option << " is not in the manual page's synopsis";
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
// Fullscreen: the largest whole scale where it fills 85 % of the height of the largest
// picture of its shape that fits; else that picture, scaled sharp; whole scales alone
// when asked.
TEST(PictureScale, FullscreenFillsAtLeast85PercentOfTheHeight) {
  const struct {
    int width, height;
    bool wholeOnly;
    PictureFrame frame;
  } cases[] = {
      {640, 480, false, {0, 0, 1, 640, 480}},         {1920, 1080, false, {320, 60, 2, 1280, 960}},
      {2560, 1440, false, {320, 0, 3, 1920, 1440}},   {1280, 1024, false, {0, 32, 2, 1280, 960}},
      {1366, 768, false, {171, 0, 0, 1024, 768}},     {1280, 800, false, {107, 0, 0, 1066, 800}},
      {800, 600, false, {0, 0, 0, 800, 600}},         {1024, 1280, false, {0, 256, 0, 1024, 768}},
      {1920, 1200, false, {160, 0, 0, 1600, 1200}},  {1366, 768, true, {363, 144, 1, 640, 480}},
      {1280, 800, true, {320, 160, 1, 640, 480}},     {320, 200, false, {-160, -140, 1, 640, 480}},
      {7680, 4800, false, {1280, 480, 8, 5120, 3840}},
  };
  for (const auto &c : cases) {
    PictureFrame f = fullscreenFrame(c.width, c.height, c.wholeOnly);
    EXPECT_EQ(std::vector<int>({f.x, f.y, f.scale, f.width, f.height}),
              std::vector<int>({c.frame.x, c.frame.y, c.frame.scale, c.frame.width, c.frame.height}))
        << c.width << " x " << c.height << (c.wholeOnly ? ", whole scales only" : "");
    // Past 8 times the picture, scale 8 is as large as it goes.
    if (!c.wholeOnly && c.width >= 640 && c.height >= 480 && c.height <= PICTURE_H * MAX_SCALE) {
      int fitting = c.width * 3 < c.height * 4 ? c.width * 3 / 4 : c.height;
      EXPECT_GE(100 * f.height, 85 * fitting) << c.width << " x " << c.height;
    }
  }
}

// Scaled sharp, each game pixel is a block of whole display pixels: every display
// pixel takes one game pixel or blends two neighbours across an edge that runs through
// it, and every game pixel keeps a display pixel of its own colour alone.
TEST(PictureScale, ScaledSharpEveryGamePixelKeepsABlockAndOnlyEdgesBlend) {
  for (int count : {PICTURE_W, PICTURE_H})
    for (int size : {641, 666, 768, 800, 1024, 1066, 1200, 1366, 2000, 2559}) {
      std::vector<int> own(count, 0);
      int blended = 0;
      for (int i = 0; i < size; i++) {
        SharpStep step = sharpStep(i, size, count);
        ASSERT_GE(step.from, 0);
        ASSERT_LT(step.from + (step.mix ? 1 : 0), count) << size << ", " << i;
        ASSERT_GE(step.mix, 0);
        ASSERT_LT(step.mix, 256);
        // The game pixels under display pixel i: from i * count / size to just
        // before (i + 1) * count / size.
        int first = (int)((long long)i * count / size), last = (int)(((long long)(i + 1) * count - 1) / size);
        if (step.mix) {
          blended++;
          EXPECT_EQ(step.from, first) << size << ", " << i;
          EXPECT_EQ(step.from + 1, last) << size << ", " << i;
        } else {
          EXPECT_TRUE(step.from == first || step.from == last) << size << ", " << i;
          own[step.from]++;
        }
      }
      for (int k = 0; k < count; k++) EXPECT_GE(own[k], 1) << "game pixel " << k << " at " << size;
      // At most one blended pixel at each edge.
      EXPECT_LE(blended, count - 1) << size;
    }
}

// The scaler writes every display pixel as sharpStep() says: its game pixel's colour,
// or the two neighbours' blended by the mix, each of red, green and blue rounded down;
// a slide step's rows alone rewrite the display rows that show them.
TEST(PictureScale, TheSharpScalerWritesWhatEachStepSays) {
  BITMAP *picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
  ASSERT_NE(picture, nullptr);
  fillPattern(picture);
  uint32_t colourOf[256];
  for (int i = 0; i < 256; i++) colourOf[i] = (uint32_t)(i * 0x9e3779b1u) & 0xffffff;
  auto expected = [&](int x, int y, int width, int height) {
    SharpStep across = sharpStep(x, width, PICTURE_W), down = sharpStep(y, height, PICTURE_H);
    auto at = [&](int gx, int gy) { return colourOf[picture->line[gy][gx]]; };
    auto mixed = [](uint32_t a, uint32_t b, int mix) {
      uint32_t c = 0;
      for (int shift = 0; shift < 24; shift += 8)
        c |= ((((a >> shift) & 255) * (256 - mix) + ((b >> shift) & 255) * mix) >> 8) << shift;
      return c;
    };
    int nextX = across.from + (across.mix ? 1 : 0), nextY = down.from + (down.mix ? 1 : 0);
    return mixed(mixed(at(across.from, down.from), at(nextX, down.from), across.mix),
                 mixed(at(across.from, nextY), at(nextX, nextY), across.mix), down.mix);
  };
  for (const auto &size : {std::pair<int, int>{1024, 768}, {1066, 800}, {803, 601}}) {
    const int width = size.first, height = size.second;
    setSharpSize(width, height);
    std::vector<uint32_t> shown((size_t)width * height, 0x01010101);
    std::vector<unsigned char *> rows(height);
    for (int y = 0; y < height; y++) rows[y] = (unsigned char *)&shown[(size_t)y * width];
    int top, bottom;
    sharpRowsOf(0, PICTURE_H - 1, top, bottom);
    ASSERT_EQ(top, 0);
    ASSERT_EQ(bottom, height - 1);
    sharpScaleRows(picture, colourOf, top, bottom, rows.data(), 0);
    int wrong = 0;
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) wrong += shown[(size_t)y * width + x] != expected(x, y, width, height);
    EXPECT_EQ(wrong, 0) << width << " x " << height;
    // Rows 100 to 123 changed: the rows that show them, and no others, are written.
    rectfill(picture, 0, 100, PICTURE_W - 1, 123, 7);
    sharpRowsOf(100, 123, top, bottom);
    std::fill(shown.begin(), shown.end(), 0x01010101);
    sharpScaleRows(picture, colourOf, top, bottom, rows.data(), 0);
    for (int y = 0; y < height; y++) {
      SharpStep down = sharpStep(y, height, PICTURE_H);
      bool showsThem = down.from + (down.mix ? 1 : 0) >= 100 && down.from <= 123;
      EXPECT_EQ(y >= top && y <= bottom, showsThem) << "row " << y << " at " << width << " x " << height;
      if (y >= top && y <= bottom)
        for (int x = 0; x < width; x++) wrong += shown[(size_t)y * width + x] != expected(x, y, width, height);
    }
    EXPECT_EQ(wrong, 0) << width << " x " << height;
    fillPattern(picture);
  }
  destroy_bitmap(picture);
}

// A window with the window manager's frame around it fits the usable area wholly:
// frames as openbox, xfwm4 and mutter draw them, the area without a panel.
TEST(PictureScale, AWindowFitsWithItsFrameAndStandsWhollyInTheArea) {
  const FrameExtents none, openbox = {1, 1, 20, 1}, xfwm4 = {5, 5, 29, 5}, mutter = {0, 0, 37, 0};
  const struct {
    ScreenArea area;
    FrameExtents frame;
    int asked, scale, x, y;
  } cases[] = {
      {{0, 0, 1280, 1024}, none, 0, 2, 0, 32},
      {{0, 0, 1280, 1024}, openbox, 0, 1, 319, 261},
      {{0, 0, 1280, 1024}, xfwm4, 0, 1, 315, 255},
      {{0, 0, 1280, 1024}, mutter, 0, 2, 0, 13},
      {{0, 0, 1366, 768}, openbox, 0, 1, 362, 133},
      {{0, 0, 1920, 1080}, xfwm4, 0, 2, 315, 43},
      {{0, 0, 2560, 1440}, xfwm4, 0, 2, 635, 223},
      {{0, 0, 2560, 1440}, mutter, 0, 2, 640, 221},
      {{0, 32, 1920, 1048}, mutter, 0, 2, 320, 57},  // a panel along the top
      {{0, 0, 2560, 1440}, openbox, 1, 1, 959, 469},  // a smaller scale asked for
      {{0, 0, 1280, 1024}, openbox, 4, 1, 319, 261},  // a larger one than fits
      {{0, 0, 600, 400}, openbox, 0, 1, 0, 0},        // nothing fits: scale 1 at the corner
  };
  for (const auto &c : cases) {
    WindowPlace place = placeWindow(c.area, c.frame, c.asked);
    EXPECT_EQ(place.scale, c.scale) << c.area.width << " x " << c.area.height << ", top " << c.frame.top;
    EXPECT_EQ(place.x, c.x) << c.area.width << " x " << c.area.height << ", top " << c.frame.top;
    EXPECT_EQ(place.y, c.y) << c.area.width << " x " << c.area.height << ", top " << c.frame.top;
    if (c.area.width >= 642 && c.area.height >= 502) {
      EXPECT_GE(place.x, c.area.x);
      EXPECT_GE(place.y, c.area.y);
      EXPECT_LE(place.x + PICTURE_W * place.scale + c.frame.left + c.frame.right, c.area.x + c.area.width);
      EXPECT_LE(place.y + PICTURE_H * place.scale + c.frame.top + c.frame.bottom, c.area.y + c.area.height);
    }
  }
}
}  // namespace
