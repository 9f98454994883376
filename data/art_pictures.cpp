// The big pictures: the day and night scene and the title menu's decorations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/art.h"

// Everything here is painted into 8-bit canvases with helpers that shade along palette ramps, and
// index 0 counts as empty. The scene goes back to front: sky, hills, forest edge, meadow, path,
// gate, flowers, bushes, trees and figures. Night paints that scene twice, once with each sky,
// tints the ground of the first and mixes daylight colours from the second back in around the
// lights. The menu pictures often build a part on a scratch canvas, cut it by writing 0, paste it
// and free it, and most finish with an outline. Each finished bitmap is handed to the caller, who
// must destroy it.
static const int W = 246, H = 232, HORIZON = 112;

static void sky(BITMAP *b, bool day) {
  if (day) {
    gradient(b, 0, 0, W - 1, HORIZON, SKY, 0.5f, 0.92f);
    // The sun with a soft halo.
    for (int y = 0; y < HORIZON; y++)
      for (int x = 0; x < W; x++) {
        float d = std::hypot(x - 196.0f, y - 34.0f);
        // Brightening means moving up the ramp by one step, or two within 24 pixels. The cap at
        // the ramp's last entry stops the sum from running into the colours that follow it.
        if (d < 34) putpixel(b, x, y, std::min(SKY.first + SKY.count - 1, getpixel(b, x, y) + (d < 24 ? 2 : 1)));
      }
    blob(b, 196, 34, 13, 13, GLOW, 0.75f, 1.0f);
    // Clouds: clusters of soft balls with flat bottoms.
    struct Cloud {
      float x, y, w;
    } clouds[3] = {{48, 30, 30}, {132, 56, 22}, {226, 74, 16}};
    for (auto &c : clouds) {
      // Each cloud gets its own canvas, because flattening its bottom writes 0 and would otherwise
      // cut holes in the sky.
      BITMAP *m = newCanvas(W, HORIZON + 1);
      for (int k = 0; k < 5; k++) {
        float t = k / 4.0f - 0.5f;
        // t runs from -0.5 to 0.5, so the middle ball is the largest. For w = 30 the radii go from
        // 9.6 at the ends, 22.5 pixels out, to 12.6 in the middle.
        float r = c.w * (0.42f - 0.2f * std::fabs(t));
        blob(m, c.x + t * c.w * 1.5f, c.y - r * 0.4f, r, r * 0.8f, SKY, 0.72f, 1.0f);
      }
      for (int y = (int)c.y + 2; y <= HORIZON; y++)
        for (int x = 0; x < W; x++) putpixel(m, x, y, 0);
      paste(b, m, 0, 0);
      destroy_bitmap(m);
    }
  } else {
    gradient(b, 0, 0, W - 1, HORIZON, NIGHT_SKY, 0.2f, 0.75f);
    for (int y = 0; y < HORIZON - 10; y++)
      for (int x = 0; x < W; x++) {
        float q = noise(x, y, 77);
        // The higher threshold has to be tested first, otherwise the fainter case would take the
        // bright stars too.
        if (q > 0.9965f) putpixel(b, x, y, COLOUR_STAR);
        else if (q > 0.99f) putpixel(b, x, y, rampStep(NIGHT_SKY, 12));
      }
    // Two bright stars with rays.
    int bright[2][2] = {{70, 22}, {150, 46}};
    for (auto &s : bright) {
      putpixel(b, s[0], s[1], COLOUR_WHITE);
      for (int d = 1; d <= 2; d++) {
        int c = d == 1 ? COLOUR_STAR : rampStep(NIGHT_SKY, 11);
        putpixel(b, s[0] + d, s[1], c);
        putpixel(b, s[0] - d, s[1], c);
        putpixel(b, s[0], s[1] + d, c);
        putpixel(b, s[0], s[1] - d, c);
      }
    }
    // The crescent moon with its halo.
    for (int y = 0; y < HORIZON; y++)
      for (int x = 0; x < W; x++) {
        float d = std::hypot(x - 196.0f, y - 34.0f);
        if (d < 30) putpixel(b, x, y, std::min(NIGHT_SKY.first + 15, getpixel(b, x, y) + (d < 20 ? 3 : 2)));
      }
    // The crescent: the lit disc less a disc shifted towards the upper right.
    BITMAP *moon = newCanvas(W, HORIZON + 1);
    blob(moon, 196, 34, 13, 13, GLOW, 0.6f, 1.0f);
    // The box from 180 to 215 and 18 to 50 encloses the whole disc of radius 13 around (196, 34).
    // The cut is made on the moon's own canvas so that the halo behind it survives.
    for (int y = 18; y <= 50; y++)
      for (int x = 180; x <= 215; x++)
        if (std::hypot(x + 0.5f - 203.0f, y + 0.5f - 29.0f) < 12.5f) putpixel(moon, x, y, 0);
    paste(b, moon, 0, 0);
    destroy_bitmap(moon);
  }
}

// Distant rolling hills: a layer of ground under a wavy line.
static void hills(BITMAP *b, Ramp r, float base, float amp, float phase, float s0, float s1) {
  for (int x = 0; x < W; x++) {
    // The two weights add up to 1, so the line stays within `amp` of `base`: the far hills with
    // base 98 and amp 8 keep between rows 90 and 106.
    float top = base - amp * (0.6f * std::sin(x * 0.021f + phase) + 0.4f * std::sin(x * 0.057f + 2 * phase));
    for (int y = (int)top; y < H; y++) {
      // The shade moves from s0 at the crest to s1 30 pixels below it and then stays there. The
      // column is filled to the bottom, and the nearer layers cover what they need.
      float t = (y - top) / 30.0f;
      putpixel(b, x, y, shadeAt(r, s0 + (s1 - s0) * std::min(1.0f, t), x, y));
    }
  }
}

static void meadow(BITMAP *b) {
  // The near hills reach down to row 115 at most, so starting at 118 leaves their wavy crest
  // visible above the meadow.
  for (int y = HORIZON + 6; y < H; y++)
    for (int x = 0; x < W; x++) {
      float t = (y - HORIZON) / (float)(H - HORIZON);
      float s = 0.42f + 0.2f * t + 0.07f * std::sin(x * 0.05f + y * 0.11f) + 0.05f * (noise(x, y, 31) - 0.5f);
      putpixel(b, x, y, shadeAt(GRASS, s, x, y));
    }
  // Blades, larger towards the front.
  for (int i = 0; i < 700; i++) {
    int x = (int)(noise(i, 1, 41) * W), y = HORIZON + 8 + (int)(noise(i, 2, 41) * (H - HORIZON - 8));
    // Height follows the distance from the horizon: a blade at y = 120 is 1 pixel high, one at y =
    // 231 is 4. The tip is a step lighter, and the pixel under the foot is dark.
    int h = 1 + (y - HORIZON) / 30;
    for (int k = 0; k < h; k++) putpixel(b, x, y - k, rampStep(GRASS, k == h - 1 ? 6 : 5));
    putpixel(b, x, y + 1, rampStep(GRASS, 2));
  }
}

static void path(BITMAP *b, float topY) {
  for (int y = (int)topY; y < H; y++) {
    float t = (y - topY) / (H - topY);
    // The swing is multiplied by t, so the path starts exactly at x = 123 below the gate and bends
    // more as it comes nearer. Its half width grows from 7 towards 33.
    float cx = 123 + std::sin(t * 2.6f) * 18 * t;
    float half = 7 + 26 * t;
    for (int x = (int)(cx - half); x <= (int)(cx + half); x++) {
      float e = std::fabs(x - cx) / half;
      // The edges darken with the square of the distance from the middle. Halving the coordinates
      // gives the noise a grain of 2 x 2 pixels, while the pebbles below use single pixels.
      float s = 0.62f - 0.35f * e * e + 0.08f * (noise(x / 2, y / 2, 51) - 0.5f);
      if (noise(x, y, 52) > 0.97f) s = 0.85f;  // pebbles
      putpixel(b, x, y, shadeAt(DIRT, s, x, y));
    }
  }
}

static void flowers(BITMAP *b, int seed, int count) {
  for (int i = 0; i < count; i++) {
    // With noise below 1, y stays between 132 and 229, so the stem pixel at y + 2 still fits on
    // the last row, 231.
    int x = (int)(noise(i, 1, seed) * W), y = HORIZON + 20 + (int)(noise(i, 2, seed) * (H - HORIZON - 22));
    int v = getpixel(b, x, y);
    // The test looks only at the centre pixel, and it works because path and gate are already
    // painted when this runs.
    if (v < GRASS.first || v >= GRASS.first + GRASS.count) continue;  // only on the grass
    int kind = (int)(noise(i, 3, seed) * 3);
    int petal = kind == 0 ? rampStep(PINK, 2) : kind == 1 ? rampStep(VIOLET, 1) : COLOUR_WHITE;
    bool big = y > 175;
    putpixel(b, x - 1, y, petal);
    putpixel(b, x + 1, y, petal);
    putpixel(b, x, y - 1, petal);
    putpixel(b, x, y + 1, petal);
    putpixel(b, x, y, rampStep(GOLD, 6));
    if (big) {
      putpixel(b, x - 1, y - 1, petal);
      putpixel(b, x + 1, y + 1, petal);
      putpixel(b, x, y + 2, rampStep(GRASS, 2));
    }
  }
}

// The parts overlap in this order: shadow, trunk, roots, crown. All sizes follow from r: with r =
// 30 and the ground at 206, the trunk starts at 158 and the crown is placed at 149, so the leaves
// hide the trunk's upper end.
static void bigTree(BITMAP *b, float x, float groundY, float r, int seed) {
  spot(b, x + 4, groundY + 1, r * 0.8f, r * 0.18f, rampStep(GRASS, 1));
  tube(b, (int)(x - r * 0.18f), (int)(groundY - r * 1.6f), (int)(x + r * 0.18f), (int)groundY, true, BARK, 0.08f,
       0.85f);
  blob(b, x - r * 0.28f, groundY - 1, r * 0.2f, r * 0.1f, BARK, 0.1f, 0.8f);
  blob(b, x + r * 0.28f, groundY - 1, r * 0.2f, r * 0.1f, BARK, 0.1f, 0.6f);
  treeCrown(b, x, groundY - r * 1.9f, r, LEAF, seed);
}

// The scene drawn by day; the night is the same place, dimmed and lit differently.
static void landscape(BITMAP *b, bool day) {
  // `day` reaches only the sky and the gate. All positions come from constants and fixed noise
  // seeds, so the day and night versions match on the ground pixel by pixel, which nightLight
  // needs when it mixes them.
  sky(b, day);
  hills(b, HILL, HORIZON - 14, 8, 0.5f, 0.55f, 0.3f);
  hills(b, GRASS, HORIZON - 2, 5, 2.1f, 0.32f, 0.28f);
  // The edge of the forest beyond the meadow.
  for (int i = 0; i < 15; i++) {
    float x = i * 17.5f + 6 * (noise(i, 0, 61) - 0.5f);
    // Crowns stand 17.5 apart and are shifted by at most 3, so this drops i = 6, 7 and 8 and
    // leaves twelve.
    if (x > 95 && x < 152) continue;  // leave the gate free
    float r = 9 + 4 * noise(i, 1, 61);
    treeCrown(b, x, HORIZON + 4 - r * 0.3f, r, LEAF, 100 + i);
  }
  meadow(b);
  path(b, 158);
  gateShape(b, 93, 100, 2.5f, !day);
  // Flowers come after the path, which their colour test must see, and before the bushes and
  // trees, which may cover them.
  flowers(b, 71, 140);
  // Bushes.
  blob(b, 28, 150, 12, 8, LEAF, 0.1f, 0.9f);
  blob(b, 40, 153, 9, 6, LEAF, 0.1f, 0.85f);
  blob(b, 196, 158, 13, 9, LEAF, 0.1f, 0.9f);
  blob(b, 184, 162, 8, 6, LEAF, 0.12f, 0.85f);
  bigTree(b, 12, 206, 30, 5);
  bigTree(b, 236, 214, 27, 6);
  // Brumo on the path and a key in the grass.
  drawHero(b, 96, 224, 2.6f, 3, 1);
  keyShape(b, 160, 196, 1.5f, 0.6f);
  putpixel(b, 158, 191, COLOUR_WHITE);
  putpixel(b, 157, 191, rampStep(GOLD, 7));
  putpixel(b, 159, 191, rampStep(GOLD, 7));
  putpixel(b, 158, 190, rampStep(GOLD, 7));
  putpixel(b, 158, 192, rampStep(GOLD, 7));
}

// A light fades to nothing at distance `r` from its centre. `strength` is the share of daylight it
// adds at the centre.
struct Light {
  float x, y, r, strength;
};

// Dims the day picture to night and lets the lights warm what they reach.
static void nightLight(BITMAP *b, BITMAP *day, const std::vector<Light> &lights) {
  for (int y = HORIZON - 30; y < H; y++)
    for (int x = 0; x < W; x++) {
      int v = getpixel(day, x, y);
      int nightV = getpixel(b, x, y);
      // Sky is recognised by its palette range alone, so ground drawn with NIGHT_SKY colours would
      // stay unlit.
      if (v <= 0 || (nightV >= NIGHT_SKY.first && nightV < NIGHT_SKY.first + NIGHT_SKY.count)) continue;
      float f = 0;
      for (auto &l : lights) {
        float d = std::hypot(x - l.x, y - l.y) / l.r;
        // The falloff is quadratic: halfway out, a light of strength 1 adds 0.25. Overlapping
        // lights add up, and the cap at 0.9 below keeps some of the night in the mix.
        if (d < 1) f += l.strength * (1 - d) * (1 - d);
      }
      f = std::min(f, 0.9f);
      if (f <= 0.02f) continue;
      const RGB &dc = gamePal[v];
      const RGB &nc = gamePal[nightV];
      // Palette channels run from 0 to 63, hence the cap on the boosted red. Green and blue are
      // reduced to make the light warm: night (10, 10, 10) and day (44, 44, 44) at f = 0.5 give
      // (28, 24, 18).
      int r = (int)(nc.r * (1 - f) + std::min(63.0f, dc.r * 1.05f) * f);
      int g = (int)(nc.g * (1 - f) + dc.g * 0.9f * f);
      int bl = (int)(nc.b * (1 - f) + dc.b * 0.6f * f);
      putpixel(b, x, y, nearestEntry(r, g, bl));
    }
}

// Day is finished after one landscape. Night must tint first, then add the light, and only then
// draw the gate, lantern and fireflies, which would otherwise be dimmed along with the ground.
// Both scratch canvases are freed here.
BITMAP *drawScene(bool day) {
  BITMAP *b = newCanvas(W, H);
  landscape(b, day);
  if (day) return b;
  BITMAP *lit = newCanvas(W, H);
  landscape(lit, true);
  // The sky already is the night's; everything on the ground is dimmed.
  BITMAP *ground = newCanvas(W, H);
  blit(b, ground, 0, 0, 0, 0, W, H);
  // The tint covers a whole rectangle, including the sky between the hills, so it works on a copy.
  // The loop below takes back only the pixels that are not sky. Row 82 lies above the highest hill
  // at 90.
  nightTint(ground, 0, HORIZON - 30, W - 1, H - 1);
  for (int y = HORIZON - 30; y < H; y++)
    for (int x = 0; x < W; x++) {
      int v = getpixel(b, x, y);
      bool skyPixel = v >= NIGHT_SKY.first && v < NIGHT_SKY.first + NIGHT_SKY.count;
      if (!skyPixel) putpixel(b, x, y, getpixel(ground, x, y));
    }
  // Light from the open gate and from a lantern at Brumo's side.
  nightLight(b, lit, {{123, 140, 70, 1.0f}, {118, 206, 34, 0.9f}});
  // The tint also dimmed the gate painted by landscape, so it is drawn again at full brightness.
  gateShape(b, 93, 100, 2.5f, true);
  // The lantern.
  thickLine(b, 118, 192, 118, 196, 0.6f, rampStep(METAL, 2));
  blob(b, 118, 201, 3.6f, 4.6f, GLOW, 0.6f, 1.0f);
  rectfill(b, 115, 196, 121, 196, rampStep(METAL, 1));
  rectfill(b, 115, 206, 121, 206, rampStep(METAL, 1));
  // Fireflies.
  for (int i = 0; i < 22; i++) {
    int x = 10 + (int)(noise(i, 1, 91) * (W - 20)), y = HORIZON + (int)(noise(i, 2, 91) * (H - HORIZON - 10));
    putpixel(b, x, y, COLOUR_FIREFLY);
    // Every third firefly, 8 of the 22, gets a glow on both sides.
    if (i % 3 == 0) {
      putpixel(b, x + 1, y, rampStep(NIGHT_LEAF, 6));
      putpixel(b, x - 1, y, rampStep(NIGHT_LEAF, 6));
    }
  }
  destroy_bitmap(ground);
  destroy_bitmap(lit);
  return b;
}

// ---- Title menu pictures -------------------------------------------------------

// Block letters, 5 x 7 cells.
static const char *glyph(char c) {
  // Each string holds seven rows of five characters one after another, so the cell at (row, col)
  // is character row * 5 + col and '#' is ink.
  switch (c) {
    case 'B': return "####.#...##...#####.#...##...#####.";
    case 'R': return "####.#...##...#####.#.#..#..#.#...#";
    case 'U': return "#...##...##...##...##...##...#.###.";
    case 'M': return "#...###.###.#.##...##...##...##...#";
    case 'O': return ".###.#...##...##...##...##...#.###.";
    case '2': return ".###.#...#....#...#...#...#....#####";
  }
  // An unknown character becomes an empty cell, so blockText can read the result without a null
  // test.
  return "...................................";
}


// Lays the letters painted in colour 255 on mask `m` onto `b`: a drop shadow, then
// a face shaded from `top` (lighter) over `height` pixels, with a light upper-left
// edge and a dark lower-right edge. Frees the mask.
static void embossMask(BITMAP *b, BITMAP *m, Ramp r, float top, float y, float height) {
  // The shadow falls only on empty pixels, so pictures already on `b` stay unstained. Outside the
  // bitmap getpixel gives -1, not 0.
  for (int py = 0; py < m->h; py++)
    for (int px = 0; px < m->w; px++)
      if (getpixel(m, px, py) == 255 && getpixel(b, px + 2, py + 2) == 0) putpixel(b, px + 2, py + 2, COLOUR_BG_SHADE);
  for (int py = 0; py < m->h; py++)
    for (int px = 0; px < m->w; px++) {
      if (getpixel(m, px, py) != 255) continue;
      float s = top - 0.3f * (float)(py - y) / height;
      // Pixels outside the mask read as -1 and so count as open, which gives letters touching the
      // border an edge too. Where a pixel is open on both sides, the light edge wins.
      if (getpixel(m, px - 1, py) != 255 || getpixel(m, px, py - 1) != 255) s = 0.95f;
      else if (getpixel(m, px + 1, py) != 255 || getpixel(m, px, py + 1) != 255) s = 0.15f;
      putpixel(b, px, py, shadeAt(r, s, px, py));
    }
  destroy_bitmap(m);
}
// Writes block letters with cells of `cell` pixels, bevelled in the ramp.
static void blockText(BITMAP *b, const char *text, int x, int y, int cell, Ramp r) {
  // The mask has the size of `b`, so both share the same coordinates.
  BITMAP *m = newCanvas(b->w, b->h);
  // Letters advance by six cells, five of ink and one of gap. At cell = 4 and x = 1, "BRUMO" spans
  // columns 1 to 116.
  for (int i = 0; text[i]; i++) {
    const char *g = glyph(text[i]);
    for (int row = 0; row < 7; row++)
      for (int col = 0; col < 5; col++)
        if (g[row * 5 + col] == '#')
          rectfill(m, x + i * 6 * cell + col * cell, y + row * cell, x + i * 6 * cell + col * cell + cell - 1,
                   y + row * cell + cell - 1, 255);
  }
  // Round the outer corners of the strokes: a pixel open on two sides at a corner goes.
  BITMAP *square = create_bitmap_ex(8, m->w, m->h);
  // Neighbours are read from an untouched copy. Reading the mask while erasing from it would
  // expose new corners and eat further into the strokes.
  blit(m, square, 0, 0, 0, 0, m->w, m->h);
  for (int py = 0; py < m->h; py++)
    for (int px = 0; px < m->w; px++) {
      if (getpixel(square, px, py) != 255) continue;
      bool l = getpixel(square, px - 1, py) == 255, rr = getpixel(square, px + 1, py) == 255;
      bool u = getpixel(square, px, py - 1) == 255, d = getpixel(square, px, py + 1) == 255;
      if ((!l && !u) || (!rr && !u) || (!l && !d) || (!rr && !d)) putpixel(m, px, py, 0);
    }
  destroy_bitmap(square);
  embossMask(b, m, r, 0.72f, y, 7 * cell);
}

// A big "2" drawn with a round pen: the upper bow, the sweep down, the foot.
static void bigTwo(BITMAP *b, float x, float y, float h, Ramp r) {
  BITMAP *m = newCanvas(b->w, b->h);
  // All measures scale with h: for h = 35 the figure is 21.7 wide and the pen's radius is 3.85.
  float w = h * 0.62f, pen = h * 0.11f;
  float cx = x + w / 2, cy = y + w / 2;
  for (int i = 0; i <= 40; i++) {
    float a = (float)M_PI * (1.1f + 1.15f * i / 40);  // from the left, over the top, down the right
    spot(m, cx + std::cos(a) * (w / 2 - pen), cy + std::sin(a) * (w / 2 - pen), pen, pen, 255);
  }
  // This repeats the arc's last angle, 1.1 + 1.15 = 2.25, so that the sweep starts at the last
  // dot. A change to the arc has to be made here as well.
  float ex = cx + std::cos((float)M_PI * 2.25f) * (w / 2 - pen), ey = cy + std::sin((float)M_PI * 2.25f) * (w / 2 - pen);
  thickLine(m, ex, ey, x + pen, y + h - pen, pen, 255);
  thickLine(m, x + pen, y + h - pen, x + w, y + h - pen, pen, 255);
  embossMask(b, m, r, 0.75f, y, h);
}

BITMAP *drawMenuLogo() {
  // "BRUMO" over a big "2", with Brumo's face peeking out beside it.
  BITMAP *b = newCanvas(118, 70);
  blockText(b, "BRUMO", 1, 1, 4, GOLD);
  BITMAP *face = newCanvas(118, 70);
  drawHero(face, 34, 80, 2.0f, 3, 1);
  // The letters end at row 28. Clearing the top 32 rows of the face canvas keeps the hero from
  // covering them.
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 118; x++) putpixel(face, x, y, 0);
  paste(b, face, 0, 0);
  destroy_bitmap(face);
  // The "2" is drawn after the face and so lies in front of it where they meet.
  bigTwo(b, 70, 32, 35, SCARF);
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuBadge() {
  // Brumo's head in a golden medallion, over a red ribbon.
  BITMAP *b = newCanvas(80, 54);
  blob(b, 40, 25, 24, 24, GOLD, 0.25f, 1.0f);
  for (int y = 0; y < 54; y++)
    for (int x = 0; x < 80; x++)
      if (std::hypot(x + 0.5f - 40, y + 0.5f - 25) < 20) putpixel(b, x, y, shadeAt(SKY, 0.9f - 0.4f * y / 50, x, y));
  // The head is clipped to the same radius of 20 as the sky disc, which leaves the golden ring, 4
  // pixels wide, uncovered.
  BITMAP *h = newCanvas(80, 54);
  drawHero(h, 40, 64, 2.5f, 3, 1);
  for (int y = 0; y < 54; y++)
    for (int x = 0; x < 80; x++)
      if (std::hypot(x + 0.5f - 40, y + 0.5f - 25) >= 20) putpixel(h, x, y, 0);
  paste(b, h, 0, 0);
  destroy_bitmap(h);
  // The ribbon: a band with folded ends cut in a V.
  for (int y = 38; y <= 47; y++)
    for (int x = 4; x <= 75; x++) {
      float t = (y - 38) / 9.0f;
      bool end = x < 14 || x > 65;
      // The cut is deepest in the middle: 3 pixels at rows 42 and 43, 2 at row 41, 1 at row 40 and
      // none at row 38, where -0.5 truncates to 0.
      int notch = (int)(4 - std::fabs(y - 42.5f));  // the V cut
      if (x < 4 + notch || x > 75 - notch) continue;
      // The ends skip two rows and are drawn two lower, so they fill rows 42 to 49 while the band
      // fills 38 to 47. Together with their darker shade this makes them seem to hang behind it.
      if (end && (y < 40)) continue;
      float sh = (end ? 0.35f : 0.75f) - 0.35f * t;
      // The band's outermost columns are darkened to mark the fold.
      if (x == 14 || x == 65) sh = 0.1f;
      putpixel(b, x, y + (end ? 2 : 0), shadeAt(SCARF, sh, x, y));
    }
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuTree() {
  BITMAP *b = newCanvas(80, 54);
  spot(b, 44, 50, 24, 3.5f, rampStep(GRASS, 2));
  tube(b, 36, 30, 44, 50, true, BARK, 0.08f, 0.85f);
  blob(b, 34, 50, 4, 2, BARK, 0.1f, 0.8f);
  blob(b, 46, 50, 4, 2, BARK, 0.1f, 0.6f);
  treeCrown(b, 40, 22, 20, LEAF, 12);
  // Apples.
  int apples[3][2] = {{30, 16}, {48, 24}, {38, 32}};
  for (auto &a : apples) {
    blob(b, a[0], a[1], 2.2f, 2.2f, PIPE_RED, 0.2f, 1.0f);
  }
  // Tufts of grass at the foot.
  for (int x = 18; x < 70; x += 3) {
    int h = 2 + (int)(noise(x, 0, 3) * 3);
    // Tufts are 2 to 4 pixels high, get lighter upwards and lean one pixel to the right at the
    // tip.
    for (int k = 0; k < h; k++) putpixel(b, x + (k == h - 1 ? 1 : 0), 52 - k, rampStep(GRASS, 3 + k));
  }
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuKey() {
  BITMAP *b = newCanvas(80, 54);
  keyShape(b, 18, 16, 2.6f, 0.5f);
  // The outline comes before the sparkles, so that their thin arms get no contour.
  outline(b, rampStep(GOLD, 0));
  // Sparkles.
  int sp[3][3] = {{12, 6, 3}, {66, 40, 2}, {30, 44, 2}};
  for (auto &s : sp) {
    // The third number is the arm length, so 3 gives a cross 7 pixels wide.
    for (int d = -s[2]; d <= s[2]; d++) {
      putpixel(b, s[0] + d, s[1], d == 0 ? COLOUR_WHITE : rampStep(GOLD, 6));
      putpixel(b, s[0], s[1] + d, d == 0 ? COLOUR_WHITE : rampStep(GOLD, 6));
    }
  }
  return b;
}

BITMAP *drawMenuHero() {
  // Brumo waving, with a key held up.
  BITMAP *b = newCanvas(80, 54);
  spot(b, 40, 51, 18, 2.5f, rampStep(GRASS, 3));
  drawHero(b, 40, 52, 2.1f, 3, 1);
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuGate() {
  BITMAP *b = newCanvas(84, 80);
  spot(b, 42, 74, 40, 5, rampStep(GRASS, 3));
  gateShape(b, 12, 12, 2.5f, true);
  // A little path of stones leading to it.
  for (int i = 0; i < 4; i++) spot(b, 34 + i * 5.5f, 76 - (i % 2), 2.4f, 1.4f, rampStep(STONE, 5));
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuFoot(bool day) {
  BITMAP *b = newCanvas(80, 38);
  // A grassy mound.
  for (int y = 14; y < 38; y++)
    for (int x = 0; x < 80; x++) {
      // The mound is one arch of a sine: its top is at row 14 for x = 40, where the loop starts,
      // and near row 21 at both sides. The grass blades below repeat this formula and must change
      // with it.
      float top = 22 - 8 * std::sin((x + 4) / 88.0f * M_PI);
      if (y < top) continue;
      float s = 0.55f - 0.3f * (y - top) / 20 + 0.06f * (noise(x, y, 3) - 0.5f);
      putpixel(b, x, y, shadeAt(day ? GRASS : NIGHT_LEAF, s + (day ? 0 : 0.25f), x, y));
    }
  for (int x = 2; x < 78; x += 2) {
    float top = 22 - 8 * std::sin((x + 4) / 88.0f * M_PI);
    int h = 1 + (int)(noise(x, 1, 5) * 4);
    for (int k = 0; k < h; k++) putpixel(b, x, (int)top - k, day ? rampStep(GRASS, 5) : rampStep(NIGHT_LEAF, 6));
  }
  if (day) {
    // Flowers and a butterfly.
    int fl[5][2] = {{14, 18}, {26, 13}, {44, 11}, {58, 13}, {68, 19}};
    for (int i = 0; i < 5; i++) {
      int x = fl[i][0], y = fl[i][1];
      // The stem goes first so that the petals and the centre cover its upper end.
      thickLine(b, x, y, x, y + 6, 0.5f, rampStep(GRASS, 2));
      int petal = i % 2 ? rampStep(PINK, 2) : rampStep(VIOLET, 2);
      spot(b, x - 1.5f, y, 1.4f, 1.4f, petal);
      spot(b, x + 2.5f, y, 1.4f, 1.4f, petal);
      spot(b, x + 0.5f, y - 2, 1.4f, 1.4f, petal);
      spot(b, x + 0.5f, y + 2, 1.4f, 1.4f, petal);
      spot(b, x + 0.5f, y + 0.5f, 1.1f, 1.1f, rampStep(GOLD, 6));
    }
    blob(b, 35, 4, 2.5f, 2, GOLD, 0.3f, 1.0f);
    blob(b, 40, 4, 2.5f, 2, GOLD, 0.3f, 1.0f);
    thickLine(b, 37.5f, 2.5f, 37.5f, 6, 0.5f, COLOUR_INK);
  } else {
    // Mushrooms and fireflies.
    int mu[3][2] = {{20, 16}, {30, 13}, {60, 15}};
    for (auto &m : mu) {
      tube(b, m[0] - 1, m[1], m[0] + 1, m[1] + 5, true, GREY, 0.3f, 0.9f);
      blob(b, m[0] + 0.5f, m[1], 4, 2.8f, PIPE_RED, 0.15f, 0.8f);
      for (int y = m[1] + 1; y < m[1] + 4; y++)
        for (int x = m[0] - 4; x <= m[0] + 5; x++)
          if (getpixel(b, x, y) >= PIPE_RED.first && getpixel(b, x, y) < PIPE_RED.first + 8 && y > m[1] + 1)
            putpixel(b, x, y, 0);
      putpixel(b, m[0] - 1, m[1] - 1, COLOUR_WHITE);
      putpixel(b, m[0] + 2, m[1], COLOUR_WHITE);
    }
    int ff[4][2] = {{10, 4}, {46, 2}, {70, 8}, {52, 7}};
    for (auto &f : ff) {
      putpixel(b, f[0], f[1], COLOUR_FIREFLY);
      putpixel(b, f[0] + 1, f[1], rampStep(GLOW, 5));
    }
  }
  outline(b, COLOUR_INK);
  return b;
}

// `marked` is only passed on to the switches; the pipes look the same either way.
BITMAP *drawMenuPipes(bool marked) {
  // The three pipe colours side by side, each ending at its switch.
  BITMAP *b = newCanvas(104, 70);
  Ramp colours[3] = {PIPE_RED, PIPE_GREEN, PIPE_BLUE};
  for (int i = 0; i < 3; i++) {
    int y = 6 + i * 21;
    tube(b, 26, y, 100, y + 11, false, colours[i], 0.1f, 1.0f);
    for (int x : {26, 27, 60, 61, 99, 100}) {
      // The metal bands stand out one pixel above and below the pipe, 14 rows against its 12.
      for (int yy = y - 1; yy <= y + 12; yy++) {
        float t = (yy - y + 1.5f) / 14;
        putpixel(b, x, yy, shadeAt(METAL, 0.95f - 0.8f * t, x, yy));
      }
    }
    BITMAP *sw = drawSwitch(colours[i], marked);
    paste(b, sw, 1, y - 6);
    // Each switch is a bitmap of its own and is freed once pasted.
    destroy_bitmap(sw);
  }
  outline(b, COLOUR_INK);
  return b;
}

BITMAP *drawMenuSlide() {
  // Brumo sliding along, dust flying from his feet.
  BITMAP *b = newCanvas(110, 64);
  for (int i = 0; i < 4; i++) {
    int y = 26 + i * 8;
    thickLine(b, 4 + i * 4, y, 30 + i * 3, y, 0.7f, COLOUR_BG_SHADE);
  }
  // The puffs shrink and rise as they trail away: radius 4 at x = 36, 3 at x = 27 and 2 at x = 18.
  for (int i = 0; i < 3; i++) blob(b, 36 - i * 9, 58 - i * 2, 4 - i, 3 - 0.6f * i, DIRT, 0.4f, 1.0f);
  drawHero(b, 66, 60, 2.4f, 2, 3);
  outline(b, COLOUR_INK);
  return b;
}
