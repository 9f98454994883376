// The tile picker on a memory screen with scripted keys: its moves, its choices and
// its picture.
#include <gtest/gtest.h>

#include <vector>

#include "editor/tile_picker.h"
#include "platform/allegro.h"
#include "play/board_draw.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "scripted_keys.h"
#include "support.h"

namespace {
// Scripted key presses are fed into selectTile, and the framed slot or the whole screen is
// examined while each key is awaited. The 26 slots lie in two rows of 13, and the functions here
// turn a slot number into pixel positions for both the checks and a reference picture drawn
// independently. A script's callback runs before its key takes effect, so it sees the result of
// the key before it. The script must be set before selectTile is called, and the results are
// compared once it has returned.
int columnOf(int slot) { return slot <= 13 ? slot - 1 : slot - 14; }
int rowOf(int slot) { return slot <= 13 ? 0 : 1; }

// Whether the outline one pixel around slot's picture is drawn in colour 0 all round.
bool framed(BITMAP *b, int slot) {
  // Each slot is 25 pixels from the next and its frame starts one pixel up and left of its
  // picture. Slot 18 is column 4 of row 1, so its frame starts at (258, 220).
  int left = 158 + 25 * columnOf(slot), top = 195 + 25 * rowOf(slot);
  // Index 25 is included so that the far corners count. Neighbouring frames share an edge, x 183
  // for slots 1 and 2, so all four sides must match before a slot counts as framed.
  for (int i = 0; i <= 25; i++) {
    if (getpixel(b, left + i, top) != COLOUR_TEXT || getpixel(b, left + i, top + 25) != COLOUR_TEXT) return false;
    if (getpixel(b, left, top + i) != COLOUR_TEXT || getpixel(b, left + 25, top + i) != COLOUR_TEXT) return false;
  }
  return true;
}

// The one framed slot on the screen, or -1 when there is not exactly one.
int framedSlot(BITMAP *b) {
  int found = -1;
  for (int slot = 1; slot <= 26; slot++) {
    if (!framed(b, slot)) continue;
    // A frame left behind by an earlier move makes a second match and gives the same -1 as no
    // frame at all.
    if (found != -1) return -1;
    found = slot;
  }
  return found;
}

// The picker as it should look with `slot` framed and named `name`.
void drawExpectedPicker(BITMAP *b, int slot, const char *name) {
  clear_to_color(b, COLOUR_BACKGROUND);
  BITMAP *strip = (BITMAP *)dfil[OBJ_SIDE_STRIP].dat;
  for (int y = 0; y < 480; y += 8) {
    draw_sprite(b, strip, 57, y);
    draw_sprite(b, strip, 580, y);
  }
  for (int s = 1; s <= 26; s++) {
    int x = 159 + 25 * columnOf(s), y = 196 + 25 * rowOf(s);
    draw_rle_sprite(b, tile[TILE_EMPTY].image, x, y);
    if (s <= 22) {
      // From slot 9 on, a piece of floor goes under the pipe, north-south for odd slots and
      // west-east for even ones. It must be drawn first, because it shows through the transparent
      // parts of the pipe.
      if (s >= 9) draw_rle_sprite(b, tile[s % 2 ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE].image, x, y);
      draw_rle_sprite(b, tile[s].image, x, y);
    } else {
      // The last four slots are not tile codes here: slots 23 to 26 take the first picture of
      // brumoPic's directions 0 to 3.
      draw_rle_sprite(b, brumoPic[s - 23][0], x, y);
    }
  }
  // The frame is drawn after all the pictures, so none of them can cover part of it.
  int left = 158 + 25 * columnOf(slot), top = 195 + 25 * rowOf(slot);
  rect(b, left, top, left + 25, top + 25, COLOUR_TEXT);
  textprintf_centre(b, pfont, 320, 168, COLOUR_TEXT, "%s", name);
}

class TilePicker : public ScreenTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function; this macro stops here
    // as well.
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    text_mode(COLOUR_BACKGROUND);  // as the editor leaves it
  }
};

TEST_F(TilePicker, MovesWithinTheRowsAndChooses) {
  const struct {
    const char *name;
    unsigned char position;
    std::vector<int> keys;
    // One entry for each key, taken before that key acts: Up, Down, Enter from slot 5 gives 5, 5,
    // 18, so the last entry shows where the last move landed.
    std::vector<int> framedAtEachKey;
    short result;
    unsigned char positionAfter, codeAfter;
  } cases[] = {
    {"Enter chooses the slot it opens on", 1, {KEY_ENTER}, {1}, 1, 1, TILE_TREE},
    {"Space chooses", 9, {KEY_SPACE}, {9}, 1, 9, TILE_PIPE_R_NS},
    {"a letter chooses", 5, {KEY_A}, {5}, 1, 5, TILE_GATE_OPEN},
    {"slot 22 is the spinpipe west-east", 22, {KEY_ENTER}, {22}, 1, 22, TILE_SPINPIPE_WE},
    {"slot 23 is the hero facing north", 23, {KEY_ENTER}, {23}, 1, 23, TILE_START_N},
    {"slot 26 is the hero facing south", 26, {KEY_ENTER}, {26}, 1, 26, TILE_START_S},
    {"Left stops at slot 1", 1, {KEY_LEFT, KEY_ENTER}, {1, 1}, 1, 1, TILE_TREE},
    {"Left stops at slot 14", 14, {KEY_LEFT, KEY_ENTER}, {14, 14}, 1, 14, TILE_PIPE_B_WE},
    {"Right stops at slot 13", 13, {KEY_RIGHT, KEY_ENTER}, {13, 13}, 1, 13, TILE_PIPE_B_NS},
    {"Right stops at slot 26", 26, {KEY_RIGHT, KEY_ENTER}, {26, 26}, 1, 26, TILE_START_S},
    {"Up stops in row 0, Down goes below", 5, {KEY_UP, KEY_DOWN, KEY_ENTER}, {5, 5, 18}, 1, 18, TILE_PIPE_RB_WE},
    {"Down stops in row 1, Up goes above", 18, {KEY_DOWN, KEY_UP, KEY_ENTER}, {18, 18, 5}, 1, 5, TILE_GATE_OPEN},
    {"Right to the end of row 0", 12, {KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, {12, 13, 13}, 1, 13, TILE_PIPE_B_NS},
    {"Left to the start of row 1", 15, {KEY_LEFT, KEY_LEFT, KEY_SPACE}, {15, 14, 14}, 1, 14, TILE_PIPE_B_WE},
    {"Left from slot 24 to the north-facing hero", 24, {KEY_LEFT, KEY_ENTER}, {24, 23}, 1, 23, TILE_START_N},
    {"Esc after moving changes nothing", 3, {KEY_RIGHT, KEY_DOWN, KEY_ESC}, {3, 4, 17}, 0, 3, 77},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> seen;
    std::vector<ScriptedKey> script;
    for (int k : c.keys) script.push_back({k, [&] { seen.push_back(framedSlot(screen)); }});
    scriptKeys(script);
    // The 77 is there for the Esc row, which must get it back unchanged, along with position 3
    // although the frame had moved on to slot 17.
    unsigned char position = c.position, code = 77;
    EXPECT_EQ(selectTile(position, code), c.result);
    EXPECT_EQ(position, c.positionAfter);
    EXPECT_EQ(code, c.codeAfter);
    EXPECT_EQ(seen, c.framedAtEachKey);
    EXPECT_EQ(scriptedKeysLeft(), 0);
  }
}

TEST_F(TilePicker, ShowsEverySlotTheFrameAndTheName) {
  // The screen at each wait against the expected picture: the moves leave no trace of
  // the frames before and no gap in the side strips.
  BITMAP *expected = create_bitmap(640, 480);
  std::vector<int> differing;
  auto expect = [&](int slot, const char *name) {
    // The callback runs long after this call has ended, so slot and name are copied into it, while
    // the list of results is shared by reference.
    return [&differing, expected, slot, name] {
      drawExpectedPicker(expected, slot, name);
      differing.push_back(differences(screen, expected));
    };
  };
  std::vector<ScriptedKey> script = {
    {KEY_UP, expect(26, "Brumo, facing south")},
    {KEY_DOWN, expect(13, "Blue pipe north-south")},
  };
  for (int i = 0; i < 7; i++) script.push_back({KEY_LEFT, nullptr});  // 26 to 19
  script.push_back({KEY_RIGHT, expect(19, "Green&blue pipe north-south")});
  script.push_back({KEY_ESC, expect(20, "Green&blue pipe west-east")});
  scriptKeys(script);
  // With a pattern on the screen beforehand, any pixel the picker leaves unpainted shows up as a
  // difference.
  fillPattern(screen);
  unsigned char position = 26, code = TILE_TREE;
  EXPECT_EQ(selectTile(position, code), 0);
  // Four zeros also prove that all four callbacks ran.
  EXPECT_EQ(differing, std::vector<int>({0, 0, 0, 0}));
  destroy_bitmap(expected);
}

}  // namespace
