// Levels written as text: how the lines of a grid file become rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/rules/level_text.h"

TEST(LevelText, LinesBecomeRowsWithoutLineEndsBlanksOrComments) {
  typedef std::vector<std::string> Rows;
  struct {
    const char *text;
    Rows rows;
  } cases[] = {
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\r\ncd", {"ab", "cd"}},           // line ends of another system; no last line end
      {"# note\n\n  \nab \t\r\n", {"ab"}},  // comments and blank lines are skipped
      {" #x\n", {" #x"}},                    // only a line that starts with # is a comment
      {"a\rb\n", {"a\rb"}},                  // a carriage return inside a line stays
      {"", {}},
      {"\r\n\n", {}},
  };
  for (auto &c : cases) EXPECT_EQ(rowsOfText(c.text), c.rows) << "text \"" << c.text << "\"";
}
