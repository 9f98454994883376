// The results screen, the name prompt for a new best time and the ending with its
// credits, on a memory screen with scripted keys and the fake clock.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/ending.h"
#include "screens/enter_hiscore.h"
#include "screens/rules/hiscore.h"
#include "screens/results_screen.h"
#include "scripted_keys.h"
#include "shell/course_sequence.h"
#include "hiscore_rows.h"
#include "support.h"
#include "support_files.h"

namespace {
const long DAY = 500000;    // about 07:38
const long NIGHT = 100000;  // about 01:31



// A text line in the reference, transparent over what is there.
struct Line {
  int x, y;
  int colour;  // ACCENT for the accent colour of the time of day
  std::string text;
  bool centred = false;
};
const int ACCENT = -1;

BITMAP *reference(bool day, const std::vector<Line> &lines) {
  BITMAP *b = pictureScreen(day);
  int accent = day ? COLOUR_DAY : COLOUR_NIGHT;
  int old = text_mode(-1);
  for (const Line &l : lines) {
    int colour = l.colour == ACCENT ? accent : l.colour;
    if (l.centred) {
      textprintf_centre(b, pfont, l.x, l.y, colour, "%s", l.text.c_str());
    } else {
      textprintf(b, pfont, l.x, l.y, colour, "%s", l.text.c_str());
    }
  }
  text_mode(old);
  return b;
}

// The results screen for rows given as (line, time text, name).
struct Shown {
  int line;
  const char *time, *name;
};
BITMAP *resultsReference(bool day, const std::vector<Shown> &rows) {
  std::vector<Line> lines = {{240, 96, ACCENT, "**       **"}, {264, 96, COLOUR_HIGHLIGHT, "TOP 5"}};
  for (const Shown &r : rows) {
    lines.push_back({240, 144 + 32 * r.line, ACCENT, r.time});
    lines.push_back({288, 144 + 32 * r.line, COLOUR_HIGHLIGHT, r.name});
  }
  return reference(day, lines);
}

// The ending's closing screen: the total and the line under it, if any.
BITMAP *endingReference(bool day, const std::string &total, const char *under) {
  std::vector<Line> lines = {{320, 200, COLOUR_HIGHLIGHT, "You finished the whole game in " + total, true}};
  if (under) lines.push_back({320, 224, COLOUR_HIGHLIGHT, under, true});
  BITMAP *b = reference(day, lines);
  // The credits leave their window blank.
  rectfill(b, 60, 320, 578, 463, COLOUR_BACKGROUND);
  return b;
}

// The washed-out palette with the accent colour at full strength.
bool resultsPalette(int accent) {
  PALETTE expected;
  memcpy(expected, lightPal, sizeof expected);
  expected[accent] = basePal[accent];
  return paletteIs(expected);
}

// Every wait on the fake clock calls this, so a test can look at the screen between
// the steps of the scroll.
std::function<void(long long)> atWait;
void waitHook(long long ns) {
  if (atWait) atWait(ns);
}

class Closing : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    fillPattern(screen);
    setRawclock(DAY);
    useFakeTime(true);
    setFakeWaitHook(waitHook);
    cancelQuitRequest();
    delayTime = 0;
    text_mode(COLOUR_BACKGROUND);  // as play leaves it
  }
  void TearDown() override {
    atWait = nullptr;
    setFakeWaitHook(nullptr);
    useFakeTime(false);
    cancelQuitRequest();
    delayTime = 0;
    releaseList(hiscore);
    ScreenTest::TearDown();
  }
  // Compares the screen with `expected` (and destroys it); counts the differences.
  static int differencesFrom(BITMAP *expected) {
    int n = differences(screen, expected);
    destroy_bitmap(expected);
    return n;
  }
  // A new best time is written to "score.hi" as soon as it has its name.
  InFolder here{scratchDir()};
};

TEST_F(Closing, ResultsShowTheRowsOverThePictureAndLeaveEmptyRowsBlank) {
  const struct {
    const char *name;
    long ticks;
    std::vector<Row> list;
    std::vector<Shown> shown;
  } cases[] = {
    {"the first run's list by day", DAY,
     {{249, "du Vorin"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}},
     {{0, "04:09", "du Vorin"}}},
    {"a full list by night", NIGHT,
     {{7, "Ann"}, {59, "Bo Berg"}, {600, "Cy"}, {3600, "abcdefghijklmnopqrstuvwx"}, {65533, "Max"}},
     {{0, "00:07", "Ann"}, {1, "00:59", "Bo Berg"}, {2, "10:00", "Cy"}, {3, "60:00", "abcdefghijklmnopqrstuvwx"},
      {4, "1092:13", "Max"}}},
    {"an empty row among others keeps its line", DAY,
     {{100, "A"}, {65535, "ghost"}, {300, "C"}, {65534, ""}, {65534, ""}},
     {{0, "01:40", "A"}, {2, "05:00", "C"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    setRawclock(c.ticks);
    setList(hiscore, c.list);
    bool day = c.ticks == DAY;
    int atKey = -1;
    bool palette = false;
    scriptKeys({{KEY_SPACE, [&] {
                   atKey = differencesFrom(resultsReference(day, c.shown));
                   palette = resultsPalette(day ? COLOUR_DAY : COLOUR_NIGHT);
                 }}});
    showHiscore();
    EXPECT_EQ(atKey, 0);
    EXPECT_TRUE(palette) << "washed out but for the accent colour";
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

TEST_F(Closing, ResultsWaitForAFreshKey) {
  setList(hiscore, {{249, "du Vorin"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
  scriptKeys({KEY_ENTER});
  simulate_keypress(KEY_ESC << 8);
  showHiscore();
  EXPECT_EQ(scriptedKeysLeft(), 0) << "the key pressed before the screen came did not close it";
}

TEST_F(Closing, TimesShowMinutesAndSecondsWithTwoDigitsAtLeast) {
  const struct {
    short seconds;
    const char *text;
  } cases[] = {
    {0, "00:00"}, {7, "00:07"}, {59, "00:59"}, {599, "09:59"}, {600, "10:00"}, {605, "10:05"}, {3600, "60:00"},
    {6000, "100:00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // The results screen with the time in the first row.
    setList(hiscore, {{(unsigned short)c.seconds, "Ann"}, {65534, ""}, {65534, ""}, {65534, ""}, {65534, ""}});
    int results = -1;
    scriptKeys({{KEY_SPACE, [&] { results = differencesFrom(resultsReference(true, {{0, c.text, "Ann"}})); }}});
    showHiscore();
    EXPECT_EQ(results, 0) << "results screen";

    // The ending with the time as the total, which misses a list of faster times.
    setList(hiscore, {{0, "A"}, {0, "B"}, {0, "C"}, {0, "D"}, {0, "E"}});
    const char *comment = c.seconds >= 480 ? "That's not too impressive..." : nullptr;
    int closing = -1;
    scriptKeys({{KEY_SPACE, [&] { closing = differencesFrom(endingReference(true, c.text, comment)); }}});
    ending(c.seconds);
    EXPECT_EQ(closing, 0) << "ending";
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

TEST_F(Closing, EnterHiscorePlacesTheTimeAndTakesTheName) {
  const std::vector<Row> full = {{100, "A"}, {200, "B"}, {300, "C"}, {400, "D"}, {500, "E"}};
  const std::vector<Row> empty = {{65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME},
                                  {65534, NO_NAME}};
  const struct {
    const char *name;
    std::vector<Row> before;
    short time;
    std::string typed;
    std::vector<Row> after;
  } cases[] = {
    {"better than all", full, 50, "Neo", {{50, "Neo"}, {100, "A"}, {200, "B"}, {300, "C"}, {400, "D"}}},
    {"equal to a row goes below it", full, 200, "Neo", {{100, "A"}, {200, "B"}, {200, "Neo"}, {300, "C"}, {400, "D"}}},
    {"just better than the fifth", full, 499, "Neo", {{100, "A"}, {200, "B"}, {300, "C"}, {400, "D"}, {499, "Neo"}}},
    {"into an empty list", empty, 0, "Ann Lee of the Far North",
     {{0, "Ann Lee of the Far North"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}}},
    {"equal to the fifth stays out", full, 500, "", full},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_to_color(screen, COLOUR_BACKGROUND);
    text_mode(-1);
    setList(hiscore, c.before);
    bool prompt = false;
    std::vector<ScriptedKey> keys = typing(c.typed);
    if (!keys.empty()) {
      keys[0].onWait = [&] {
        BITMAP *expected = create_bitmap(640, 480);
        clear_to_color(expected, COLOUR_BACKGROUND);
        textprintf(expected, pfont, 160, 256, COLOUR_HIGHLIGHT, "Enter your name:");
        prompt = sameRegion(screen, expected, 0, 256, 296, 16);
        destroy_bitmap(expected);
      };
      keys = keys + std::vector<ScriptedKey>{{KEY_ESC, nullptr}, {KEY_ENTER, nullptr, 13}};
    }
    remove(HISCORE_FILE_NAME);
    scriptKeys(keys);
    enterHiscore(c.time);
    EXPECT_EQ(rowsOf(hiscore), c.after);
    // Written at once, as the end of the game writes it: a game killed now keeps it.
    std::string written = "(missing)";
    if (c.after != c.before) {
      HiscoreListEntry list[HISCORE_ROWS];
      setList(list, c.after);
      hiscoreBytes(list, written);
      releaseList(list);
    }
    EXPECT_EQ(readFile(HISCORE_FILE_NAME), written);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(prompt, !c.typed.empty()) << "\"Enter your name:\" at (160, 256)";
    // The dropped row's name was released: the leak check of an AddressSanitizer
    // build reports it otherwise.
  }
}

TEST_F(Closing, AQuitWhileTheNameIsTypedKeepsTheTimeWithAnEmptyName) {
  setList(hiscore, {{100, "A"}, {200, "B"}, {300, "C"}, {400, "D"}, {500, "E"}});
  scriptKeys({{KEY_N, requestQuit, 'N'}});
  enterHiscore(150);
  EXPECT_EQ(rowsOf(hiscore), (std::vector<Row>{{100, "A"}, {150, ""}, {200, "B"}, {300, "C"}, {400, "D"}}));
}

TEST_F(Closing, TheEndingEntersAGoodTimeOrCommentsOnASlowOne) {
  const struct {
    const char *name;
    short total;
    unsigned short fifth;
    const char *text;     // the total as shown
    const char *under;    // the line under it
    int row;              // where the time enters, -1 if not
  } cases[] = {
    {"better than the fifth row", 300, 400, "05:00", "You made it into the Top 5!", 4},
    {"misses under 8 minutes", 300, 200, "05:00", nullptr, -1},
    {"misses at 479 s", 479, 200, "07:59", nullptr, -1},
    {"misses at 480 s", 480, 200, "08:00", "That's not too impressive...", -1},
    {"equal to the fifth row", 400, 400, "06:40", nullptr, -1},
    {"equal to the fifth row at 8:20", 500, 500, "08:20", "That's not too impressive...", -1},
    {"an empty fifth row takes any time", 32767, 65534, "546:07", "You made it into the Top 5!", 4},
    {"better than all", 5, 400, "00:05", "You made it into the Top 5!", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Row> before = {{10, "A"}, {20, "B"}, {30, "C"}, {40, "D"}, {c.fifth, "E"}};
    setList(hiscore, before);
    std::vector<Row> after = before;
    if (c.row >= 0) {
      after.insert(after.begin() + c.row, Row{(unsigned short)c.total, "Zed"});
      after.pop_back();
    }
    int closing = -1, results = -1;
    bool washedOut = false, prompt = false;
    std::vector<ScriptedKey> keys = {{KEY_SPACE, [&] {
                                        closing = differencesFrom(endingReference(true, c.text, c.under));
                                        washedOut = paletteIs(lightPal);
                                      }}};
    if (c.row >= 0) {
      std::vector<ScriptedKey> name = typing("Zed");
      name[0].onWait = [&] {
        BITMAP *expected = endingReference(true, c.text, c.under);
        text_mode(-1);
        textprintf(expected, pfont, 160, 256, COLOUR_HIGHLIGHT, "Enter your name:");
        prompt = sameRegion(screen, expected, 0, 192, 296, 96);
        destroy_bitmap(expected);
      };
      std::vector<Shown> shown;
      const char *times[] = {"00:10", "00:20", "00:30", "00:40"};
      for (int i = 0, old = 0; i < HISCORE_ROWS; i++) {
        if (i == c.row) {
          shown.push_back({i, c.text, "Zed"});
        } else {
          shown.push_back({i, times[old], before[old].name.c_str()});
          old++;
        }
      }
      keys = keys + name +
             std::vector<ScriptedKey>{{KEY_ENTER, nullptr, 13},
                                      {KEY_SPACE, [&, shown] { results = differencesFrom(resultsReference(true, shown)); }}};
    }
    scriptKeys(keys);
    ending(c.total);
    EXPECT_EQ(closing, 0) << "the total and the line under it";
    EXPECT_TRUE(washedOut);
    EXPECT_EQ(rowsOf(hiscore), after);
    if (c.row >= 0) {
      EXPECT_TRUE(prompt) << "the name is asked for under the message";
      EXPECT_EQ(results, 0) << "the new list is shown";
    }
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

TEST_F(Closing, AQuitRequestedBeforeTheEndingStillKeepsAGoodTime) {
  setList(hiscore, {{249, "du Vorin"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
  requestQuit();
  // Keys only for the key buffer's emptying to take; no wait reads one.
  scriptKeys({KEY_A, KEY_B, KEY_C});
  int waits = 0;
  atWait = [&](long long) { waits++; };
  ending(300);
  EXPECT_EQ(waits, 0) << "the credits do not scroll";
  EXPECT_EQ(rowsOf(hiscore), (std::vector<Row>{{249, "du Vorin"}, {300, ""}, {65534, NO_NAME}, {65534, NO_NAME},
                                         {65534, NO_NAME}}));
}

void writeList(const char *fileName, const std::vector<Row> &rows) {
  HiscoreListEntry list[HISCORE_ROWS];
  setList(list, rows);
  std::string bytes;
  hiscoreBytes(list, bytes);
  releaseList(list);
  writeFile(fileName, bytes);
}

TEST_F(Closing, AnOwnCourseEndsWithoutTheCreditsNamingTheCourseWithItsOwnBestTimes) {
  const std::vector<Row> empty(HISCORE_ROWS, Row{65534, ""});
  const std::vector<Row> full = {{10, "A"}, {20, "B"}, {30, "C"}, {40, "D"}, {400, "E"}};
  const struct {
    const char *what;
    std::vector<Row> before;  // in trio.brc.hi; none when empty
    short total;
    const char *under;
    std::vector<Row> after;
  } cases[] = {
    {"the first time of a course", {}, 130, "You made it into the Top 5!",
     {{130, "Zed"}, {65534, ""}, {65534, ""}, {65534, ""}, {65534, ""}}},
    {"better than the fifth row", full, 130, "You made it into the Top 5!",
     {{10, "A"}, {20, "B"}, {30, "C"}, {40, "D"}, {130, "Zed"}}},
    {"a slow time that misses", full, 500, "That's not too impressive...", full},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    unlink("trio.brc.hi");
    if (!c.before.empty()) writeList("trio.brc.hi", c.before);
    setList(hiscore, full);
    int closing = -1, waitsBefore = -1, waits = 0;
    atWait = [&](long long) { waits++; };
    std::vector<ScriptedKey> keys = {{KEY_SPACE, [&] {
                                        waitsBefore = waits;
                                        BITMAP *expected = reference(true, {
                                          {320, 200, COLOUR_HIGHLIGHT, "You finished Three in a row in " +
                                                                           std::string(c.total == 130 ? "02:10" : "08:20"), true},
                                          {320, 224, COLOUR_HIGHLIGHT, c.under, true}});
                                        closing = differencesFrom(expected);
                                      }}};
    bool entered = c.after != c.before;
    if (entered) keys = keys + typing("Zed") + std::vector<ScriptedKey>{{KEY_ENTER, nullptr, 13}, {KEY_SPACE, nullptr}};
    scriptKeys(keys);
    courseEnding("Three in a row", c.total, "trio.brc.hi");
    EXPECT_EQ(waitsBefore, 0) << "no credits scroll";
    EXPECT_EQ(closing, 0) << "the total naming the course over the picture, the credits' window as it was";
    EXPECT_EQ(rowsInFile("trio.brc.hi"), c.before.empty() && !entered ? empty : c.after);
    EXPECT_EQ(rowsOf(hiscore), full) << "the built-in course's list is not touched";
    EXPECT_EQ(readFile("score.hi"), "(missing)");
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

// A named pipe where a course keeps its best times: the ending is not held up, the
// time is entered into the list on the screen, and the pipe is neither waited on nor
// written to; standard error says so in one line.
TEST_F(Closing, ACoursesBestTimesThatAreNoPlainFileAreNeverWaitedOnNorWritten) {
  watchdog(20);
  ASSERT_EQ(mkfifo("piped.brc.hi", 0644), 0);
  scriptKeys(keyPress(KEY_SPACE) + typing("Zed") + std::vector<ScriptedKey>{{KEY_ENTER, nullptr, 13}, {KEY_SPACE, nullptr}});
  testing::internal::CaptureStderr();
  courseEnding("Piped", 130, "piped.brc.hi");
  std::string said = testing::internal::GetCapturedStderr();
  watchdog(0);
  EXPECT_EQ(scriptedKeysLeft(), 0) << "the name was taken and the list shown";
  struct stat st;
  ASSERT_EQ(lstat("piped.brc.hi", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(said, "The best times in piped.brc.hi could not be read (Not a plain file): they are not saved there.\n");
}

TEST(EndingCourseName, ATitleTooLongForTheLineIsCut) {
  const std::string t42(42, 'x'), t43(43, 'y'), t56(56, 'z');
  const struct {
    std::string title;
    short total;
    std::string shown;
  } cases[] = {
    {"Three in a row", 130, "Three in a row"},
    {t42, 130, t42},                          // "You finished " + 42 + " in 02:10": 64 characters
    {t43, 130, std::string(39, 'y') + "..."},
    {t42, 6000, std::string(38, 'x') + "..."},  // 100:00 takes one character more
    {t56, 0, std::string(39, 'z') + "..."},
  };
  for (const auto &c : cases) {
    std::string name = endingCourseName(c.title, c.total);
    EXPECT_EQ(name, c.shown) << c.title << " " << c.total;
    EXPECT_LE(("You finished " + name + " in 00:00").size() + (c.total >= 6000), (size_t)ENDING_LINE_MAX);
  }
}

TEST(EndingTotal, ATotalTooLargeForSixteenBitsStaysAtTheLargest) {
  const struct {
    int32_t total;
    short passed;
  } cases[] = {{0, 0}, {1234, 1234}, {32767, 32767}, {32768, 32767}, {65536 + 100, 32767}, {70000, 32767}};
  for (auto c : cases) EXPECT_EQ(endingTotal(c.total), c.passed) << c.total;
}

// The credits as they are written on their strip.
BITMAP *creditsStrip(int accent) {
  const struct {
    int x, y, colour;
    const char *text;
  } lines[] = {
    {0, 0, accent, "Brumo 2"},
    {256, 0, accent, "Programming"},
    {512, 0, accent, "Graphics"},
    {768, 0, accent, "Game design"},
    {1024, 0, accent, "Level design"},
    {256, 32, COLOUR_HIGHLIGHT, " du Vorin"},
    {512, 32, COLOUR_HIGHLIGHT, " du Vorin"},
    {768, 32, COLOUR_HIGHLIGHT, " du Vorin"},
    {1024, 32, COLOUR_HIGHLIGHT, " du Vorin"},
    {1024, 64, COLOUR_HIGHLIGHT, " Ilka Brennmoor"},
    {1024, 96, COLOUR_HIGHLIGHT, " Juno Fellwright"},
    {1024, 128, COLOUR_HIGHLIGHT, " Pavel Ostranek"},
  };
  BITMAP *strip = create_bitmap(1280, 144);
  clear_to_color(strip, COLOUR_BACKGROUND);
  int old = text_mode(-1);
  for (auto l : lines) textprintf(strip, pfont, l.x, l.y, l.colour, "%s", l.text);
  text_mode(old);
  return strip;
}

// Whether the window (519 x 144 at (60, 320)) shows the strip as step `step` leaves
// it: the strip's column x + offset at window column x, where the offset runs from
// -519 by 2 a step over the entry, and from 0 by 2 a step over passage and exit.
// Left of the strip lies what was there before (the pattern); right of its last
// copied column (1278), blank.
bool windowShowsStep(BITMAP *strip, BITMAP *before, int step) {
  int offset = step < 260 ? 2 * step - 519 : 2 * (step - 260);
  for (int y = 0; y < 144; y++) {
    for (int x = 0; x < 519; x++) {
      int c = x + offset;
      int expected = c < 0 ? getpixel(before, 60 + x, 320 + y) : c > 1278 ? COLOUR_BACKGROUND : getpixel(strip, c, y);
      if (getpixel(screen, 60 + x, 320 + y) != expected) return false;
    }
  }
  return true;
}

TEST_F(Closing, TheCreditsTake900RetracesAndMove2PixelsAStep) {
  BITMAP *strip = creditsStrip(COLOUR_NIGHT);
  BITMAP *before = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  // The first, a middle and the last step of the entry, the passage and the exit.
  const std::vector<int> checked = {0, 130, 259, 260, 450, 639, 640, 770, 899};
  std::vector<int> shown;
  int waits = 0;
  waitRetrace();
  long long start = steadyNs();
  // With no delay, each step is one wait; at a step's wait the previous step shows.
  atWait = [&](long long) {
    for (int s : checked)
      if (s == waits - 1 && windowShowsStep(strip, before, s)) shown.push_back(s);
    waits++;
  };
  scrollCredits(COLOUR_NIGHT);
  long long took = steadyNs() - start;
  if (windowShowsStep(strip, before, 899)) shown.push_back(899);
  EXPECT_EQ(waits, 900);
  EXPECT_EQ(took, 900 * RETRACE_NS) << "900 retraces, 15 s";
  EXPECT_EQ(shown, checked);
  EXPECT_TRUE(sameRegion(screen, before, 0, 0, 640, 320)) << "nothing above the window is drawn";
  EXPECT_TRUE(sameRegion(screen, before, 0, 464, 640, 16)) << "nothing below the window is drawn";
  EXPECT_TRUE(sameRegion(screen, before, 0, 320, 60, 144)) << "nothing left of the window is drawn";
  EXPECT_TRUE(sameRegion(screen, before, 579, 320, 61, 144)) << "nothing right of the window is drawn";
  destroy_bitmap(before);
  destroy_bitmap(strip);
}

TEST_F(Closing, EachStepWaitsForTheRetraceThenDelayTimeThenCopies) {
  delayTime = 5;
  const long long delayNs = 5000000;
  BITMAP *strip = creditsStrip(COLOUR_DAY);
  BITMAP *before = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  struct Wait {
    long long from, to;
  };
  std::vector<Wait> waits;
  bool blitAfterRest = false, nothingBeforeRest = false;
  waitRetrace();
  long long start = steadyNs();
  atWait = [&](long long ns) {
    // Step 300: its retrace wait is wait 600, its rest wait 601.
    if (waits.size() == 601) nothingBeforeRest = windowShowsStep(strip, before, 299);
    if (waits.size() == 602) blitAfterRest = windowShowsStep(strip, before, 300);
    waits.push_back({steadyNs(), ns});
  };
  scrollCredits(COLOUR_DAY);
  ASSERT_EQ(waits.size(), 1800u);
  int beats = 0, rests = 0;
  for (size_t i = 0; i < waits.size(); i += 2) {
    beats += waits[i].to == start + (long long)(i / 2 + 1) * RETRACE_NS;
    rests += waits[i + 1].to - waits[i + 1].from == delayNs;
  }
  EXPECT_EQ(beats, 900) << "each step first waits for the next retrace";
  EXPECT_EQ(rests, 900) << "then rests delayTime";
  EXPECT_TRUE(nothingBeforeRest) << "the step copies after its rest";
  EXPECT_TRUE(blitAfterRest);
  // The rests fall within the frames, as they would with a display's own retrace.
  EXPECT_EQ(steadyNs() - start, 900 * RETRACE_NS + delayNs);
  destroy_bitmap(before);
  destroy_bitmap(strip);
}

TEST_F(Closing, AQuitRequestEndsTheCreditsAtTheNextStep) {
  int waits = 0;
  atWait = [&](long long) {
    if (++waits == 101) requestQuit();
  };
  scrollCredits(COLOUR_DAY);
  EXPECT_EQ(waits, 101);
}

}  // namespace
