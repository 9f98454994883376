// The line input on a memory screen with scripted keystrokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/key_bindings.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/letter_picker.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "editor/rules/level_file.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

// Fixture for the line input. The tests script the keystrokes first and then call kinput, which
// takes them one at a time until the field is left.
class TextInput : public ScreenTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base set-up ends this one too, so the text mode is not touched on a
    // screen that was never set up.
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    text_mode(COLOUR_BACKGROUND);
  }
};

// A keystroke that carries a character.
Keys stroke(int code, int character = 0) { return {{code, nullptr, character}}; }

// Typing "ab" puts the cursor at 2, Left moves it to 1, and the "x" goes in there, giving "axb".
TEST_F(TextInput, EditsTheLineAndReturnsIt) {
  scriptKeys(typing("ab") + stroke(KEY_LEFT) + typing("x") + stroke(KEY_ENTER, 13));
  // The length works both ways: it goes in as the most characters the field holds and comes back
  // as the characters in the line plus one, here 3 + 1 = 4. It therefore has to be a variable and
  // be set again before each call.
  unsigned char length = 8;
  char *s = kinput(316, 224, "", length, 0, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "axb");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  // The returned line belongs to the caller and is released with delete[].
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

// Each row opens a new field, feeds it keys and checks the line, the length reported and that no
// scripted key is left over. A row has to end with the key that leaves the field, because kinput
// goes on waiting until then.
TEST_F(TextInput, KeySequences) {
  const struct {
    const char *what;
    const char *initial;
    // Goes in through the length argument, so it counts characters without the extra one that
    // comes back.
    int max;
    // With freeText 0 the field takes only the file-name characters, with 1 the printable ones
    // from blank to "~". With escapable 0, Esc is read and has no effect.
    unsigned char freeText, escapable;
    std::vector<ScriptedKey> keys;
    const char *result;  // null: given up
    // The length after the call, one more than the characters in the line. It is set on giving up
    // as well: "abc" and then Esc returns null but reports 4.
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
    // These go into the library's key buffer instead of the script, so the field finds them before
    // it waits for its first scripted key: "ab" waiting and a scripted "c" give "abc".
    for (const ScriptedKey &k : c.waiting) simulate_ukeypress(k.character, k.code);
    unsigned char length = (unsigned char)c.max;
    char *s = kinput(128, 200, c.initial, length, c.freeText, c.escapable);
    // Null stands for a field that was given up, so it is compared as a pointer and not as text.
    if (c.result) {
      EXPECT_STREQ(s, c.result) << c.what;
    } else {
      EXPECT_EQ(s, nullptr) << c.what;
    }
    EXPECT_EQ(length, c.length) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what << ": every key was read and the field left at the last";
    // After Esc the pointer is null, for which delete[] does nothing.
    delete[] s;
  }
}

std::vector<ScriptedKey> up() { return stroke(KEY_UP); }
std::vector<ScriptedKey> down() { return stroke(KEY_DOWN); }

// A step replaces the whole line with a neighbouring name and puts the cursor behind it, after
// which the line is edited like typed text. For example "first" loses its "t" to Backspace, Home
// and Del take the "f", and "F" makes it "Firs".
TEST_F(TextInput, UpAndDownStepThroughTheNamesAsIfTyped) {
  const std::vector<std::string> names = {"first", "second", "third"};
  // The field passes its current text and a direction, and the callback picks the name. The place
  // in the list follows from the text alone: "sz" is no name, but it sorts between "second" and
  // "third", so Down gives "third".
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
  // Here the field does have a callback, but the list behind it is empty. That is a different path
  // from the default-constructed TextStep beside it, and both must leave "ab" and its cursor
  // alone.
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
  // Starting from the whole background each time wipes the text and cursor of an earlier call, so
  // one bitmap serves for every wait.
  blit(background, b, 0, 0, 0, 0, 640, 480);
  // The library prints in whatever text mode is set at this moment, so the text's background is
  // opaque or transparent as the calling test chose.
  textprintf(b, pfont, x, y, COLOUR_HIGHLIGHT, "%s", text);
  // The cursor is the lowest row of a character cell 8 pixels wide and 16 high. At x 296 and
  // cursor 2 it runs from 312 to 319. A cursor equal to max stands behind the last cell, where
  // nothing is drawn.
  if (cursor < max) hline(b, x + 8 * cursor, y + 15, x + 8 * cursor + 7, COLOUR_CURSOR);
}

TEST_F(TextInput, ShowsTextAndCursorAndLeavesTheScreenAsItFoundIt) {
  // A busy screen under an opaque and under a transparent text background.
  for (int mode : {COLOUR_BACKGROUND, -1}) {
    // Set before the field opens, because the expected picture is printed in the same mode as the
    // field's own text.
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
    // The value -1 marks a wait that never came, so a check that did not run fails the comparison
    // with 0 below.
    int wrong[5] = {-1, -1, -1, -1, -1};
    int wait = 0;
    // Runs while the field waits for a key, before that key takes effect, so shown[0] is the field
    // as it opened and shown[1] the field after End. It moves on by one entry per call, so the
    // script must hold as many checks as there are entries.
    auto check = [&] {
      drawField(expected, before, 296, 256, shown[wait].text, shown[wait].cursor, 4);
      wrong[wait] = differences(screen, expected);
      wait++;
    };
    scriptKeys({{KEY_END, check}, {KEY_A, check, 'a'}, {KEY_Y, check, 'y'}, {KEY_LEFT, check}, {KEY_ENTER, check, 13}});
    // The same 4 that drawField gets as its max: "ok" and two more characters fill the field,
    // which brings about the wait without a cursor.
    unsigned char length = 4;
    char *s = kinput(296, 256, "ok", length, 1, 0);
    EXPECT_STREQ(s, "okay");
    for (int i = 0; i < 5; i++) EXPECT_EQ(wrong[i], 0) << "text mode " << mode << ", wait " << i;
    EXPECT_EQ(differences(screen, before), 0) << "text mode " << mode << ": the field's rectangle is restored";
    delete[] s;

    // Given up with Esc after typing: restored just the same.
    scriptKeys(typing("xyz") + esc());
    // The first call has overwritten the length, so the field's size has to be given again.
    length = 8;
    s = kinput(316, 224, "", length, 0, 1);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(differences(screen, before), 0) << "text mode " << mode << ", after Esc";
    // Both bitmaps are made anew for each text mode, so they are released inside the loop.
    destroy_bitmap(before);
    destroy_bitmap(expected);
  }
}

// The names are 6 and 8 characters long in a field of 8, so the first leaves room for a cursor and
// the second does not.
TEST_F(TextInput, AStepShowsTheNameWithTheCursorBehindIt) {
  fillPattern(screen);
  BITMAP *before = create_bitmap(640, 480), *expected = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  const std::vector<std::string> names = {"deep01", "deep0123"};
  int wrong[2] = {-1, -1};
  // The first Down has no check, since nothing has been stepped yet. The check on the second Down
  // sees the result of the first, and the one on Enter sees the result of the second.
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

// The ticks lie in pairs on either side of the two changes. 393120 still counts as night and
// 393121 as day, 1310399 is the last tick of day and 1310400 is night again.
TEST_F(TextInput, TheCursorTakesTheAccentColourOfTheTimeOfDay) {
  const struct {
    long ticks;
    int accent;
  } cases[] = {{393120, COLOUR_NIGHT}, {393121, COLOUR_DAY}, {1310399, COLOUR_DAY}, {1310400, COLOUR_NIGHT}};
  for (auto c : cases) {
    setRawclock(c.ticks);
    // Reloaded in each round, because the field changes the cursor's entry and leaves it changed.
    // Otherwise a round could pass on the colour set by the one before.
    set_palette(lightPal);
    scriptKeys(typing("a") + enter());
    unsigned char length = 8;
    delete[] kinput(316, 224, "", length, 0, 1);
    PALETTE now;
    get_palette(now);
    // The wanted colour comes from the game palette, although lightPal is the one loaded: the
    // field copies the accent's colour into the cursor's entry.
    const RGB &want = basePal[c.accent];
    EXPECT_TRUE(now[COLOUR_CURSOR].r == want.r && now[COLOUR_CURSOR].g == want.g && now[COLOUR_CURSOR].b == want.b)
      << "at tick " << c.ticks;
    // The byte count ends just before the cursor's own entry, so this compares the entries from 0
    // up to it.
    EXPECT_EQ(memcmp(now, lightPal, COLOUR_CURSOR * sizeof(RGB)), 0) << "no other entry changes";
  }
}

// The caller owns the copy and has to destroy it.
BITMAP *copyOfScreen() {
  BITMAP *b = create_bitmap(640, 480);
  blit(screen, b, 0, 0, 0, 0, 640, 480);
  return b;
}

// The last key a screen took was the keyboard's: a field opens without its picker.
void lastKeyFromTheKeyboard() {
  // The key is read here and not left for the field, so the script is empty again and only the
  // record of which device spoke last remains.
  scriptKeys(keyPresses({KEY_X}));
  readKey();
}

const std::vector<std::string> NAMES = {"first", "second", "third"};

// The gamepad alone types in a field with the picker: the first button a character,
// the directions the mark, the second a deletion, start the line.
TEST_F(TextInput, TheGamepadTypesWithThePicker) {
  // The marks follow the picker's rows of 13 cells. In the third row Up goes from cell 0 to 52,
  // which is "0", then Left to 51 and Up to 38, which is "m". In the fourth, Left from cell 0
  // reaches OK at 64, which refuses the empty line, and two more reach "_" at 62.
  const struct {
    const char *what;
    int max;
    unsigned char freeText, escapable;
    // In such a field Up and Down choose a name instead of moving the mark, and the mark goes to
    // OK. From there Right comes round to "A", which is how "third" becomes "thirdA".
    bool stepped;  // the field steps the names of NAMES
    Keys keys;
    const char *result;  // null: given up
    int length;
  } cases[] = {
    {"a button before the picker shows only shows it", 8, 0, 1, false,
     padPresses({ROLE_CONFIRM, ROLE_CONFIRM, ROLE_PAUSE}), "A", 2},
    {"a direction shows it and moves the mark", 8, 0, 1, false,
     padPresses({ROLE_RIGHT, ROLE_CONFIRM, ROLE_DOWN, ROLE_CONFIRM, ROLE_PAUSE}), "BO", 3},
    {"Up from the top row goes round to the bottom one", 8, 0, 1, false,
     padPresses({ROLE_UP, ROLE_CONFIRM, ROLE_LEFT, ROLE_UP, ROLE_CONFIRM, ROLE_PAUSE}), "0m", 3},
    {"Left from the first cell is OK, which takes no empty line", 8, 0, 1, false,
     padPresses({ROLE_LEFT, ROLE_CONFIRM, ROLE_LEFT, ROLE_LEFT, ROLE_CONFIRM, ROLE_RIGHT, ROLE_RIGHT, ROLE_CONFIRM}),
     "_", 2},
    {"the cell Del deletes before the cursor", 8, 0, 1, false,
     padPresses({ROLE_CONFIRM, ROLE_CONFIRM, ROLE_RIGHT, ROLE_CONFIRM, ROLE_LEFT, ROLE_LEFT, ROLE_LEFT,
                 ROLE_CONFIRM, ROLE_PAUSE}),
     "A", 2},
    {"the second button deletes, then gives up on the empty field", 8, 0, 1, false,
     padPresses({ROLE_CONFIRM, ROLE_CONFIRM, ROLE_BACK, ROLE_BACK}), nullptr, 1},
    {"where Esc does nothing the second button on the empty field does nothing", 24, 1, 0, false,
     padPresses({ROLE_BACK, ROLE_BACK, ROLE_CONFIRM, ROLE_PAUSE}), "A", 2},
    {"start on an empty field waits", 24, 1, 0, false,
     padPresses({ROLE_PAUSE, ROLE_PAUSE, ROLE_CONFIRM, ROLE_PAUSE}), "A", 2},
    {"a full field takes no more", 2, 1, 0, false,
     padPresses({ROLE_PAUSE, ROLE_CONFIRM, ROLE_CONFIRM, ROLE_CONFIRM, ROLE_PAUSE}), "AA", 3},
    {"free text offers the blank after the underscore", 24, 1, 0, false,
     padPresses({ROLE_PAUSE, ROLE_CONFIRM, ROLE_UP, ROLE_UP, ROLE_UP, ROLE_LEFT, ROLE_LEFT, ROLE_LEFT, ROLE_CONFIRM,
                 ROLE_RIGHT, ROLE_CONFIRM, ROLE_PAUSE}),
     "A_ ", 4},
    {"the keyboard types beside the picker", 8, 0, 1, false,
     padPresses({ROLE_CONFIRM, ROLE_CONFIRM}) + typing("b") + padPress(ROLE_CONFIRM) + enter(), "AbA", 4},
    {"Up and Down step the names; the mark goes to OK", 8, 0, 1, true,
     padPresses({ROLE_DOWN, ROLE_DOWN, ROLE_CONFIRM}), "second", 7},
    {"a stepped name typed on", 8, 0, 1, true,
     padPresses({ROLE_UP, ROLE_RIGHT, ROLE_CONFIRM, ROLE_PAUSE}), "thirdA", 7},
  };
  const TextStep step = [&](const std::string &text, int by) { return steppedName(NAMES, text, by); };
  for (const auto &c : cases) {
    // Needed before every row: rows end with a press of the pad, and a field opened after one
    // shows its picker at once. The first press would then type instead of only showing the
    // picker.
    lastKeyFromTheKeyboard();
    scriptKeys(c.keys);
    unsigned char length = (unsigned char)c.max;
    // The last argument turns the picker on. Rows that are not stepped pass an empty callback,
    // which leaves Up and Down to move the mark.
    char *s = kinput(296, 256, "", length, c.freeText, c.escapable, c.stepped ? step : nullptr, true);
    if (c.result) {
      EXPECT_STREQ(s, c.result) << c.what;
    } else {
      EXPECT_EQ(s, nullptr) << c.what;
    }
    EXPECT_EQ(length, c.length) << c.what;
    EXPECT_EQ(scriptedKeysLeft(), 0) << c.what << ": every press was read and the field left at the last";
    delete[] s;
  }
}

// Without the picker (the editor's prompts) the pad is not heard; with it, a field
// opened just after a press of the pad's shows the picker at once.
TEST_F(TextInput, ThePickerIsTheGamepadsAlone) {
  lastKeyFromTheKeyboard();
  // The field still takes the two pad presses from the script but does nothing with them, so only
  // "ab" arrives.
  scriptKeys(padPresses({ROLE_CONFIRM, ROLE_RIGHT}) + typing("ab") + enter());
  unsigned char length = 8;
  char *s = kinput(128, 200, "", length, 0, 1);
  EXPECT_STREQ(s, "ab");
  delete[] s;

  scriptKeys(padPresses({ROLE_CONFIRM}));
  // Reading the press outside a field makes the pad the device heard last, which is what the next
  // field goes by when it opens.
  EXPECT_EQ(readKey().padRole, ROLE_CONFIRM);
  EXPECT_TRUE(lastKeyFromPad());
  // Two presses are enough here, the first typing "A" and start taking the line. With the picker
  // still hidden the first would only have shown it.
  scriptKeys(padPresses({ROLE_CONFIRM, ROLE_PAUSE}));
  length = 8;
  s = kinput(316, 224, "", length, 0, 1, nullptr, true);
  EXPECT_STREQ(s, "A") << "the first button types at once";
  delete[] s;
}

// The picker stands under the day or night picture, the marked cell framed in the
// cursor's colour, and the screen is as it was once the field goes.
TEST_F(TextInput, ThePickerShowsTheMarkAndLeavesTheScreenAsItFoundIt) {
  lastKeyFromTheKeyboard();
  // A tick within the day, so the cursor's colour does not depend on when the test runs.
  setRawclock(500000);
  set_palette(lightPal);
  fillPattern(screen);
  BITMAP *before = create_bitmap(640, 480);
  blit(screen, before, 0, 0, 0, 0, 640, 480);
  // Must be the same set as the field's freeText of 0 below, because the picker's area is worked
  // out from its cells.
  const std::string cells = pickerCells(false);
  const PickerArea area = pickerArea(cells);
  EXPECT_GE(area.y, PICTURE_Y + PICTURE_H) << "below the picture";
  EXPECT_LE(area.y + area.h, 480);
  EXPECT_EQ(area.x + area.w / 2, 320) << "centred";
  // Values no comparison can give, so that the checks on outside and frameOfB fail if the callback
  // on Enter never runs.
  int outside = -1, frameOfB = -1, frameOfA = -1;
  bool keyboardOnly = false;
  // While the field waits for "b" the screen already differs by the typed "a", yet the picker's
  // area is untouched. The pad then shows the picker with the mark on "A" and moves it to "B".
  // Enter comes from the keyboard, so it takes the line and does not type the marked cell: the
  // result is "ab".
  scriptKeys(typing("a") + keyPress(KEY_B, [&] { keyboardOnly = differences(screen, before) > 0 &&
                                                   sameRegion(screen, before, area.x, area.y, area.w, area.h); }, 'b') +
             padPresses({ROLE_CONFIRM, ROLE_RIGHT}) + keyPress(KEY_ENTER, [&] {
               BITMAP *now = copyOfScreen();
               // Nothing changes outside the field and the picker.
               rectfill(now, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, 0);
               // The field's rectangle, 8 characters of 8 pixels and 16 rows. It is blanked in
               // both copies together with the picker's area, so any difference left lies outside
               // the two.
               rectfill(now, 316, 224, 316 + 64 - 1, 224 + 15, 0);
               // A second copy is needed because the untouched one is compared with the screen
               // again after the field has gone.
               BITMAP *was = create_bitmap(640, 480);
               blit(before, was, 0, 0, 0, 0, 640, 480);
               rectfill(was, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, 0);
               rectfill(was, 316, 224, 316 + 64 - 1, 224 + 15, 0);
               outside = differences(now, was);
               destroy_bitmap(now);
               destroy_bitmap(was);
               // The second cell begins one cell width to the right. The pixel is on its top edge,
               // one in from the corner, and the same spot of the first cell is read next to show
               // that the frame has left it.
               frameOfB = getpixel(screen, area.x + PICKER_CELL_W + 1, area.y);
               frameOfA = getpixel(screen, area.x + 1, area.y);
             }, 13));
  unsigned char length = 8;
  char *s = kinput(316, 224, "", length, 0, 1, nullptr, true);
  EXPECT_STREQ(s, "ab");
  EXPECT_TRUE(keyboardOnly) << "the keyboard's typing shows no picker";
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(frameOfB, COLOUR_CURSOR) << "the marked cell is framed";
  EXPECT_NE(frameOfA, COLOUR_CURSOR);
  EXPECT_EQ(differences(screen, before), 0) << "the field and the picker's area are put back";
  delete[] s;
  destroy_bitmap(before);
}

// The file-name set has 26 + 26 + 10 + 1 characters and two actions, 65 cells or five full rows of
// 13. The free set has 97, seven rows of 13 and a last row of six.
TEST(LetterPicker, CellsAndMoves) {
  const std::string names = pickerCells(false), free = pickerCells(true);
  EXPECT_EQ(names, std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") + PICK_DELETE +
                       PICK_DONE);
  EXPECT_EQ(free.size(), 95u + 2) << "every printable character once, and the two actions";
  // With 97 cells and each of the 95 characters found exactly once, the two action codes must lie
  // outside 32 to 126, so no typed character can be taken for an action.
  for (int c = 32; c <= 126; c++) EXPECT_EQ(std::count(free.begin(), free.end(), (char)c), 1) << c;
  const struct {
    bool freeText;
    // Sideways the cells form one ring: 64 and one to the right is 0. Up and down keep the column:
    // 3 up is 3 + 52 = 55. In the free set 90 is in column 12, but the row below ends at 96, so
    // the mark stops there, and going down from 96, in column 5, leads to 5.
    int mark, dx, dy, moved;
  } cases[] = {
    {false, 0, 1, 0, 1},    {false, 12, 1, 0, 13},  // on from a row's end to the next row
    {false, 0, -1, 0, 64},  {false, 64, 1, 0, 0},   // round from the first cell to the last
    {false, 3, 0, 1, 16},   {false, 3, 0, -1, 55},  // rows keep the column, round from the top
    {false, 55, 0, 1, 3},   {true, 90, 0, 1, 96},   // below a short last row: its last cell
    {true, 96, 0, 1, 5},    {true, 5, 0, -1, 96},
  };
  for (const auto &c : cases)
    EXPECT_EQ(pickerMarkMoved(c.freeText ? free : names, c.mark, c.dx, c.dy), c.moved)
        << c.mark << " by " << c.dx << ", " << c.dy;
}

}  // namespace
