// Renders what the data file holds to PNG pictures for a person to look at: the
// tiles, the hero, level 1 as the board draws it, the title menu by day and by night,
// the font, and the washed-out versions of the board and the menu; the tiles, the
// boards and the menu again with the colour assist on (*_assist.png); and every level
// file named, or found in a folder named, as its board at the hero's start.
// Usage: brumo2_art_preview brumo2.dat OUTPUT_DIR [LEVEL.bru | FOLDER]...
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/colour_assist.h"
#include "editor/rules/level_file.h"
#include "play/rules/course.h"
#include "play/rules/levels.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "shell/title_menu.h"

static std::string outDir;

static RLE_SPRITE *rle(int object) { return (RLE_SPRITE *)dfil[object].dat; }
static BITMAP *bmp(int object) { return (BITMAP *)dfil[object].dat; }

// Writes the picture as PNG, enlarged `zoom` times without smoothing.
static void savePng(BITMAP *b, const RGB *pal, const char *name, int zoom) {
  std::string pcx = outDir + "/" + name + ".pcx";
  std::string png = outDir + "/" + name + ".png";
  save_pcx(pcx.c_str(), b, pal);
  std::string cmd = "convert '" + pcx + "' -scale " + std::to_string(zoom * 100) + "% '" + png + "'";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "convert failed for %s\n", name);
  std::remove(pcx.c_str());
}

static const int HERO_OBJECT[4] = {OBJ_HERO_NORTH, OBJ_HERO_WEST, OBJ_HERO_EAST, OBJ_HERO_SOUTH};
static const int FRAME_PICTURE[12] = {1, 2, 2, 3, 3, 2, 1, 4, 4, 5, 5, 4};

static void tileSheet(const char *name) {
  // Row 1: every tile over the ground; row 2: over the background, to see what is clear.
  BITMAP *b = create_bitmap(29 * 26 + 2, 2 * 26 + 2);
  clear_to_color(b, COLOUR_BACKGROUND);
  for (int code = 0; code < NUM_TILES; code++) {
    int x = 2 + code * 26;
    draw_rle_sprite(b, tileImage(TILE_EMPTY), x, 2);
    if (code >= TILE_PIPE_R_NS && code <= TILE_SPINPIPE_WE)
      draw_rle_sprite(b, tileImage(code % 2 ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE), x, 2);
    draw_rle_sprite(b, tileImage(code), x, 2);
    draw_rle_sprite(b, tileImage(code), x, 28);
  }
  savePng(b, basePal, name, 3);
  destroy_bitmap(b);
}

static void heroSheet() {
  // Four rows of the five pictures, then the twelve frames of a slide, on grass.
  BITMAP *b = create_bitmap(17 * 26 + 2, 4 * 26 + 2);
  clear_to_color(b, COLOUR_BACKGROUND);
  for (int d = 0; d < 4; d++) {
    for (int p = 0; p < 5; p++) {
      int x = 2 + p * 26, y = 2 + d * 26;
      draw_rle_sprite(b, tile[TILE_EMPTY].image, x, y);
      draw_rle_sprite(b, rle(HERO_OBJECT[d] + p), x, y);
    }
    for (int f = 0; f < 12; f++) {
      int x = 2 + (5 + f) * 26, y = 2 + d * 26;
      draw_rle_sprite(b, tile[TILE_EMPTY].image, x, y);
      draw_rle_sprite(b, rle(HERO_OBJECT[d] + FRAME_PICTURE[f] - 1), x, y);
    }
  }
  savePng(b, basePal, "hero", 4);
  destroy_bitmap(b);
}

static int isPipe(int c) { return c >= TILE_PIPE_R_NS && c <= TILE_SPINPIPE_WE; }

static void lowerPart(BITMAP *b, int x, int y) {
  int c = thisCourse.map[y * BOARD_W + x];
  draw_rle_sprite(b, tileImage(TILE_EMPTY), x * CELL_SIZE, y * CELL_SIZE);
  if (c == TILE_EMPTY) return;
  int lower = isPipe(c) ? (c % 2 ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE) : c;
  draw_rle_sprite(b, tileImage(lower), x * CELL_SIZE, y * CELL_SIZE);
}

static void upperPart(BITMAP *b, int x, int y) {
  int c = thisCourse.map[y * BOARD_W + x];
  int px = x * CELL_SIZE, py = y * CELL_SIZE;
  auto at = [](int cx, int cy) { return thisCourse.map[cy * BOARD_W + cx]; };
  if (isPipe(c)) draw_rle_sprite(b, tileImage(c), px, py);
  if (y > 0 && at(x, y - 1) == TILE_TREE) draw_rle_sprite(b, tileImage(TILE_TREE_FROM_N), px, py);
  if (x > 0 && at(x - 1, y) == TILE_TREE) draw_rle_sprite(b, tileImage(TILE_TREE_FROM_W), px, py);
  if (x < BOARD_W - 1 && at(x + 1, y) == TILE_TREE) draw_rle_sprite(b, tileImage(TILE_TREE_FROM_E), px, py);
  if (y < BOARD_H - 1 && at(x, y + 1) == TILE_TREE) draw_rle_sprite(b, tileImage(TILE_TREE_FROM_S), px, py);
  if (RLE_SPRITE *marks = tileMarks(c)) draw_rle_sprite(b, marks, px, py);
}

struct HeroPose {
  int px, py, dir, frame;
};

// The board in its layers: ground and lower parts, the heroes, upper parts.
static void drawBoard(BITMAP *b, const HeroPose *heroes, int count) {
  for (int y = 0; y < BOARD_H; y++)
    for (int x = BOARD_W - 1; x >= 0; x--) lowerPart(b, x, y);
  for (int i = 0; i < count; i++)
    draw_rle_sprite(b, rle(HERO_OBJECT[heroes[i].dir] + FRAME_PICTURE[heroes[i].frame] - 1), heroes[i].px,
                    heroes[i].py);
  for (int y = 0; y < BOARD_H; y++)
    for (int x = 0; x < BOARD_W; x++) upperPart(b, x, y);
  for (int i = 59; i >= 0; i--) draw_sprite(b, bmp(OBJ_DIVIDER_DAY), 480, 8 * i);
}

static void boardPictures(const std::string &suffix) {
  loadCourse(0);
  delete[] thisCourse.title;
  thisCourse.title = nullptr;
  // A few extra heroes show the layering: in a pipe, under a crown, on the way in.
  HeroPose heroes[] = {
      {thisCourse.startX * CELL_SIZE, thisCourse.startY * CELL_SIZE, thisCourse.startDir, 0},
      {3 * CELL_SIZE, 8 * CELL_SIZE + 10, DIR_SOUTH, 5},     // inside the green pipe
      {9 * CELL_SIZE + 12, 12 * CELL_SIZE, DIR_EAST, 3},     // inside the lower pipe
      {9 * CELL_SIZE, 6 * CELL_SIZE, DIR_NORTH, 0},          // under the crowns above
      {12 * CELL_SIZE, 7 * CELL_SIZE, DIR_WEST, 9},          // next to the key
  };
  BITMAP *b = create_bitmap(640, 480);
  clear_to_color(b, COLOUR_BACKGROUND);
  drawBoard(b, heroes, 5);
  text_mode(COLOUR_BACKGROUND);
  textprintf(b, pfont, 504, 16, COLOUR_TEXT, "Level 1 / 11");
  textprintf(b, pfont, 488, 48, COLOUR_TEXT, "Time  00:42");
  textprintf(b, pfont, 488, 64, COLOUR_TEXT, "Moves 3");
  textprintf(b, pfont, 488, 80, COLOUR_TEXT, "Keys  0 / 1");
  text_mode(-1);
  textprintf(b, pfont, 488, 112, COLOUR_DAY, "Best: 8");
  savePng(b, basePal, ("board" + suffix).c_str(), 2);

  // The same under the washed-out palette, with a banner in the highlight colour.
  const char *title = " Welcome to the world of Brumo ";
  int w = text_length(pfont, title);
  rectfill(b, 240 - w / 2 - 16, 224, 240 + w / 2 + 16, 256, COLOUR_BACKGROUND);
  textprintf_centre(b, pfont, 240, 232, COLOUR_HIGHLIGHT, "%s", title);
  savePng(b, lightPal, ("board_washed" + suffix).c_str(), 2);
  destroy_bitmap(b);

  // The board with the other tiles, to see them among trees and pipes.
  static const char *rows[BOARD_H] = {
      "TTTTTTTTTTTTTTTTTTTT", "T....K.......S.....T", "T.TT.....T.T.....T.T", "T.T..YyMmCc..TT....T",
      "T....123....T......T", "T..Xx.......T...O..T", "T...........K....G.T", "T..RBITT.TT........T",
      "T..rbi.T..T..S.....T", "TTTTTTTTTTTTTTTTTTTT", "....................", "....................",
      "....................", "....................", "....................", "....................",
      "....................", "....................", "....................", "...................."};
  const char *letters = ".TSKGO123RrIiBbYyMmCcXx";
  for (int y = 0; y < BOARD_H; y++)
    for (int x = 0; x < BOARD_W; x++) {
      const char *p = std::strchr(letters, rows[y][x]);
      thisCourse.map[y * BOARD_W + x] = p ? (unsigned char)(p - letters) : 0;
    }
  HeroPose more[] = {{4 * CELL_SIZE, 7 * CELL_SIZE + 8, DIR_NORTH, 3}, {3 * CELL_SIZE + 6, 5 * CELL_SIZE, DIR_EAST, 1}};
  b = create_bitmap(480, 240);
  BITMAP *full = create_bitmap(640, 480);
  clear_to_color(full, COLOUR_BACKGROUND);
  drawBoard(full, more, 2);
  blit(full, b, 0, 0, 0, 0, 480, 240);
  savePng(b, basePal, ("board_tiles" + suffix).c_str(), 2);
  destroy_bitmap(b);
  destroy_bitmap(full);
}

static void menuPicture(bool day, const std::string &suffix) {
  // The menu as the game draws it.
  BITMAP *b = create_bitmap(640, 480);
  BITMAP *gameScreen = screen;
  screen = b;
  menuSelection = MENU_START_GAME;
  drawTitleMenu(day);
  screen = gameScreen;
  savePng(b, basePal, ((day ? "menu_day" : "menu_night") + suffix).c_str(), 2);
  if (day && suffix.empty()) {
    // The open-file prompt is shown washed out, with its prompt in the highlight colour.
    clear_to_color(b, COLOUR_BACKGROUND);
    for (int i = 59; i >= 0; i--) {
      draw_sprite(b, bmp(OBJ_SIDE_STRIP), 57, 8 * i);
      draw_sprite(b, bmp(OBJ_SIDE_STRIP), 580, 8 * i);
    }
    stretch_sprite(b, bmp(OBJ_DAY_PICTURE), 197, 64, 246, 232);
    text_mode(-1);
    textprintf(b, pfont, 228, 224, COLOUR_HIGHLIGHT, "Open file:");
    textprintf(b, pfont, 316, 224, COLOUR_TEXT, "level_1");
    textprintf_centre(b, pfont, 320, 240, COLOUR_HIGHLIGHT, "Couldn't open file.");
    savePng(b, lightPal, "prompt_washed", 2);
  }
  destroy_bitmap(b);
}

static void fontSheet() {
  BITMAP *b = create_bitmap(16 * 8 + 16, 6 * 16 + 16 + 48);
  clear_to_color(b, COLOUR_BACKGROUND);
  text_mode(-1);
  for (int c = 32; c < 127; c++) {
    char s[2] = {(char)c, 0};
    textprintf(b, pfont, 8 + (c % 16) * 8, 8 + (c / 16 - 2) * 16, COLOUR_TEXT, "%s", s);
  }
  textprintf(b, pfont, 8, 112, COLOUR_HIGHLIGHT, "Highlight");
  textprintf(b, pfont, 8, 128, COLOUR_DAY, "Day");
  textprintf(b, pfont, 48, 128, COLOUR_NIGHT, "Night");
  savePng(b, basePal, "font", 3);
  destroy_bitmap(b);
}

static void paletteSheet() {
  BITMAP *b = create_bitmap(16 * 12, 16 * 12);
  for (int i = 0; i < 256; i++) rectfill(b, (i % 16) * 12, (i / 16) * 12, (i % 16) * 12 + 11, (i / 16) * 12 + 11, i);
  savePng(b, basePal, "palette", 2);
  savePng(b, lightPal, "palette_washed", 2);
  destroy_bitmap(b);
}

// The level file `file` as the board shows it when an attempt begins, with its title
// and the file's name on the panel: OUTPUT_DIR/level_NAME.png.
static void levelPicture(const std::string &file) {
  if (!loadFromFile(thisCourse, file.c_str())) {
    std::fprintf(stderr, "%s is not a level file\n", file.c_str());
    return;
  }
  std::string name = file.substr(file.rfind('/') + 1);
  name = name.substr(0, name.rfind('.'));
  HeroPose hero[] = {{thisCourse.startX * CELL_SIZE, thisCourse.startY * CELL_SIZE, thisCourse.startDir, 0}};
  BITMAP *b = create_bitmap(640, 480);
  clear_to_color(b, COLOUR_BACKGROUND);
  drawBoard(b, hero, 1);
  text_mode(COLOUR_BACKGROUND);
  textprintf(b, pfont, 488, 16, COLOUR_TEXT, "%s", name.c_str());
  textprintf(b, pfont, 488, 48, COLOUR_TEXT, "%d key%s", thisCourse.keys, thisCourse.keys == 1 ? "" : "s");
  text_mode(-1);
  textprintf(b, pfont, 488, 464, COLOUR_TEXT, "%.18s", thisCourse.title);
  savePng(b, basePal, ("level_" + name).c_str(), 1);
  destroy_bitmap(b);
  releaseTitle(thisCourse);
}

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s brumo2.dat OUTPUT_DIR [LEVEL.bru | FOLDER]...\n", argv[0]);
    return 2;
  }
  outDir = argv[2];
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(8);
  dfil = openDataFile(argv[1], BRUMO_DATA_PASSWORD);
  if (!dfil) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  basePal = (RGB *)dfil[OBJ_PALETTE].dat;
  pfont = (FONT *)dfil[OBJ_FONT].dat;
  makeLightPal(basePal, lightPal);
  for (int code = 0; code < NUM_TILES; code++) loadTile(code);

  tileSheet("tiles");
  heroSheet();
  boardPictures("");
  menuPicture(true, "");
  menuPicture(false, "");
  fontSheet();
  paletteSheet();
  setColourAssist(true);
  tileSheet("tiles_assist");
  boardPictures("_assist");
  menuPicture(true, "_assist");
  menuPicture(false, "_assist");
  setColourAssist(false);
  for (int i = 3; i < argc; i++) {
    std::vector<std::string> names;
    addFileStems(argv[i], LEVEL_FILE_EXTENSION, names);
    if (names.empty()) levelPicture(argv[i]);
    for (const std::string &name : names) levelPicture(std::string(argv[i]) + "/" + name + LEVEL_FILE_EXTENSION);
  }
  std::printf("previews written to %s\n", outDir.c_str());
  return 0;
}
