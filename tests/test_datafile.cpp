// The built brumo2.dat: its password, its check against cut copies, and the kinds,
// sizes and shapes of the objects that the game reaches for by position.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "play/rules/course.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "shell/game_data.h"
#include "small_datafile.h"
#include "support.h"
#include "support_files.h"

namespace {

// The picture drawn on a bitmap cleared to 0: every pixel still 0 is transparent.
BITMAP *rendered(int object) {
  const DATAFILE &d = dfil[object];
  BITMAP *b;
  if (d.type == DAT_RLE_SPRITE) {
    RLE_SPRITE *s = (RLE_SPRITE *)d.dat;
    b = create_bitmap(s->w, s->h);
    clear_to_color(b, 0);
    draw_rle_sprite(b, s, 0, 0);
  } else {
    BITMAP *s = (BITMAP *)d.dat;
    b = create_bitmap(s->w, s->h);
    clear_to_color(b, 0);
    draw_sprite(b, s, 0, 0);
  }
  return b;
}

int drawnIn(BITMAP *b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) n += getpixel(b, x, y) != 0;
  return n;
}

class DataFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(loadGameData()) << "cannot load " << builtDataFile(); }
};

}  // namespace

TEST(DataFilePassword, OpensWithItsPasswordOnly) {
  const std::string file = builtDataFile();
  EXPECT_TRUE(dataFileIsWhole(file.c_str(), BRUMO_DATA_PASSWORD));
  DATAFILE *d = openDataFile(file.c_str(), BRUMO_DATA_PASSWORD);
  ASSERT_NE(d, nullptr);
  unload_datafile(d);

  const char *wrong[] = {"Nb4e!q8", "brumo02", "", "NB4E!Q7"};
  for (const char *password : wrong) {
    if (std::string(password) == BRUMO_DATA_PASSWORD) continue;
    EXPECT_FALSE(dataFileIsWhole(file.c_str(), password)) << "password '" << password << "'";
    EXPECT_EQ(openDataFile(file.c_str(), password), nullptr) << "password '" << password << "'";
  }
  EXPECT_EQ(openDataFile(file.c_str(), nullptr), nullptr);
}

TEST(DataFileCut, EveryShortCopyIsRefusedWithoutCrashing) {
  const std::string bytes = readFile(builtDataFile());
  ASSERT_GT(bytes.size(), 1000u);
  std::vector<size_t> lengths = {0, 1, 3, 4, 7, 8, 11, 12, 16, 20};
  for (size_t n = 100; n < bytes.size(); n += 293) lengths.push_back(n);
  for (size_t k = 1; k <= 16; k++) lengths.push_back(bytes.size() - k);

  const std::string cut = scratchDir() + "/cut.dat";
  for (size_t n : lengths) {
    writeFile(cut, bytes.substr(0, n));
    EXPECT_FALSE(dataFileIsWhole(cut.c_str(), BRUMO_DATA_PASSWORD)) << "cut at " << n << " of " << bytes.size();
    DATAFILE *d = openDataFile(cut.c_str(), BRUMO_DATA_PASSWORD);
    EXPECT_EQ(d, nullptr) << "cut at " << n << " of " << bytes.size();
    if (d) unload_datafile(d);
  }
  std::remove(cut.c_str());
  EXPECT_FALSE(dataFileIsWhole((scratchDir() + "/missing.dat").c_str(), BRUMO_DATA_PASSWORD));
}

// The library opens the data file by its name and would wait for ever on a named pipe:
// what is not a plain file of a data file's size is refused before it is handed the
// name, and the start-up says why in one line.
TEST(DataFileCheck, WhatIsNoPlainFileOfItsSizeIsRefusedBeforeTheLibraryOpensIt) {
  watchdog(20);
  const std::string dir = scratchDir(), built = builtDataFile();
  const std::string pipe = dir + "/pipe.dat", folder = dir + "/folder.dat", large = dir + "/large.dat";
  const std::string linkToPipe = dir + "/link.dat", device = dir + "/device.dat", linkToBuilt = dir + "/built.dat";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(symlink(pipe.c_str(), linkToPipe.c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
  ASSERT_EQ(symlink(built.c_str(), linkToBuilt.c_str()), 0);
  writeFile(large, readFile(built));
  ASSERT_EQ(truncate(large.c_str(), (off_t)DATA_FILE_MAX_BYTES + 1), 0);
  const struct {
    std::string name;
    const char *reason;
  } cases[] = {
    {pipe, "Not a plain file"},
    {linkToPipe, "Not a plain file"},
    {device, "Not a plain file"},
    {folder, "Is a directory"},
    {large, "File too large"},
  };
  DATAFILE *loaded = dfil;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(dataFileIsWhole(c.name.c_str(), BRUMO_DATA_PASSWORD));
    EXPECT_EQ(openDataFile(c.name.c_str(), BRUMO_DATA_PASSWORD), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(openGameData(c.name.c_str()), -1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.name + " cannot be read: " + c.reason + "\n");
  }
  // A missing file is said by the farewell alone, as before.
  testing::internal::CaptureStderr();
  EXPECT_EQ(openGameData((dir + "/missing.dat").c_str()), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  dfil = loaded;
  EXPECT_TRUE(dataFileIsWhole(linkToBuilt.c_str(), BRUMO_DATA_PASSWORD)) << "a link to a data file is one";
  watchdog(0);
}

// Whatever passes the check, the game uses: 256 palette entries of 4 bytes each are
// read from the palette object. The fuzzer found that a palette of 768 bytes passed.
TEST(DataFileCheck, SmallFilesPassInEveryStorageAndShortPalettesDoNot) {
  struct {
    SmallDataFile how;
    bool whole;
  } cases[] = {
      {{F_WRITE_PACKED}, true},
      {{F_WRITE_NOPACK}, true},
      {{F_WRITE_PACKED, true, true}, true},
      {{F_WRITE_PACKED, false, false, 1100}, true},
      {{F_WRITE_PACKED, false, false, 1023}, false},
      {{F_WRITE_NOPACK, false, false, 768}, false},
      {{F_WRITE_PACKED, false, false, 0}, false},
      {{F_WRITE_NOPACK, false, false, 1024, true}, false},  // objects compressed on their own
  };
  const std::string name = scratchDir() + "/small.dat";
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.how.mode == std::string(F_WRITE_PACKED) ? "packed" : "not compressed") +
                 (c.how.nested ? ", nested" : "") + ", palette of " +
                 std::to_string(c.how.paletteBytes) + " bytes");
    ASSERT_TRUE(writeSmallDataFile(name, c.how));
    EXPECT_EQ(dataFileIsWhole(name.c_str(), BRUMO_DATA_PASSWORD), c.whole ? 1 : 0);
    DATAFILE *d = openDataFile(name.c_str(), BRUMO_DATA_PASSWORD);
    EXPECT_EQ(d != nullptr, c.whole);
    if (d) {
      PALETTE light;
      makeLightPal((RGB *)d[OBJ_PALETTE].dat, light);
      unload_datafile(d);
    }
  }
  std::remove(name.c_str());
}

// Found by the fuzzer: the library's unpacker never clears the last 18 bytes of its
// ring, so a file whose compressed start refers back into them reads differently
// from one opening to the next; the check passed such a file and the loader then
// read an object count of a billion. Here the compressed bytes are written by hand:
// a small file whose first property's kind (bytes 12 to 15, which nothing reads)
// comes from those bytes is refused, the same file written byte by byte is not.
TEST(DataFileCheck, ACompressedStartThatReadsUnclearedMemoryIsRefused) {
  const std::string dir = scratchDir(), packed = dir + "/named.dat", made = dir + "/made.dat";
  ASSERT_TRUE(writeSmallDataFile(packed, {F_WRITE_PACKED, true}));
  // The file as the unpacker gives it, and its first four bytes as stored (unlocked).
  std::string plain, header;
  packfile_password(BRUMO_DATA_PASSWORD);
  PACKFILE *f = pack_fopen(packed.c_str(), F_READ_PACKED);
  ASSERT_NE(f, nullptr);
  for (int c; (c = pack_getc(f)) != EOF;) plain += (char)c;
  pack_fclose(f);
  f = pack_fopen(packed.c_str(), F_READ);
  for (int i = 0; i < 4; i++) header += (char)pack_getc(f);
  pack_fclose(f);
  packfile_password(nullptr);
  ASSERT_EQ(plain.substr(8, 8), "propNAME");

  // Groups of a flag byte (a bit for each of the next eight items: 1 a byte as it
  // is, 0 a copy of earlier bytes) and the items.
  auto compressed = [&](bool copyTheKind) {
    std::string out = header;
    for (size_t at = 0; at < plain.size();) {
      if (copyTheKind && at == 8) {
        // "prop", then 4 bytes copied from ring position 4090 (not yet written),
        // then 3 bytes as they are.
        out += (char)0xef;
        out += plain.substr(8, 4);
        out += (char)0xfa, out += (char)0xf1;
        out += plain.substr(16, 3);
        at = 19;
        continue;
      }
      std::string group = plain.substr(at, 8);
      out += (char)((1 << group.size()) - 1);
      out += group;
      at += group.size();
    }
    return out;
  };
  for (bool copyTheKind : {false, true}) {
    std::string bytes = compressed(copyTheKind);
    packfile_password(BRUMO_DATA_PASSWORD);
    PACKFILE *out = pack_fopen(made.c_str(), F_WRITE);
    ASSERT_NE(out, nullptr);
    pack_fwrite(bytes.data(), (long)bytes.size(), out);
    pack_fclose(out);
    packfile_password(nullptr);
    EXPECT_EQ(dataFileIsWhole(made.c_str(), BRUMO_DATA_PASSWORD), copyTheKind ? 0 : 1)
        << (copyTheKind ? "with" : "without") << " the copy from uncleared memory";
  }
}

TEST_F(DataFile, HoldsSixtySixObjectsOfTheirKinds) {
  // The list the file was packed from, and that the game's positions are written from.
  const int packerType[] = {DAT_RLE_SPRITE, DAT_BITMAP, DAT_FONT, DAT_PALETTE};
  ASSERT_EQ(DATA_OBJECTS, 66);
  int bitmaps = 0;
  // The colour assist's pictures follow the 66 every data file holds.
  for (int i = 0; i < DATA_OBJECTS_ALL; i++) {
    EXPECT_EQ(dfil[i].type, packerType[DATA_OBJECT_KIND[i]]) << "object " << i;
    EXPECT_NE(dfil[i].dat, nullptr) << "object " << i;
    bitmaps += DATA_OBJECT_KIND[i] == KIND_BMP;
  }
  // The strips and the two pictures are bitmaps; the font and the palette stand at
  // their places; everything else is an RLE sprite.
  EXPECT_EQ(bitmaps, 5);
  for (int i : {OBJ_DIVIDER_NIGHT, OBJ_SIDE_STRIP, OBJ_DIVIDER_DAY, OBJ_NIGHT_PICTURE, OBJ_DAY_PICTURE})
    EXPECT_EQ(dfil[i].type, DAT_BITMAP) << "object " << i;
  EXPECT_EQ(dfil[12].type, DAT_FONT);
  EXPECT_EQ(dfil[29].type, DAT_PALETTE);
  EXPECT_EQ(dfil[DATA_OBJECTS_ALL].type, DAT_END) << "the build adds exactly the game's objects";
  EXPECT_TRUE(dataFileHolds(DATA_OBJECTS_ALL - 1));
  EXPECT_FALSE(dataFileHolds(DATA_OBJECTS_ALL));
}

TEST_F(DataFile, BoardPicturesFitACell) {
  for (int code = 0; code < NUM_TILES; code++) {
    ASSERT_NE(tile[code].image, nullptr) << "tile " << code;
    EXPECT_LE(tile[code].image->w, CELL_SIZE) << "tile " << code;
    EXPECT_LE(tile[code].image->h, CELL_SIZE) << "tile " << code;
  }
  const int heroes[4] = {OBJ_HERO_NORTH, OBJ_HERO_WEST, OBJ_HERO_EAST, OBJ_HERO_SOUTH};
  for (int first : heroes)
    for (int i = first; i < first + 5; i++) {
      RLE_SPRITE *s = (RLE_SPRITE *)dfil[i].dat;
      EXPECT_LE(s->w, CELL_SIZE) << "hero object " << i;
      EXPECT_LE(s->h, CELL_SIZE) << "hero object " << i;
    }
  // The ground lies under every cell and must cover it whole.
  RLE_SPRITE *ground = tile[TILE_EMPTY].image;
  EXPECT_EQ(ground->w, CELL_SIZE);
  EXPECT_EQ(ground->h, CELL_SIZE);
  BITMAP *g = rendered(OBJ_GROUND);
  EXPECT_EQ(drawnIn(g, 0, 0, CELL_SIZE - 1, CELL_SIZE - 1), CELL_SIZE * CELL_SIZE) << "ground has clear pixels";
  destroy_bitmap(g);
}

TEST_F(DataFile, EveryHeroPictureIsItsOwn) {
  // Twenty pictures: a picture copied into a wrong position shows up as a twin.
  const int heroes[4] = {OBJ_HERO_NORTH, OBJ_HERO_WEST, OBJ_HERO_EAST, OBJ_HERO_SOUTH};
  std::vector<int> objects;
  for (int first : heroes)
    for (int i = first; i < first + 5; i++) objects.push_back(i);
  for (size_t a = 0; a < objects.size(); a++) {
    BITMAP *pa = rendered(objects[a]);
    EXPECT_GT(drawnIn(pa, 0, 0, pa->w - 1, pa->h - 1), 150) << "hero object " << objects[a] << " is nearly empty";
    for (size_t b = a + 1; b < objects.size(); b++) {
      BITMAP *pb = rendered(objects[b]);
      bool same = pa->w == pb->w && pa->h == pb->h;
      for (int y = 0; same && y < pa->h; y++)
        for (int x = 0; same && x < pa->w; x++) same = getpixel(pa, x, y) == getpixel(pb, x, y);
      EXPECT_FALSE(same) << "hero objects " << objects[a] << " and " << objects[b] << " are the same picture";
      destroy_bitmap(pb);
    }
    destroy_bitmap(pa);
  }
}

TEST_F(DataFile, OverhangsLieAlongTheSideOfTheirTree) {
  // An overhang shows the crown of the tree next door: leaves along the edge that
  // faces the tree, nothing along the opposite edge.
  struct Case {
    int code;
    const char *tree;
    int nearX0, nearY0, nearX1, nearY1;  // the edge facing the tree
    int farX0, farY0, farX1, farY1;      // the edge away from it
  } cases[] = {
      {TILE_TREE_FROM_N, "north", 0, 0, 23, 0, 0, 23, 23, 23},
      {TILE_TREE_FROM_S, "south", 0, 23, 23, 23, 0, 0, 23, 0},
      {TILE_TREE_FROM_W, "west", 0, 0, 0, 23, 23, 0, 23, 23},
      {TILE_TREE_FROM_E, "east", 23, 0, 23, 23, 0, 0, 0, 23},
  };
  for (const Case &c : cases) {
    RLE_SPRITE *s = tile[c.code].image;
    BITMAP *b = create_bitmap(CELL_SIZE, CELL_SIZE);
    clear_to_color(b, 0);
    draw_rle_sprite(b, s, 0, 0);
    EXPECT_GE(drawnIn(b, c.nearX0, c.nearY0, c.nearX1, c.nearY1), 6) << "tile " << c.code << ", tree to the " << c.tree;
    EXPECT_EQ(drawnIn(b, c.farX0, c.farY0, c.farX1, c.farY1), 0) << "tile " << c.code << ", tree to the " << c.tree;
    destroy_bitmap(b);
  }
}

TEST_F(DataFile, PipesAreWalledOnTheirClosedSidesAndOpenAlongTheirCourse) {
  // The pipe picture lies over the hero: its walls stand on the two closed sides,
  // and the middle of the passage stays mostly clear so he shows through.
  for (int code = TILE_PIPE_R_NS; code <= TILE_SPINPIPE_WE; code++) {
    bool northSouth = code % 2 == 1;
    BITMAP *b = create_bitmap(CELL_SIZE, CELL_SIZE);
    clear_to_color(b, 0);
    draw_rle_sprite(b, tile[code].image, 0, 0);
    int wallA = northSouth ? drawnIn(b, 0, 0, 0, 23) : drawnIn(b, 0, 0, 23, 0);
    int wallB = northSouth ? drawnIn(b, 23, 0, 23, 23) : drawnIn(b, 0, 23, 23, 23);
    int passage = drawnIn(b, 8, 8, 15, 15);
    EXPECT_EQ(wallA, CELL_SIZE) << "tile " << code;
    EXPECT_EQ(wallB, CELL_SIZE) << "tile " << code;
    EXPECT_LE(passage, 32) << "tile " << code << " hides the hero in its passage";
    // The floor under it runs the same way: it reaches both open ends.
    BITMAP *f = create_bitmap(CELL_SIZE, CELL_SIZE);
    clear_to_color(f, 0);
    draw_rle_sprite(f, tile[northSouth ? TILE_PIPE_FLOOR_NS : TILE_PIPE_FLOOR_WE].image, 0, 0);
    int endA = northSouth ? drawnIn(f, 8, 0, 15, 0) : drawnIn(f, 0, 8, 0, 15);
    int endB = northSouth ? drawnIn(f, 8, 23, 15, 23) : drawnIn(f, 23, 8, 23, 15);
    EXPECT_EQ(endA, 8) << "floor of tile " << code;
    EXPECT_EQ(endB, 8) << "floor of tile " << code;
    destroy_bitmap(f);
    destroy_bitmap(b);
  }
}

TEST_F(DataFile, StripsAreEightHighAndPicturesHaveASize) {
  const int strips[3] = {OBJ_DIVIDER_NIGHT, OBJ_SIDE_STRIP, OBJ_DIVIDER_DAY};
  for (int i : strips) {
    BITMAP *b = (BITMAP *)dfil[i].dat;
    EXPECT_EQ(b->h, 8) << "object " << i;
    EXPECT_GT(b->w, 0) << "object " << i;
    EXPECT_LE(b->w, 8) << "object " << i << " reaches past the strip's place";
  }
  const int pictures[2] = {OBJ_DAY_PICTURE, OBJ_NIGHT_PICTURE};
  for (int i : pictures) {
    BITMAP *b = (BITMAP *)dfil[i].dat;
    EXPECT_GE(b->w, 100) << "object " << i;
    EXPECT_GE(b->h, 100) << "object " << i;
  }
  // The side strips at x 57 and 580 leave x 60 to 579 to the full screens: the
  // credits' window and the tile picker's lines reach that far.
  EXPECT_LE(((BITMAP *)dfil[OBJ_SIDE_STRIP].dat)->w, 3);
  // The side strip is drawn in entries 1 and 5 alone: the intro fades it in with them.
  BITMAP *side = rendered(OBJ_SIDE_STRIP);
  for (int y = 0; y < side->h; y++)
    for (int x = 0; x < side->w; x++) {
      int v = getpixel(side, x, y);
      EXPECT_TRUE(v == 0 || v == 1 || v == 5) << "side strip pixel (" << x << ", " << y << ") is " << v;
    }
  destroy_bitmap(side);
}

TEST_F(DataFile, FontIsEightBySixteenAndFixedWidth) {
  EXPECT_EQ(text_height(pfont), 16);
  for (int c = 32; c <= 126; c++) {
    char s[2] = {(char)c, 0};
    EXPECT_EQ(text_length(pfont, s), 8) << "character '" << s << "'";
  }
  EXPECT_EQ(text_length(pfont, "Start the game"), 14 * 8);
  // Letters leave ink; the blank leaves none.
  BITMAP *b = create_bitmap(8, 16);
  for (int c = 33; c <= 126; c++) {
    clear_to_color(b, 11);
    char s[2] = {(char)c, 0};
    textout_ex(b, pfont, s, 0, 0, 0, -1);
    int ink = 0;
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 8; x++) ink += getpixel(b, x, y) == 0;
    EXPECT_GT(ink, 0) << "character '" << s << "' is blank";
  }
  destroy_bitmap(b);
}

namespace {
double brightness(const RGB &c) { return 0.3 * c.r + 0.5 * c.g + 0.2 * c.b; }
double distance(const RGB &a, const RGB &b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
}  // namespace

TEST_F(DataFile, PaletteServesItsTextRoles) {
  for (int i = 0; i < 256; i++) {
    EXPECT_LE(basePal[i].r, 63) << "entry " << i;
    EXPECT_LE(basePal[i].g, 63) << "entry " << i;
    EXPECT_LE(basePal[i].b, 63) << "entry " << i;
  }
  const RGB &background = basePal[COLOUR_BACKGROUND];
  // Plain, highlighted and accent text must read on the background.
  const int textColours[4] = {COLOUR_TEXT, COLOUR_HIGHLIGHT, COLOUR_DAY, COLOUR_NIGHT};
  for (int c : textColours)
    EXPECT_GE(brightness(background) - brightness(basePal[c]), 18) << "entry " << c << " on the background";
  // On the washed-out screen the highlight keeps standing out from everything else.
  PALETTE light;
  makeLightPal(basePal, light);
  for (int i = 0; i < 256; i++) {
    if (i == COLOUR_HIGHLIGHT) continue;
    EXPECT_GE(distance(light[COLOUR_HIGHLIGHT], light[i]), 40) << "entry " << i << " washed out";
  }
}
