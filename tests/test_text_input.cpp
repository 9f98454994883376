// The line input on a memory screen with scripted keystrokes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "editor/rules/level_file.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

class TextInput : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    text_mode(COLOUR_BACKGROUND);
  }
};

// A keystroke that carries a character.
Keys stroke(int code, int character = 0) { return {{code, nullptr, character}}; }

TEST_F(TextInput, EditsTheLineAndReturnsIt) {
  scriptKeys(typing("ab") + stroke(KEY_LEFT) + typing("x") + stroke(KEY_ENTER, 13));
  unsigned char length = 8;
  char *s = kinput(316, 224, "", length, 0, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "axb");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  delete[] s;
}

// Keys as they come from the keyboard: scancode and character.
std::vector<ScriptedKey> enter() { return stroke(KEY_ENTER, 13); }
std::vector<ScriptedKey> esc() { return stroke(KEY_ESC, 27); }
std::vector<ScriptedKey> backspace() { return stroke(KEY_BACKSPACE, 8); }
std::vector<ScriptedKey> del() { return stroke(KEY_DEL, 127); }  // Del carries character 127
std::vector<ScriptedKey> left() { return stroke(KEY_LEFT); }
std::vector<ScriptedKey> right() { return stroke(KEY_RIGHT); }
std::vector<ScriptedKey> home() { return stroke(KEY_HOME); }
std::vector<ScriptedKey> end() { return stroke(KEY_END); }

TEST_F(TextInput, KeySequences) {
  const struct {
    const char *what;
    const char *initial;
    int max;
    unsigned char freeText, escapable;
    std::vector<ScriptedKey> keys;
    const char *result;  // null: given up
    int length;
    // Keys already in the key buffer when the field opens, as the keyboard driver puts
    // them there: their characters may go beyond one byte.
    std::vector<ScriptedKey> waiting = {};
  } cases[] = {
    {"Enter on an empty field does nothing", "", 8, 0, 1, enter() + typing("a") + enter(), "a", 2},
    {"Esc gives up, text typed or not", "", 8, 1, 1, typing("abc") + esc(), nullptr, 4},
    {"Esc on an empty field", "", 8, 0, 1, esc(), nullptr, 1},
    {"Esc is ignored when not escapable", "", 24, 1, 0, typing("ab") + esc() + typing("c") + enter(), "abc", 4},
    {"the cursor starts before an initial text", "old", 8, 0, 1, typing("new") + enter(), "newold", 7},
    {"End moves behind the initial text", "old", 8, 0, 1, end() + typing("er") + enter(), "older", 6},
    {"Enter keeps an initial text as it is", "Title", 56, 1, 1, enter(), "Title", 6},
    {"Home after End", "bc", 8, 0, 1, end() + home() + typing("a") + enter(), "abc", 4},
    {"Left at 0 and Right at the end change nothing", "ab", 8, 0, 1,
     left() + typing("x") + end() + right() + typing("y") + enter(), "xaby", 5},
    {"a full field takes no more characters", "", 3, 1, 1, typing("abcd") + enter(), "abc", 4},
    {"a full field takes none in the middle either", "abc", 3, 1, 1, right() + typing("x") + enter(), "abc", 4},
    {"Backspace at 0 changes nothing", "ab", 8, 0, 1, backspace() + enter(), "ab", 3},
    {"Backspace deletes before the cursor", "abc", 8, 0, 1, right() + right() + backspace() + typing("x") + enter(),
     "axc", 4},
    {"Del at the end changes nothing", "ab", 8, 0, 1, end() + del() + enter(), "ab", 3},
    {"Del deletes at the cursor and types nothing", "abc", 8, 1, 1, right() + del() + enter(), "ac", 3},
    {"Del to an empty field, then Enter waits", "a", 8, 1, 1, del() + enter() + typing("z") + enter(), "z", 2},
    {"character 127 alone is not text", "", 8, 1, 1, stroke(0, 127) + typing("a") + enter(), "a", 2},
    {"the file-name set refuses blank, full stop and punctuation", "", 8, 0, 1,
     typing("a b.c-d/e_F9!") + enter(), "abcde_F9", 9},
    {"free text takes every printable character", "", 24, 1, 0, typing("a b.c-d/e_F9!~") + enter(), "a b.c-d/e_F9!~",
     15},
    {"an initial text longer than the field is cut", "abcdefghij", 8, 0, 1, enter(), "abcdefgh", 9},
    {"a cut initial text, then End and typing", "abcdefghij", 8, 0, 1, end() + typing("x") + enter(), "abcdefgh", 9},
    {"a navigation key whose character is accepted moves, then types", "ab", 8, 0, 1,
     stroke(KEY_RIGHT, '6') + stroke(KEY_END, '1') + enter(), "a6b1", 5},
    {"Home with a character types it at the start", "ab", 8, 1, 1, end() + stroke(KEY_HOME, '#') + enter(), "#ab", 4},
    {"characters 128 to 255 are never taken", "", 8, 1, 1,
     stroke(0, 128) + stroke(KEY_E, 0xE9) + stroke(0, 255) + typing("e") + enter(), "e", 2},
    {"nor in the file-name set", "", 8, 0, 1, stroke(KEY_A, 0xC4) + typing("a") + enter(), "a", 2},
    {"keys waiting before the field opens are typed", "", 8, 0, 1, typing("c") + enter(), "abc", 4,
     typing("ab")},
    {"characters beyond one byte are never taken (nor turned into '^')", "", 24, 1, 0, typing("b") + enter(), "ab",
     3, typing("a") + stroke(KEY_E, 0x20AC) + stroke(KEY_E, 0x15E) + stroke(0, 0x1F600) + stroke(KEY_E, 0xE9)},
  };
  for (const auto &c : cases) {
    scriptKeys(c.keys);
    for (const ScriptedKey &k : c.waiting) simulate_ukeypress(k.character, k.code);
    unsigned char length = (unsigned char)c.max;
    char *s = kinput(128, 200, c.initial, length, c.freeText, c.escapable);
    if (c.result) {
      EXPECT_STREQ(s, c.result) << c.what;
    } else {
      EXPECT_EQ(s, nullptr) << c.what;
    }
    EXPECT_EQ(length, c.length) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what << ": every key was read and the field left at the last";
    delete[] s;
  }
}

std::vector<ScriptedKey> up() { return stroke(KEY_UP); }
std::vector<ScriptedKey> down() { return stroke(KEY_DOWN); }

TEST_F(TextInput, UpAndDownStepThroughTheNamesAsIfTyped) {
  const std::vector<std::string> names = {"first", "second", "third"};
  const TextStep step = [&](const std::string &text, int by) { return steppedName(names, text, by); };
  const struct {
    const char *what;
    std::vector<ScriptedKey> keys;
    const char *result;
  } cases[] = {
    {"Down twice", down() + down() + enter(), "second"},
    {"Up from the empty field", up() + enter(), "third"},
    {"Down, Down, Up", down() + down() + up() + enter(), "first"},
    {"round past the last", up() + down() + enter(), "first"},
    {"the cursor stands behind the name", down() + typing("x") + enter(), "firstx"},
    {"and edits it as typed text", down() + backspace() + home() + del() + typing("F") + enter(), "Firs"},
    {"typed text steps to the next name after it", typing("sz") + down() + enter(), "third"},
    {"Esc after a step gives up", down() + esc(), nullptr},
  };
  for (const auto &c : cases) {
    scriptKeys(c.keys);
    unsigned char length = 8;
    char *s = kinput(316, 224, "", length, 0, 1, step);
    if (c.result) {
      EXPECT_STREQ(s, c.result) << c.what;
    } else {
      EXPECT_EQ(s, nullptr) << c.what;
    }
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what;
    delete[] s;
  }
  // Without a step, or with no names to step through, Up and Down do nothing.
  const std::vector<std::string> none;
  const TextStep noNames = [&](const std::string &text, int by) { return steppedName(none, text, by); };
  for (const TextStep &list : {TextStep(), noNames}) {
    scriptKeys(typing("ab") + up() + down() + enter());
    unsigned char length = 8;
    char *s = kinput(316, 224, "", length, 0, 1, list);
    EXPECT_STREQ(s, "ab");
    delete[] s;
  }
}

// What the field should show: the background it covers, the text in colour 18 and,
// when the cursor stands inside the field, its line in colour 254.
void drawField(BITMAP *b, BITMAP *background, int x, int y, const char *text, int cursor, int max) {
  blit(background, b, 0, 0, 0, 0, 640, 480);
  textprintf(b, pfont, x, y, COLOUR_HIGHLIGHT, "%s", text);
  if (cursor < max) hline(b, x + 8 * cursor, y + 15, x + 8 * cursor + 7, COLOUR_CURSOR);
}

TEST_F(TextInput, ShowsTextAndCursorAndLeavesTheScreenAsItFoundIt) {
  // A busy screen under an opaque and under a transparent text background.
  for (int mode : {COLOUR_BACKGROUND, -1}) {
    text_mode(mode);
    fillPattern(screen);
    BITMAP *before = create_bitmap(640, 480), *expected = create_bitmap(640, 480);
    blit(screen, before, 0, 0, 0, 0, 640, 480);
    // What each wait shows: the text so far and the cursor where it stands. With the
    // field full and the cursor after its last character no cursor is drawn.
    const struct {
      const char *text;
      int cursor;
    } shown[] = {{"ok", 0}, {"ok", 2}, {"oka", 3}, {"okay", 4}, {"okay", 3}};
    int wrong[5] = {-1, -1, -1, -1, -1};
    int wait = 0;
    auto check = [&] {
      drawField(expected, before, 296, 256, shown[wait].text, shown[wait].cursor, 4);
      wrong[wait] = differences(screen, expected);
      wait++;
    };
    scriptKeys({{KEY_END, check}, {KEY_A, check, 'a'}, {KEY_Y, check, 'y'}, {KEY_LEFT, check}, {KEY_ENTER, check, 13}});
    unsigned char length = 4;
    char *s = kinput(296, 256, "ok", length, 1, 0);
    EXPECT_STREQ(s, "okay");
    for (int i = 0; i < 5; i++) EXPECT_EQ(wrong[i], 0) << "text mode " << mode << ", wait " << i;
    EXPECT_EQ(differences(screen, before), 0) << "text mode " << mode << ": the field's rectangle is restored";
    delete[] s;

    // Given up with Esc after typing: restored just the same.
    scriptKeys(typing("xyz") + esc());
    length = 8;
    s = kinput(316, 224, "", length, 0, 1);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(differences(screen, before), 0) << "text mode " << mode << ", after Esc";
    destroy_bitmap(before);
    destroy_bitmap(expected);
  }
}

TEST_F(TextInput, AStepShowsTheNameWithTheCursorBehindIt) {
  fillPattern(screen);
  BITMAP *before = create_bitmap(640, 480), *expected = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  const std::vector<std::string> names = {"deep01", "deep0123"};
  int wrong[2] = {-1, -1};
  scriptKeys({{KEY_DOWN, nullptr},
              {KEY_DOWN, [&] {
                 drawField(expected, before, 316, 224, "deep01", 6, 8);
                 wrong[0] = differences(screen, expected);
               }},
              {KEY_ENTER, [&] {  // a name that fills the field: no cursor
                 drawField(expected, before, 316, 224, "deep0123", 8, 8);
                 wrong[1] = differences(screen, expected);
               }, 13}});
  unsigned char length = 8;
  char *s = kinput(316, 224, "", length, 0, 1,
                   [&](const std::string &text, int by) { return steppedName(names, text, by); });
  EXPECT_STREQ(s, "deep0123");
  EXPECT_EQ(wrong[0], 0);
  EXPECT_EQ(wrong[1], 0);
  EXPECT_EQ(differences(screen, before), 0);
  delete[] s;
  destroy_bitmap(before);
  destroy_bitmap(expected);
}

TEST_F(TextInput, TheCursorTakesTheAccentColourOfTheTimeOfDay) {
  const struct {
    long ticks;
    int accent;
  } cases[] = {{393120, COLOUR_NIGHT}, {393121, COLOUR_DAY}, {1310399, COLOUR_DAY}, {1310400, COLOUR_NIGHT}};
  for (auto c : cases) {
    setRawclock(c.ticks);
    set_palette(lightPal);
    scriptKeys(typing("a") + enter());
    unsigned char length = 8;
    delete[] kinput(316, 224, "", length, 0, 1);
    PALETTE now;
    get_palette(now);
    const RGB &want = basePal[c.accent];
    EXPECT_TRUE(now[COLOUR_CURSOR].r == want.r && now[COLOUR_CURSOR].g == want.g && now[COLOUR_CURSOR].b == want.b)
      << "at tick " << c.ticks;
    EXPECT_EQ(memcmp(now, lightPal, COLOUR_CURSOR * sizeof(RGB)), 0) << "no other entry changes";
  }
}

}  // namespace
