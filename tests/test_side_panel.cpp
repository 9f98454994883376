// The editor's side panel on a memory screen, by day and by night, against a picture
// drawn here with the library.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/message.h"
#include "editor/side_panel.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "play/board_draw.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "support.h"

namespace {
// Ticks since midnight at a whole hour.
long ticksAt(int hour) { return (long)(hour * 3600 * TICKS_PER_SECOND); }

// The panel as it should look for `code` with the key words in `accent`; the
// preview is drawn layer by layer as `layers` says.
void drawExpectedPanel(BITMAP *b, int accent, int divider, const std::vector<RLE_SPRITE *> &layers, const char *name) {
  rectfill(b, 480, 0, 639, 479, COLOUR_BACKGROUND);
  for (int y = 0; y < 480; y += 8) draw_sprite(b, (BITMAP *)dfil[divider].dat, 480, y);
  for (RLE_SPRITE *layer : layers) draw_rle_sprite(b, layer, 548, 400);
  const struct { int y; const char *text, *key; } lines[] = {
    {16, "Brumo 2", ""}, {32, "level editor", ""}, {80, "Commands:", ""}, {104, "O - Open", "O"},
    {120, "S - Save", "S"}, {136, "ESC - quit", "ESC"}, {152, "T - Title", "T"}, {172, "Enter -", "Enter"},
    {186, "select tile", ""}, {206, "Space -", "Space"}, {222, "put tile", ""}, {242, "Del - remove tile", "Del"},
    // The designer's commands, below the lines above, which stay where they were.
    {262, "P - Play", "P"}, {278, "V - Check", "V"}, {294, "U - Undo", "U"}, {310, "R - Redo", "R"},
  };
  text_mode(COLOUR_BACKGROUND);
  for (auto l : lines) {
    textprintf(b, pfont, 488, l.y, COLOUR_TEXT, "%s", l.text);
    textprintf(b, pfont, 488, l.y, accent, "%s", l.key);
  }
  textprintf_centre(b, pfont, 559, 376, COLOUR_TEXT, "Tile:");
  textprintf_centre(b, pfont, 560, 432, COLOUR_TEXT, "%s", name);
}

class SidePanel : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    expected = create_bitmap(640, 480);
  }
  void TearDown() override {
    destroy_bitmap(expected);
    ScreenTest::TearDown();
  }
  BITMAP *expected = nullptr;
};

TEST_F(SidePanel, CommandsPreviewAndNameByDayAndByNight) {
  RLE_SPRITE *ground = tile[TILE_EMPTY].image;
  const struct {
    const char *what;
    int hour;
    unsigned char code;
    int accent, divider;
    std::vector<RLE_SPRITE *> preview;
    const char *name;
  } cases[] = {
    {"the hero facing east at noon", 12, TILE_START_E, COLOUR_DAY, OBJ_DIVIDER_DAY, {ground, brumoPic[DIR_EAST][0]}, "Brumo E"},
    {"a red pipe west-east at 21:00", 21, TILE_PIPE_R_WE, COLOUR_NIGHT, OBJ_DIVIDER_NIGHT,
     {ground, tile[TILE_PIPE_FLOOR_WE].image, tile[TILE_PIPE_R_WE].image}, "Red pipe WE"},
    {"a spinpipe north-south at 05:00", 5, TILE_SPINPIPE_NS, COLOUR_NIGHT, OBJ_DIVIDER_NIGHT,
     {ground, tile[TILE_PIPE_FLOOR_NS].image, tile[TILE_SPINPIPE_NS].image}, "Spinpipe NS"},
    {"a tree at 19:00", 19, TILE_TREE, COLOUR_DAY, OBJ_DIVIDER_DAY, {ground, tile[TILE_TREE].image}, "Tree"},
    {"the hero facing north at 23:00", 23, TILE_START_N, COLOUR_NIGHT, OBJ_DIVIDER_NIGHT, {ground, brumoPic[DIR_NORTH][0]}, "Brumo N"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    setRawclock(ticksAt(c.hour));
    fillPattern(screen);
    fillPattern(expected);
    drawExpectedPanel(expected, c.accent, c.divider, c.preview, c.name);
    text_mode(-1);
    printInfo(c.code);
    EXPECT_EQ(differences(screen, expected), 0);
  }
}

TEST_F(SidePanel, LeavesTheTextBackgroundForTheMessageLine) {
  text_mode(-1);
  printInfo(TILE_KEY);
  fillPattern(screen);
  message("Title:");
  // " Title: " is 8 characters: every pixel of the line is text or background 11.
  for (int x = 24; x < 24 + 8 * 8; x++)
    for (int y = 200; y < 216; y++) {
      int c = getpixel(screen, x, y);
      ASSERT_TRUE(c == COLOUR_BACKGROUND || c == COLOUR_HIGHLIGHT) << x << "," << y << ": " << c;
    }
}

// The editor finds each key's command in the table the panel lists, so a key stands
// in it once, and the listed lines go down the panel in order above "Tile:".
TEST(EditorCommands, EachKeyOnceAndThePanelLinesInOrderAboveTheTile) {
  int lastY = 80;  // "Commands:"
  for (const EditorCommand &command : EDITOR_COMMANDS) {
    SCOPED_TRACE(command.line ? command.line : "a cursor key");
    EXPECT_EQ(findEditorCommand(command.key), &command);
    ASSERT_NE(command.run, nullptr);
    if (!command.line) continue;
    ASSERT_NE(command.keyWord, nullptr);
    EXPECT_EQ(strncmp(command.line, command.keyWord, strlen(command.keyWord)), 0);
    EXPECT_GT(command.y, lastY);
    lastY = command.y;
    if (command.more) {
      EXPECT_GT(command.moreY, lastY);
      lastY = command.moreY;
    }
  }
  EXPECT_LE(lastY + 16, 376);
  EXPECT_EQ(findEditorCommand(KEY_A), nullptr);
}

}  // namespace
