// The board's tiles and the screen strips.
#include <algorithm>
#include <cmath>

#include "data/art.h"

static const int T = 24;  // cell size

// Swaps x and y: a north-south piece becomes its west-east twin. The light keeps
// coming from the upper left.
static BITMAP *transposed(BITMAP *src) {
  BITMAP *b = newCanvas(src->h, src->w);
  for (int y = 0; y < src->h; y++)
    for (int x = 0; x < src->w; x++) putpixel(b, y, x, getpixel(src, x, y));
  destroy_bitmap(src);
  return b;
}

// Shades every pixel drawn in `mark` like a bevelled metal part: lit where the upper
// left neighbour is empty, dark where the lower right one is.
static void bevel(BITMAP *b, int mark, Ramp r, float mid = 0.55f) {
  BITMAP *copy = create_bitmap_ex(8, b->w, b->h);
  blit(b, copy, 0, 0, 0, 0, b->w, b->h);
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) {
      if (getpixel(copy, x, y) != mark) continue;
      float s = mid;
      if (getpixel(copy, x - 1, y - 1) != mark || getpixel(copy, x, y - 1) != mark) s = 0.95f;
      else if (getpixel(copy, x + 1, y + 1) != mark || getpixel(copy, x, y + 1) != mark) s = 0.2f;
      putpixel(b, x, y, shadeAt(r, s, x, y));
    }
  destroy_bitmap(copy);
}

BITMAP *drawGround() {
  BITMAP *b = newCanvas(T, T);
  // A smooth wrapped pattern keeps the cells from showing their seams.
  for (int y = 0; y < T; y++)
    for (int x = 0; x < T; x++) {
      float a = 2 * M_PI * x / T, c = 2 * M_PI * y / T;
      float s = 0.47f + 0.05f * std::sin(a + 2 * c) + 0.04f * std::cos(2 * a - c) + 0.06f * (noise(x, y, 7) - 0.5f);
      putpixel(b, x, y, shadeAt(GRASS, s, x, y));
    }
  // Blades of grass: a lit tip over a darker foot.
  for (int i = 0; i < 26; i++) {
    int x = (int)(noise(i, 1, 11) * T), y = (int)(noise(i, 2, 11) * T);
    int h = 2 + (int)(noise(i, 3, 11) * 2);
    putpixel(b, x, (y + h) % T, rampStep(GRASS, 1));
    for (int k = 0; k < h; k++) putpixel(b, x, (y + k) % T, rampStep(GRASS, k == 0 ? 5 : 4));
  }
  // A few tiny clover leaves.
  for (int i = 0; i < 3; i++) {
    int x = (int)(noise(i, 5, 3) * T), y = (int)(noise(i, 6, 3) * T);
    putpixel(b, x, y, rampStep(GRASS, 5));
    putpixel(b, (x + 1) % T, y, rampStep(GRASS, 6));
    putpixel(b, x, (y + 1) % T, rampStep(GRASS, 4));
  }
  return b;
}

void treeCrown(BITMAP *b, float cx, float cy, float r, Ramp leaves, int seed) {
  BITMAP *c = newCanvas(b->w, b->h);
  blob(c, cx + 0.06f * r, cy + 0.06f * r, 0.72f * r, 0.72f * r, leaves, 0.1f, 0.65f);
  // Clumps round the edge, the shaded side first so the lit ones lie on top.
  struct Clump {
    float x, y, r, light;
  } clumps[16];
  int n = 0;
  for (int k = 0; k < 16; k++) {
    float a = 2 * M_PI * k / 16 + 0.1f * (noise(k, seed, 1) - 0.5f);
    float d = r * 0.6f + 0.05f * r * noise(k, seed, 2);
    float cr = r * 0.3f + 0.06f * r * noise(k, seed, 3);
    float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    clumps[n++] = {x, y, cr, std::cos(a) * -0.6f + std::sin(a) * -0.8f};
  }
  std::sort(clumps, clumps + n, [](const Clump &p, const Clump &q) { return p.light < q.light; });
  for (int k = 0; k < n; k++) blob(c, clumps[k].x, clumps[k].y, clumps[k].r, clumps[k].r, leaves, 0.16f, 0.9f);
  blob(c, cx - 0.2f * r, cy - 0.2f * r, 0.42f * r, 0.4f * r, leaves, 0.3f, 1.0f);
  blob(c, cx + 0.12f * r, cy + 0.02f * r, 0.3f * r, 0.3f * r, leaves, 0.25f, 0.9f);
  // Leaf texture: scattered darker and lighter specks.
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      int v = getpixel(c, x, y);
      if (v == 0) continue;
      float q = noise(x, y, seed + 40);
      if (q < 0.14f) putpixel(c, x, y, std::max(leaves.first, v - 2));
      else if (q > 0.95f) putpixel(c, x, y, std::min(leaves.first + leaves.count - 1, v + 2));
    }
  outline(c, leaves.first);
  paste(b, c, 0, 0);
  destroy_bitmap(c);
}

static BITMAP *crop(BITMAP *src, int x, int y) {
  BITMAP *b = newCanvas(T, T);
  blit(src, b, x, y, 0, 0, T, T);
  return b;
}

void drawTree(BITMAP *tiles[5]) {
  // The crown is drawn once over the tree's cell and its four neighbours, then cut up:
  // what falls into a neighbour is the overhang that neighbour shows.
  BITMAP *c = newCanvas(3 * T, 3 * T);
  // Its shadow on the ground, inside the tree's own cell.
  spot(c, T + 13.5f, T + 14.5f, 11.0f, 10.0f, rampStep(GRASS, 1));
  treeCrown(c, T + 12, T + 11.5f, 15.0f, LEAF, 3);
  // Nothing may reach the diagonal cells: the drawing never shows them.
  for (int y = 0; y < 3 * T; y++)
    for (int x = 0; x < 3 * T; x++)
      if ((x < T || x >= 2 * T) && (y < T || y >= 2 * T)) putpixel(c, x, y, 0);
  // Shadow pixels only belong to the tree's own cell.
  for (int y = 0; y < 3 * T; y++)
    for (int x = 0; x < 3 * T; x++)
      if (getpixel(c, x, y) == rampStep(GRASS, 1) && (x < T || x >= 2 * T || y < T || y >= 2 * T))
        putpixel(c, x, y, 0);
  tiles[0] = crop(c, T, T);
  tiles[1] = crop(c, T, 2 * T);  // in the cell south of a tree
  tiles[2] = crop(c, 2 * T, T);  // east of a tree
  tiles[3] = crop(c, T, 0);      // north of a tree
  tiles[4] = crop(c, 0, T);      // west of a tree
  destroy_bitmap(c);
}

BITMAP *drawStub() {
  BITMAP *b = newCanvas(T, T);
  spot(b, 13, 18.5f, 10, 4.5f, rampStep(GRASS, 1));
  // Roots.
  blob(b, 5.5f, 18, 3, 2.2f, BARK, 0.1f, 0.8f);
  blob(b, 18.5f, 18.5f, 3, 2.2f, BARK, 0.1f, 0.7f);
  blob(b, 12, 20, 3, 2, BARK, 0.1f, 0.7f);
  // The trunk, a short cylinder with bark furrows.
  tube(b, 5, 9, 18, 18, true, BARK, 0.08f, 0.85f);
  spot(b, 12, 18.5f, 7, 1.8f, rampStep(BARK, 1));
  for (int x = 6; x <= 17; x += 3)
    for (int y = 10; y <= 18; y++)
      if (noise(x, y, 5) > 0.3f) putpixel(b, x + ((y / 3) & 1), y, rampStep(BARK, 1));
  // The cut top with its year rings.
  for (int y = 3; y <= 14; y++)
    for (int x = 4; x <= 19; x++) {
      float nx = (x + 0.5f - 11.5f) / 6.8f, ny = (y + 0.5f - 9) / 4.3f;
      float d = std::sqrt(nx * nx + ny * ny);
      if (d > 1) continue;
      int ring = (int)(d * 4.2f);
      float s = d > 0.86f ? 0.45f : (ring & 1) ? 0.62f : 0.82f;
      putpixel(b, x, y, shadeAt(d > 0.86f ? BARK : DIRT, s, x, y));
    }
  putpixel(b, 11, 9, rampStep(DIRT, 2));
  putpixel(b, 12, 9, rampStep(DIRT, 3));
  // A crack from the centre.
  putpixel(b, 13, 8, rampStep(DIRT, 2));
  putpixel(b, 14, 7, rampStep(DIRT, 2));
  outline(b, rampStep(BARK, 0));
  return b;
}

void keyShape(BITMAP *b, float x, float y, float s, float angle) {
  // Drawn along +u from the bow to the bit, +v across; mask colour 255 first.
  BITMAP *m = newCanvas(b->w, b->h);
  float ca = std::cos(angle), sa = std::sin(angle);
  auto px = [&](float u, float v) { return x + (u * ca - v * sa) * s; };
  auto py = [&](float u, float v) { return y + (u * sa + v * ca) * s; };
  spot(m, px(0, 0), py(0, 0), 4.6f * s, 4.6f * s, 255);
  thickLine(m, px(3, 0), py(3, 0), px(14.5f, 0), py(14.5f, 0), 1.25f * s, 255);
  thickLine(m, px(11, 0), py(11, 0), px(11, 3.2f), py(11, 3.2f), 1.1f * s, 255);
  thickLine(m, px(14, 0), py(14, 0), px(14, 3.6f), py(14, 3.6f), 1.1f * s, 255);
  spot(m, px(0, 0), py(0, 0), 1.9f * s, 1.9f * s, 0);
  bevel(m, 255, GOLD, 0.62f);
  paste(b, m, 0, 0);
  destroy_bitmap(m);
}

BITMAP *drawKey() {
  BITMAP *b = newCanvas(T, T);
  BITMAP *shadow = newCanvas(T, T);
  keyShape(shadow, 7.5f, 8.5f, 1.0f, 0.785f);
  for (int y = 0; y < T; y++)
    for (int x = 0; x < T; x++)
      if (getpixel(shadow, x, y)) putpixel(b, x + 1, y + 2, rampStep(GRASS, 1));
  keyShape(b, 6.5f, 6.5f, 1.0f, 0.785f);
  outline(b, rampStep(GOLD, 0));
  // A glint on the bow.
  putpixel(b, 4, 3, COLOUR_WHITE);
  putpixel(b, 3, 3, rampStep(GOLD, 7));
  putpixel(b, 5, 3, rampStep(GOLD, 7));
  putpixel(b, 4, 2, rampStep(GOLD, 7));
  destroy_bitmap(shadow);
  return b;
}

void gateShape(BITMAP *b, float x0, float y0, float s, bool open) {
  // Laid out on a 24 x 24 grid scaled by s, top-left at (x0, y0).
  auto X = [&](float u) { return (int)std::lround(x0 + u * s); };
  auto Y = [&](float v) { return (int)std::lround(y0 + v * s); };
  BITMAP *m = newCanvas(b->w, b->h);
  // The opening under the arch.
  if (open) {
    for (int y = Y(3); y < Y(24); y++)
      for (int x = X(4); x < X(20); x++) {
        float u = (x - x0) / s, v = (y - y0) / s;
        float d = std::hypot((u - 12) / 8, (v - 14) / 11);
        float w = 1 - d + 0.08f * (noise(x, y, 9) - 0.5f);
        putpixel(b, x, y, shadeAt(GLOW, 0.25f + 0.85f * w, x, y));
      }
    // Sparkles in the light.
    int sparks[4][2] = {{9, 11}, {15, 9}, {13, 17}, {8, 19}};
    for (auto &p : sparks) {
      putpixel(b, X(p[0]), Y(p[1]), COLOUR_WHITE);
      if (s >= 2) spot(b, X(p[0]) + 0.5f, Y(p[1]) + 0.5f, s * 0.6f, s * 0.6f, COLOUR_WHITE);
    }
    // The two wings, swung back against the posts.
    for (int side = 0; side < 2; side++) {
      int xa = side ? X(17.5f) : X(4), xb = side ? X(20) - 1 : X(6.5f) - 1;
      tube(b, xa, Y(6), xb, Y(23.4f), true, BARK, 0.1f, 0.75f);
    }
  } else {
    // Two wings of planks with iron bands and a padlock.
    for (int y = Y(3); y < Y(24); y++)
      for (int x = X(4); x < X(20); x++) {
        float u = (x - x0) / s;
        int plank = (int)((u - 4) / 2.67f);
        float across = (u - 4) / 2.67f - plank;
        float sh = 0.5f + 0.12f * (plank % 2) - 0.25f * (across > 0.85f) + 0.2f * (across < 0.15f);
        sh += 0.08f * (noise(plank, (int)((y - y0) / s / 3), 4) - 0.5f);
        putpixel(b, x, y, shadeAt(BARK, sh, x, y));
      }
    for (int y = Y(3); y < Y(24); y++) putpixel(b, X(12), y, rampStep(BARK, 0));
    for (float v : {8.0f, 19.0f}) tube(b, X(4), Y(v), X(20) - 1, Y(v + 1.6f) - 1, false, METAL, 0.05f, 0.8f);
    // The padlock.
    for (int y = Y(10.5f); y <= Y(12.5f); y++)
      for (int x = X(10.5f); x <= X(13.5f); x++) {
        float u = (x - x0) / s - 12, v = (y - y0) / s - 12.5f;
        float d = std::hypot(u / 1.8f, v / 2.2f);
        if (d <= 1 && d >= 0.5f) putpixel(m, x, y, 255);
      }
    for (int y = Y(12); y < Y(16.2f); y++)
      for (int x = X(9.8f); x < X(14.2f); x++) putpixel(m, x, y, 255);
    bevel(m, 255, GOLD, 0.65f);
    spot(m, x0 + 12 * s, y0 + 13.6f * s, 0.6f * s, 0.6f * s, COLOUR_INK);
    for (int y = Y(13.6f); y < Y(15.4f); y++) putpixel(m, X(12) - (s >= 2 ? 0 : 1), y, COLOUR_INK);
    outline(m, rampStep(GOLD, 0));
    paste(b, m, 0, 0);
  }
  clear_to_color(m, 0);
  // Stone posts and the arch over the opening, with a keystone at its top.
  for (int y = Y(1); y < Y(24); y++)
    for (int x = X(0); x < X(24); x++) {
      float u = (x - x0) / s, v = (y - y0) / s;
      float au = (u - 12) / 8;
      bool opening = u >= 4 && u < 20 && v >= 8.5f - 5.5f * std::sqrt(std::max(0.0f, 1 - au * au));
      if (opening) continue;
      if (v < 1 || (v < 2 && (u < 1 || u >= 23))) continue;  // rounded caps
      putpixel(m, x, y, 254);
    }
  // Blocks: joints every few units.
  for (int y = Y(1); y < Y(24); y++)
    for (int x = X(0); x < X(24); x++) {
      if (getpixel(m, x, y) != 254) continue;
      float u = (x - x0) / s, v = (y - y0) / s;
      int row = (int)(v / 3.5f);
      float off = (row & 1) ? 2 : 0;
      bool joint = std::fmod(v, 3.5f) < 0.9f / s + 0.05f || std::fmod(u + off, 4.0f) < 0.9f / s + 0.05f;
      float sh = joint ? 0.15f : 0.55f + 0.25f * (noise(row, (int)((u + off) / 4), 2) - 0.5f);
      putpixel(b, x, y, shadeAt(STONE, sh, x, y));
    }
  // Light on the upper left of the stonework.
  for (int y = Y(1); y < Y(24); y++)
    for (int x = X(0); x < X(24); x++)
      if (getpixel(m, x, y) == 254 && (getpixel(m, x - 1, y) != 254 || getpixel(m, x, y - 1) != 254))
        putpixel(b, x, y, rampStep(STONE, 6));
  // The keystone.
  for (int y = Y(1); y < Y(3.2f); y++)
    for (int x = X(10.5f); x < X(13.5f); x++) putpixel(b, x, y, shadeAt(STONE, y == Y(1) ? 1.0f : 0.75f, x, y));
  destroy_bitmap(m);
}

BITMAP *drawGate(bool open) {
  BITMAP *b = newCanvas(T, T);
  gateShape(b, 0, 0, 1, open);
  return b;
}

// The marks that tell the three colours apart by shape as well: a disc for red, a
// triangle for green, a hollow square for blue, 7 x 7 pixels in white, edged in ink.
static const int MARK_SIZE = 7;
static const char *const MARK_ROWS[3][MARK_SIZE] = {
    {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
    {"...#...", "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"},
    {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
};

int colourMarkOf(Ramp colour) {
  if (colour.first == PIPE_RED.first) return MARK_RED;
  if (colour.first == PIPE_GREEN.first) return MARK_GREEN;
  return MARK_BLUE;
}

static bool inMark(int mark, int c, int r) {
  return r >= 0 && r < MARK_SIZE && c >= 0 && c < MARK_SIZE && MARK_ROWS[mark][r][c] == '#';
}

// The mark with its top-left corner at (x, y): white, with an ink edge on every pixel
// next to it (diagonals too) that is not part of it.
static void drawMark(BITMAP *b, int mark, int x, int y) {
  for (int r = -1; r <= MARK_SIZE; r++)
    for (int c = -1; c <= MARK_SIZE; c++) {
      if (inMark(mark, c, r)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) edge = edge || inMark(mark, c + dx, r + dy);
      if (edge) putpixel(b, x + c, y + r, COLOUR_INK);
    }
  for (int r = 0; r < MARK_SIZE; r++)
    for (int c = 0; c < MARK_SIZE; c++)
      if (inMark(mark, c, r)) putpixel(b, x + c, y + r, COLOUR_WHITE);
}

BITMAP *drawSwitch(Ramp colour, bool marked) {
  BITMAP *b = newCanvas(T, T);
  // A round stone plate set in the grass.
  spot(b, 12.5f, 13.5f, 10, 9, rampStep(GRASS, 1));
  BITMAP *m = newCanvas(T, T);
  spot(m, 12, 12.5f, 9.5f, 8.5f, 255);
  bevel(m, 255, STONE, 0.5f);
  paste(b, m, 0, 0);
  destroy_bitmap(m);
  // The marked button is larger, so that its colour shows all round the mark; the
  // carved arrows keep their distance from it.
  float rx = marked ? 6.7f : 4.4f, ry = marked ? 6.2f : 4.0f;
  float ax = rx + 2.4f, ay = ry + 2.0f;
  // Turning arrows carved round the button.
  for (int k = 0; k < 2; k++) {
    float a0 = k * M_PI + 0.3f;
    for (int i = 0; i <= 12; i++) {
      float a = a0 + i * 0.17f;
      putpixel(b, (int)std::lround(12 + std::cos(a) * ax), (int)std::lround(12.5f + std::sin(a) * ay),
               rampStep(STONE, 1));
    }
    float a = a0 + 12 * 0.17f;
    int hx = (int)std::lround(12 + std::cos(a) * ax), hy = (int)std::lround(12.5f + std::sin(a) * ay);
    putpixel(b, hx + (k ? 1 : -1), hy, rampStep(STONE, 1));
    putpixel(b, hx, hy + (k ? 1 : -1), rampStep(STONE, 1));
  }
  // The coloured button.
  spot(b, 12.5f, 13.5f, rx + 0.2f, ry + 0.2f, rampStep(STONE, 0));
  blob(b, 12, 12.5f, rx, ry, colour, 0.12f, marked ? 0.8f : 1.0f);
  if (!marked) putpixel(b, 10, 10, COLOUR_WHITE);
  outline(b, COLOUR_INK);
  if (marked) drawMark(b, colourMarkOf(colour), 9, 9);
  return b;
}

BITMAP *drawPipeFloor(bool northSouth) {
  BITMAP *b = newCanvas(T, T);
  // A paved channel the pipe runs along; the walls hide its edges.
  for (int y = 0; y < T; y++)
    for (int x = 3; x <= 20; x++) {
      float s = 0.42f + 0.06f * (noise(x / 3, y / 4, 21) - 0.5f);
      if (y % 8 == 7 || (x == 12 && (y / 8) % 2 == 0) || (x == 8 && (y / 8) % 2 == 1) ||
          (x == 16 && (y / 8) % 2 == 1))
        s = 0.2f;
      if (x <= 5 || x >= 18) s -= 0.15f;  // in the walls' shadow
      putpixel(b, x, y, shadeAt(STONE, s, x, y));
    }
  return northSouth ? b : transposed(b);
}

// One wall of a pipe along y, at columns x0 to x1, with a silver flange at each end.
static void pipeWall(BITMAP *b, int x0, int x1, Ramp r) {
  tube(b, x0, 0, x1, T - 1, true, r, 0.1f, 1.0f);
  for (int y : {0, 1, T - 2, T - 1}) {
    for (int x = x0; x <= x1; x++) {
      float t = (x - x0 + 0.5f) / (x1 - x0 + 1);
      putpixel(b, x, y, shadeAt(METAL, (y == 0 || y == T - 2) ? 0.9f - 0.6f * t : 0.55f - 0.4f * t, x, y));
    }
  }
}

// A hoop over the passage at rows y and y + 1.
static void pipeHoop(BITMAP *b, int y, Ramp r) {
  for (int x = 6; x <= 17; x++) {
    float t = (x - 6 + 0.5f) / 12;
    float arch = std::sin(t * M_PI);
    putpixel(b, x, y, shadeAt(r, 0.45f + 0.5f * arch - 0.2f * t, x, y));
    putpixel(b, x, y + 1, shadeAt(r, 0.2f + 0.3f * arch - 0.1f * t, x, y + 1));
  }
}

BITMAP *drawPipe(bool northSouth, Ramp a, Ramp bRamp, bool marked) {
  BITMAP *b = newCanvas(T, T);
  pipeWall(b, 0, 5, a);
  pipeWall(b, 18, 23, bRamp);
  pipeHoop(b, 6, a);
  pipeHoop(b, 16, bRamp);
  // Shadow that the walls throw into the channel.
  for (int y = 2; y < T - 2; y++) putpixel(b, 6, y, y == 6 || y == 7 || y == 16 || y == 17 ? getpixel(b, 6, y) : 0);
  if (!northSouth) b = transposed(b);
  if (marked) {
    BITMAP *marks = drawPipeMarks(northSouth, a, bRamp);
    paste(b, marks, 0, 0);
    destroy_bitmap(marks);
  }
  return b;
}

BITMAP *drawPipeMarks(bool northSouth, Ramp a, Ramp bRamp) {
  // Each mark sits where the wall of its colour meets the hoop of the same colour,
  // upright either way.
  BITMAP *b = newCanvas(T, T);
  if (northSouth) {
    drawMark(b, colourMarkOf(a), 1, 3);
    drawMark(b, colourMarkOf(bRamp), 16, 14);
  } else {
    drawMark(b, colourMarkOf(a), 3, 1);
    drawMark(b, colourMarkOf(bRamp), 14, 16);
  }
  return b;
}

BITMAP *drawSpinpipe(bool northSouth) {
  BITMAP *b = newCanvas(T, T);
  // Steel walls with warning stripes.
  for (int side = 0; side < 2; side++) {
    int x0 = side ? 18 : 0, x1 = x0 + 5;
    for (int y = 0; y < T; y++)
      for (int x = x0; x <= x1; x++) {
        float t = (x - x0 + 0.5f) / 6;
        float n = 2 * t - 1;
        float light = -0.55f * n + 0.8f * std::sqrt(1 - n * n);
        bool stripe = ((x + y) / 3) % 2 == 0;
        bool rim = x == x0 || x == x1;
        Ramp r = rim ? METAL : stripe ? GOLD : GREY;
        float s = rim ? 0.15f + 0.5f * light : stripe ? 0.35f + 0.65f * light : 0.05f + 0.35f * light;
        putpixel(b, x, y, shadeAt(r, s, x, y));
      }
  }
  // A ring of turning arrows over the passage.
  BITMAP *m = newCanvas(T, T);
  for (int y = 0; y < T; y++)
    for (int x = 0; x < T; x++) {
      float d = std::hypot(x + 0.5f - 12, y + 0.5f - 12);
      float a = std::atan2(y + 0.5f - 12, x + 0.5f - 12);
      float along = std::fmod(a + 2 * M_PI + 0.4f, M_PI);  // 0 .. pi, two arrows
      if (d >= 4.6f && d <= 6.4f && along > 0.35f && along < 2.6f) putpixel(m, x, y, 255);
    }
  // Arrowheads at the leading ends.
  for (int k = 0; k < 2; k++) {
    float a = 2.6f - 0.4f + k * M_PI + 0.15f;
    float hx = 12 + std::cos(a) * 5.5f, hy = 12 + std::sin(a) * 5.5f;
    float tx = -std::sin(a), ty = std::cos(a);  // direction of travel
    for (int y = 0; y < T; y++)
      for (int x = 0; x < T; x++) {
        float u = (x + 0.5f - hx) * tx + (y + 0.5f - hy) * ty;
        float v = (x + 0.5f - hx) * std::cos(a) + (y + 0.5f - hy) * std::sin(a);
        if (u >= -0.5f && u <= 2.6f && std::fabs(v) <= 2.8f - u) putpixel(m, x, y, 255);
      }
  }
  bevel(m, 255, METAL, 0.7f);
  outline(m, rampStep(GREY, 0));
  paste(b, m, 0, 0);
  destroy_bitmap(m);
  return northSouth ? b : transposed(b);
}

BITMAP *drawSideStrip() {
  // Only entries 1 and 5: the intro brings the strips up with its caption. Three
  // pixels wide, so that the screens between the strips have x 60 to 579 to themselves.
  static const char *rows[8] = {
      ".a.",
      ".ab",
      ".ab",
      ".a.",
      "ba.",
      "ba.",
      ".a.",
      ".a.",
  };
  BITMAP *b = newCanvas(3, 8);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 3; x++) {
      char c = rows[y][x];
      if (c != '.') putpixel(b, x, y, c == 'a' ? COLOUR_STRIP_DARK : COLOUR_STRIP_LIGHT);
    }
  return b;
}

BITMAP *drawDivider(bool day) {
  BITMAP *b = newCanvas(8, 8);
  if (day) {
    tube(b, 0, 0, 7, 7, true, BARK, 0.15f, 0.95f);
    for (int x = 0; x < 8; x++) putpixel(b, x, 7, rampStep(BARK, x < 4 ? 2 : 1));
    putpixel(b, 3, 3, rampStep(GOLD, 6));
    putpixel(b, 4, 3, rampStep(GOLD, 4));
    putpixel(b, 3, 4, rampStep(GOLD, 4));
    putpixel(b, 4, 4, rampStep(GOLD, 2));
  } else {
    tube(b, 0, 0, 7, 7, true, NIGHT_HILL, 0.05f, 0.9f);
    putpixel(b, 3, 3, COLOUR_STAR);
    putpixel(b, 3, 2, rampStep(NIGHT_SKY, 13));
    putpixel(b, 3, 4, rampStep(NIGHT_SKY, 13));
    putpixel(b, 2, 3, rampStep(NIGHT_SKY, 13));
    putpixel(b, 4, 3, rampStep(NIGHT_SKY, 13));
  }
  return b;
}
