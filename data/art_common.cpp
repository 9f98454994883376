/*
 * Turns real-valued shapes and shades into indexed pixels for the artwork. buildPalette fills the
 * shared gamePal, and each ramp is a run of its entries. Shading goes through shadeAt, which blob,
 * tube and gradient call per pixel to pick a dithered ramp entry; flat shapes go through spot,
 * which thickLine repeats along its path. Drawing itself needs only the indices, but nearestEntry
 * and nightTint compare real colours, so buildPalette must run before either of them.
 */
#include "data/art.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

PALETTE gamePal;

// Ramps, dark to light. Each is laid out from a few key colours.
const Ramp GRASS = {24, 8};
// The ramps lie end to end: this one covers 32 to 41 and BARK starts at 42. Changing a count means
// moving the ramps after it, and GREY ends at 207, right below COLOUR_FIREFLY.
const Ramp LEAF = {32, 10};
const Ramp BARK = {42, 8};
const Ramp STONE = {50, 8};
const Ramp METAL = {58, 8};
const Ramp SKY = {66, 16};
const Ramp FUR = {82, 8};
const Ramp CREAM = {90, 6};
const Ramp SCARF = {96, 8};
const Ramp PIPE_RED = {104, 8};
const Ramp PIPE_GREEN = {112, 8};
const Ramp PIPE_BLUE = {120, 8};
const Ramp GOLD = {128, 8};
const Ramp NIGHT_SKY = {136, 16};
const Ramp NIGHT_LEAF = {152, 8};
const Ramp DIRT = {160, 8};
const Ramp PINK = {168, 4};
const Ramp VIOLET = {172, 4};
const Ramp GLOW = {176, 8};
const Ramp HILL = {184, 8};
const Ramp NIGHT_HILL = {192, 8};
const Ramp GREY = {200, 8};

// A colour on the palette's scale of 0 to 63 per channel, not 0 to 255.
struct Key {
  int r, g, b;
};

static void set(int i, int r, int g, int b) {
  gamePal[i].r = r;
  gamePal[i].g = g;
  gamePal[i].b = b;
  gamePal[i].filler = 0;
}

// Spreads the key colours evenly over the ramp and fills in between.
static void lay(Ramp ramp, std::initializer_list<Key> keys) {
  // Needs at least two keys, because each entry is mixed from a key and its successor. GRASS has 8
  // entries and 5 keys, so its entry 1 gets t = 4/7: it lies 0.57 of the way from the first key to
  // the second, and its red is 5 + 9 * 0.57, rounded to 10.
  const Key *k = keys.begin();
  int n = (int)keys.size();
  for (int i = 0; i < ramp.count; i++) {
    float t = ramp.count == 1 ? 0 : (float)i * (n - 1) / (ramp.count - 1);
    int a = (int)t;
    // The last entry has t = n - 1 and no key after it; stepping back one key makes f = 1, which
    // yields the last key exactly.
    if (a >= n - 1) a = n - 2;
    float f = t - a;
    set(ramp.first + i, (int)std::lround(k[a].r + (k[a + 1].r - k[a].r) * f),
        (int)std::lround(k[a].g + (k[a + 1].g - k[a].g) * f),
        (int)std::lround(k[a].b + (k[a + 1].b - k[a].b) * f));
  }
}

void buildPalette() {
  // Gives every entry a defined dark grey first. This has to precede the other calls, since it
  // overwrites the whole palette.
  for (int i = 0; i < PAL_SIZE; i++) set(i, 32, 32, 32);

  set(COLOUR_TEXT, 6, 6, 14);
  set(COLOUR_STRIP_DARK, 16, 30, 14);
  set(COLOUR_INK, 5, 4, 8);
  set(COLOUR_WHITE, 63, 63, 63);
  set(4, 0, 0, 0);
  set(COLOUR_STRIP_LIGHT, 44, 54, 22);
  set(COLOUR_BG_SHADE, 45, 40, 30);
  set(COLOUR_BG_LIGHT, 60, 58, 50);
  set(8, 40, 36, 27);
  set(9, 32, 27, 19);
  set(10, 58, 56, 48);
  set(COLOUR_BACKGROUND, 54, 51, 41);
  // Six tones, each one step darker than the last: entry 12 becomes (36, 33, 24) and entry 17
  // becomes (31, 28, 19).
  for (int i = 12; i <= 17; i++) set(i, 48 - i, 45 - i, 36 - i);
  set(COLOUR_HIGHLIGHT, 60, 8, 2);
  set(19, 36, 4, 2);
  set(20, 50, 48, 40);
  set(21, 42, 40, 33);
  set(22, 28, 26, 22);
  set(COLOUR_DAY, 48, 22, 0);

  lay(GRASS, {{5, 14, 6}, {14, 29, 9}, {25, 42, 13}, {37, 52, 19}, {48, 58, 30}});
  lay(LEAF, {{2, 7, 7}, {5, 15, 9}, {11, 27, 10}, {22, 40, 12}, {37, 51, 17}, {50, 58, 28}});
  lay(BARK, {{8, 4, 3}, {20, 12, 6}, {34, 23, 11}, {48, 37, 22}, {57, 49, 34}});
  lay(STONE, {{9, 9, 13}, {22, 22, 25}, {36, 35, 36}, {50, 49, 47}, {60, 59, 56}});
  lay(METAL, {{7, 9, 14}, {21, 25, 32}, {38, 43, 49}, {53, 57, 61}, {63, 63, 63}});
  lay(SKY, {{3, 8, 24}, {10, 22, 46}, {22, 40, 60}, {38, 52, 63}, {54, 60, 63}});
  lay(FUR, {{12, 5, 3}, {26, 13, 6}, {40, 24, 11}, {52, 36, 18}, {61, 50, 33}});
  lay(CREAM, {{38, 27, 16}, {52, 42, 29}, {59, 53, 41}, {63, 61, 53}});
  lay(SCARF, {{18, 2, 5}, {38, 6, 8}, {54, 14, 10}, {62, 30, 18}, {63, 48, 36}});
  lay(PIPE_RED, {{16, 2, 4}, {34, 5, 8}, {50, 10, 16}, {60, 28, 34}, {63, 50, 52}});
  lay(PIPE_GREEN, {{2, 12, 6}, {5, 26, 12}, {12, 42, 18}, {30, 56, 30}, {50, 63, 48}});
  lay(PIPE_BLUE, {{2, 4, 18}, {5, 11, 36}, {12, 24, 54}, {30, 42, 62}, {50, 58, 63}});
  lay(GOLD, {{18, 8, 0}, {36, 20, 1}, {52, 36, 4}, {61, 52, 14}, {63, 63, 44}});
  lay(NIGHT_SKY, {{1, 1, 6}, {3, 4, 13}, {7, 9, 22}, {13, 16, 32}, {22, 26, 42}});
  lay(NIGHT_LEAF, {{1, 4, 7}, {4, 10, 14}, {9, 18, 20}, {17, 28, 28}});
  lay(DIRT, {{16, 10, 6}, {30, 21, 12}, {44, 34, 21}, {54, 46, 32}, {61, 56, 44}});
  lay(PINK, {{40, 8, 24}, {60, 28, 44}, {63, 48, 56}});
  lay(VIOLET, {{22, 12, 40}, {38, 26, 58}, {52, 44, 63}});
  lay(GLOW, {{30, 16, 4}, {50, 34, 8}, {62, 52, 20}, {63, 62, 46}});
  lay(HILL, {{12, 22, 28}, {22, 34, 36}, {36, 46, 46}, {48, 55, 55}});
  lay(NIGHT_HILL, {{2, 3, 9}, {6, 8, 17}, {12, 15, 26}, {18, 22, 34}});
  lay(GREY, {{8, 8, 8}, {24, 24, 24}, {40, 40, 40}, {58, 58, 58}});

  set(COLOUR_FIREFLY, 52, 63, 24);
  set(COLOUR_STAR, 60, 60, 50);
  set(210, 63, 40, 10);  // flame
  set(211, 63, 58, 30);
  set(212, 40, 6, 4);
  set(213, 63, 63, 56);
  set(214, 30, 34, 48);
  set(COLOUR_NIGHT, 22, 12, 48);

  // Dark tones for the night: the night pictures pick from these.
  lay({216, 12}, {{2, 3, 6}, {6, 9, 14}, {12, 16, 22}, {20, 24, 30}});
  // The night runs abut at 216, 228, 238 and 246, the last ending at 253, so a longer run would
  // overlap its neighbour.
  lay({228, 10}, {{4, 6, 4}, {10, 13, 10}, {18, 20, 18}, {26, 28, 28}});
  lay({238, 8}, {{8, 5, 6}, {16, 11, 10}, {24, 18, 16}, {32, 26, 24}});
  lay({246, 8}, {{3, 8, 12}, {8, 16, 20}, {16, 26, 30}, {26, 36, 40}});

  set(COLOUR_CURSOR, 48, 22, 0);
  set(255, 63, 63, 63);
}

// Ordered dither thresholds: each of 0 to 15 occurs once, spread so that neighbouring pixels
// differ strongly.
static const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

int shadeAt(Ramp r, float s, int x, int y) {
  if (s < 0) s = 0;
  if (s > 1) s = 1;
  float t = s * (r.count - 1);
  int i = (int)t;
  float f = t - i;
  // The fraction decides how many pixels of a 4 x 4 cell take the lighter step. With 8 entries and
  // s = 0.5, t is 3.5, so 8 of 16 pixels get step 4 and the rest step 3. A fraction of 0 raises
  // none.
  if (f > (BAYER[y & 3][x & 3] + 0.5f) / 16.0f) i++;
  if (i >= r.count) i = r.count - 1;
  return r.first + i;
}

int rampStep(Ramp r, int i) {
  if (i < 0) i = 0;
  if (i >= r.count) i = r.count - 1;
  return r.first + i;
}

BITMAP *newCanvas(int w, int h) {
  // The depth is fixed at 8 bits whatever the current colour depth is. New bitmap memory is not
  // cleared by Allegro, hence the fill with the transparent index. The caller owns the bitmap and
  // must destroy it.
  BITMAP *b = create_bitmap_ex(8, w, h);
  clear_to_color(b, 0);
  return b;
}

void blob(BITMAP *b, float cx, float cy, float rx, float ry, Ramp r, float ambient, float bright) {
  // Direction to the light, close to unit length, so the dot product with the surface normal stays
  // at about 1 or below.
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  int x0 = (int)std::floor(cx - rx), x1 = (int)std::ceil(cx + rx);
  int y0 = (int)std::floor(cy - ry), y1 = (int)std::ceil(cy + ry);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      // Samples at the pixel's centre, scaled so that the ellipse becomes a unit circle.
      float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
      float d = nx * nx + ny * ny;
      if (d > 1) continue;
      // Height of the unit sphere above this point, completing the normal. Skipping d > 1 above
      // keeps the root real. At the centre the light is 0.66, so the default shade is 0.15 + 0.85
      // * 0.66 = 0.71.
      float nz = std::sqrt(1 - d);
      float light = nx * lx + ny * ly + nz * lz;
      if (light < 0) light = 0;
      float s = ambient + (bright - ambient) * light;
      putpixel(b, x, y, shadeAt(r, s, x, y));
    }
}

void spot(BITMAP *b, float cx, float cy, float rx, float ry, int colour) {
  bool any = false;
  int x0 = (int)std::floor(cx - rx), x1 = (int)std::ceil(cx + rx);
  int y0 = (int)std::floor(cy - ry), y1 = (int)std::ceil(cy + ry);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
      if (nx * nx + ny * ny <= 1) {
        putpixel(b, x, y, colour);
        any = true;
      }
    }
  // A tiny ellipse can miss every pixel centre: radius 0.2 at (5, 5) lies 0.5 from the nearest
  // ones in each axis. Thin lines and small details would vanish without this.
  if (!any) putpixel(b, (int)std::floor(cx), (int)std::floor(cy), colour);
}

void tube(BITMAP *b, int x0, int y0, int x1, int y1, bool vertical, Ramp r, float ambient, float bright) {
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      float t = vertical ? (x - x0 + 0.5f) / (x1 - x0 + 1) : (y - y0 + 0.5f) / (y1 - y0 + 1);
      float n = 2 * t - 1;  // -1 .. 1 across the tube
      float nz = std::sqrt(std::max(0.0f, 1 - n * n));
      // The normal has only an across and an upward part, so the shade is constant along the tube
      // apart from dithering. The brightest line lies about a fifth of the way in from the left or
      // top edge.
      float light = -0.55f * n + 0.8f * nz;
      if (light < 0) light = 0;
      putpixel(b, x, y, shadeAt(r, ambient + (bright - ambient) * light, x, y));
    }
}

void outline(BITMAP *b, int colour) {
  BITMAP *copy = create_bitmap_ex(8, b->w, b->h);
  blit(b, copy, 0, 0, 0, 0, b->w, b->h);
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) {
      if (getpixel(copy, x, y) != 0) continue;
      static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; k++) {
        int v = getpixel(copy, x + dx[k], y + dy[k]);
        // getpixel gives -1 outside the bitmap, so v > 0 rejects both that and transparency.
        // Pixels already in the outline colour do not count as neighbours, so a second pass with
        // the same colour adds nothing. The picture needs a free pixel at its border for a
        // complete outline.
        if (v > 0 && v != colour) {
          putpixel(b, x, y, colour);
          break;
        }
      }
    }
  destroy_bitmap(copy);
}

void paste(BITMAP *dst, BITMAP *src, int x, int y, bool mirror) {
  for (int j = 0; j < src->h; j++)
    for (int i = 0; i < src->w; i++) {
      int v = getpixel(src, mirror ? src->w - 1 - i : i, j);
      if (v != 0) putpixel(dst, x + i, y + j, v);
    }
}

void thickLine(BITMAP *b, float x0, float y0, float x1, float y1, float r, int colour) {
  float len = std::hypot(x1 - x0, y1 - y0);
  // About two dots per pixel of length leave no gaps. The extra step keeps the division below
  // valid when both ends coincide; a length of 3 gives 7 steps and 8 dots.
  int steps = (int)(len * 2) + 1;
  for (int i = 0; i <= steps; i++) {
    float t = (float)i / steps;
    spot(b, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, colour);
  }
}

void gradient(BITMAP *b, int x0, int y0, int x1, int y1, Ramp r, float s0, float s1) {
  for (int y = y0; y <= y1; y++) {
    // A single row has no height to divide by and takes s0. Both end rows are included, so the
    // last one reaches s1.
    float s = y1 == y0 ? s0 : s0 + (s1 - s0) * (y - y0) / (float)(y1 - y0);
    for (int x = x0; x <= x1; x++) putpixel(b, x, y, shadeAt(r, s, x, y));
  }
}

float noise(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so large or negative cells are fine and equal inputs
  // give equal results.
  unsigned h = (unsigned)x * 374761393u + (unsigned)y * 668265263u + (unsigned)seed * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 16 bits; dividing by 65535 makes both 0 and 1 possible.
  return (h & 0xFFFF) / 65535.0f;
}

int nearestEntry(int r, int g, int b) {
  int best = COLOUR_INK, bestD = 1 << 30;
  // Starts past index 0, since choosing it would punch transparent holes into a picture.
  for (int i = 2; i < PAL_SIZE; i++) {
    if (i == COLOUR_STRIP_DARK || i == COLOUR_STRIP_LIGHT || i == COLOUR_HIGHLIGHT || i == COLOUR_DAY || i == COLOUR_NIGHT || i == COLOUR_CURSOR ||
        i == COLOUR_BACKGROUND || i == 4)
      continue;
    int dr = gamePal[i].r - r, dg = gamePal[i].g - g, db = gamePal[i].b - b;
    // Squared distance weighted towards green: being 2 off costs 20 in green but 8 in blue. On a
    // tie the lower index wins.
    int d = 3 * dr * dr + 5 * dg * dg + 2 * db * db;
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

void nightTint(BITMAP *b, int x0, int y0, int x1, int y1) {
  static int map[PAL_SIZE];
  static bool ready = false;
  // The table is built once, from gamePal as it stands at the first call; later palette changes do
  // not reach it.
  if (!ready) {
    for (int i = 0; i < PAL_SIZE; i++) {
      const RGB &c = gamePal[i];
      // Red is dimmed most and blue least, and the added 3 keeps black slightly blue. White (63,
      // 63, 63) looks for the entry nearest to (18, 22, 37).
      map[i] = nearestEntry(c.r * 30 / 100, c.g * 36 / 100, c.b * 55 / 100 + 3);
    }
    ready = true;
  }
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      int v = getpixel(b, x, y);
      // Leaves transparent pixels alone and keeps -1, from outside the bitmap, from indexing the
      // table. Tinting an area twice maps it twice.
      if (v > 0) putpixel(b, x, y, map[v]);
    }
}
