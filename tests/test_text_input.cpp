// The line input on a memory screen with scripted keystrokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

class TextInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadGameData()) << "the data file " << builtDataFile() << " is needed";
    useMemoryScreen();
    text_mode(COLOUR_BACKGROUND);
  }
  void TearDown() override { setRawclock(-1); }
};

std::vector<ScriptedKey> operator+(std::vector<ScriptedKey> a, const std::vector<ScriptedKey> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<ScriptedKey> key(int code, int character = 0) { return {{code, nullptr, character}}; }

TEST_F(TextInput, EditsTheLineAndReturnsIt) {
  scriptKeys(typing("ab") + key(KEY_LEFT) + typing("x") + key(KEY_ENTER, 13));
  unsigned char length = 8;
  char *s = kinput(316, 224, "", length, 0, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "axb");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  delete[] s;
}

}  // namespace
