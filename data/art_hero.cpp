// Brumo, a little brown bear in a red scarf, in four directions and five pictures:
// picture 1 stands at rest, 2 and 3 push off with one foot, 4 and 5 with the other.
#include <cmath>

#include "data/art.h"

namespace {

// Draws in the hero's own 24 x 24 units, with his feet's centre at (12, 22).
struct Pen {
  BITMAP *b;
  float x, y, s;
  float X(float u) const { return x + (u - 12) * s; }
  float Y(float v) const { return y + (v - 22) * s; }
  void ball(float u, float v, float rx, float ry, Ramp r, float ambient = 0.15f, float bright = 1.0f) const {
    blob(b, X(u), Y(v), rx * s, ry * s, r, ambient, bright);
  }
  void dot(float u, float v, float rx, float ry, int colour) const { spot(b, X(u), Y(v), rx * s, ry * s, colour); }
  void line(float u0, float v0, float u1, float v1, float r, int colour) const {
    thickLine(b, X(u0), Y(v0), X(u1), Y(v1), r * s, colour);
  }
  void pixel(float u, float v, int colour) const {
    putpixel(b, (int)std::floor(X(u)), (int)std::floor(Y(v)), colour);
  }
};

// How far the picture pushes off: 0 at rest, 1 and 2 with the left foot, -1 and -2
// with the right one.
int stride(int picture) {
  static const int STRIDE[5] = {0, 1, 2, -1, -2};
  return STRIDE[picture - 1];
}

void eye(const Pen &p, float u, float v) {
  if (p.s < 2) {
    p.pixel(u, v, COLOUR_INK);
    p.pixel(u, v + 1, COLOUR_INK);
  } else {
    p.dot(u, v + 0.4f, 0.75f, 1.05f, COLOUR_INK);
    p.dot(u - 0.25f, v - 0.1f, 0.3f, 0.3f, COLOUR_WHITE);
  }
}

void front(const Pen &p, int k, bool back) {
  float bx = 0.4f * k, hx = 0.3f * k;
  float lfx = 8.7f, lfy = 21.6f, rfx = 15.3f, rfy = 21.6f;
  if (k > 0) {
    lfx -= 1.3f * k;
    lfy -= 0.5f * k;
  } else if (k < 0) {
    rfx -= 1.3f * k;
    rfy += 0.5f * k;
  }
  p.ball(lfx, lfy, 2.7f, 1.8f, FUR, 0.1f, 0.7f);
  p.ball(rfx, rfy, 2.7f, 1.8f, FUR, 0.1f, 0.7f);
  if (!back) {
    p.dot(lfx, lfy + 0.4f, 1.3f, 0.8f, rampStep(CREAM, 1));
    p.dot(rfx, rfy + 0.4f, 1.3f, 0.8f, rampStep(CREAM, 1));
  }
  p.ball(12 + bx, 17.6f, 5.8f, 5.0f, FUR, 0.12f, 0.9f);
  if (!back) p.ball(12 + bx, 18.3f, 3.4f, 3.2f, CREAM, 0.3f, 1.0f);
  else p.ball(12 + bx, 21.0f, 1.5f, 1.3f, CREAM, 0.3f, 1.0f);
  // Arms: the one on the pushing side swings out.
  float la = k > 0 ? 0.8f * k : 0, ra = k < 0 ? -0.8f * k : 0;
  p.ball(6.2f + bx - 0.6f * la, 17.0f - la, 1.9f, 2.8f, FUR, 0.12f, 0.85f);
  p.ball(17.8f + bx + 0.6f * ra, 17.0f - ra, 1.9f, 2.8f, FUR, 0.12f, 0.85f);
  // The scarf round the neck.
  p.ball(12 + hx, 14.1f, 5.3f, 1.6f, SCARF, 0.2f, 1.0f);
  if (back) {
    float f = 0.5f * k;
    p.line(12 + hx, 14.5f, 10.6f + f, 18.2f, 0.9f, rampStep(SCARF, 3));
    p.line(12 + hx, 14.5f, 13.6f + f, 18.8f, 0.9f, rampStep(SCARF, 4));
    p.dot(12 + hx, 14.6f, 1.3f, 1.1f, rampStep(SCARF, 2));
  } else {
    p.line(15.2f + hx, 14.6f, 15.6f + hx - 0.3f * k, 17.6f, 0.85f, rampStep(SCARF, 3));
  }
  // Ears, then the head over their roots.
  p.ball(6.7f + hx, 3.4f, 2.3f, 2.2f, FUR, 0.1f, 0.9f);
  p.ball(17.3f + hx, 3.4f, 2.3f, 2.2f, FUR, 0.1f, 0.9f);
  if (!back) {
    p.dot(6.9f + hx, 3.7f, 1.0f, 0.9f, rampStep(CREAM, 0));
    p.dot(17.1f + hx, 3.7f, 1.0f, 0.9f, rampStep(CREAM, 0));
  }
  p.ball(12 + hx, 8.0f, 6.4f, 5.8f, FUR, 0.15f, 1.0f);
  if (back) return;
  p.ball(12 + hx, 10.4f, 2.9f, 2.0f, CREAM, 0.35f, 1.0f);
  p.dot(12 + hx, 9.4f, 1.25f, 0.85f, COLOUR_INK);
  eye(p, 9.4f + hx, 6.7f);
  eye(p, 14.6f + hx, 6.7f);
  p.dot(7.8f + hx, 9.7f, 0.8f, 0.55f, rampStep(PINK, 1));
  p.dot(16.2f + hx, 9.7f, 0.8f, 0.55f, rampStep(PINK, 1));
  if (p.s >= 2) p.line(11.3f + hx, 11.5f, 12.7f + hx, 11.5f, 0.2f, rampStep(FUR, 1));
}

void side(const Pen &p, int k) {
  float lean = 0.4f * (k < 0 ? -k : k);
  float nfx = 9.8f, nfy = 21.8f, ffx = 14.0f, ffy = 21.5f;
  if (k > 0) {
    nfx -= 1.4f * k;
    nfy -= 0.5f * k;
    ffx += 0.4f * k;
  } else if (k < 0) {
    ffx += 1.4f * k;
    ffy += 0.5f * k;
    nfx -= 0.4f * k;
  }
  p.ball(ffx, ffy, 2.6f, 1.7f, FUR, 0.05f, 0.5f);
  // The scarf's free end streams behind him when he slides, and hangs when he stands.
  float flap = k == 0 ? 0 : (k == 1 || k == -1 ? 0.8f : -0.6f);
  if (k == 0) {
    p.line(9.2f, 14.4f, 8.2f, 17.6f, 0.95f, rampStep(SCARF, 3));
  } else {
    p.line(9.2f, 14.0f, 5.6f, 13.6f + flap, 0.95f, rampStep(SCARF, 3));
    p.line(5.6f, 13.6f + flap, 2.6f + 0.4f * (k < 0 ? -k : k) - 0.6f, 14.4f - flap, 0.85f, rampStep(SCARF, 4));
  }
  p.ball(6.2f, 18.6f, 1.5f, 1.4f, CREAM, 0.3f, 1.0f);
  p.ball(11.3f + 0.5f * lean, 17.4f, 5.3f, 5.0f, FUR, 0.15f, 0.9f);
  p.ball(14.0f + 0.5f * lean, 18.4f, 2.2f, 2.8f, CREAM, 0.25f, 0.85f);
  p.ball(nfx, nfy, 2.7f, 1.8f, FUR, 0.1f, 0.75f);
  float swing = 0.7f * k;
  p.ball(11.6f + 0.5f * lean + swing, 16.9f, 1.9f, 2.9f, FUR, 0.12f, 0.8f);
  p.ball(12.4f + lean, 14.0f, 4.7f, 1.6f, SCARF, 0.2f, 1.0f);
  // The head, turned to the east: the face side must not fall into shadow.
  p.ball(12.4f + lean, 8.0f, 6.0f, 5.8f, FUR, 0.32f, 1.0f);
  p.ball(9.6f + lean, 3.4f, 2.3f, 2.2f, FUR, 0.15f, 0.9f);
  p.dot(9.8f + lean, 3.7f, 1.0f, 0.9f, rampStep(CREAM, 0));
  p.ball(17.6f + lean, 10.0f, 2.7f, 1.9f, CREAM, 0.3f, 0.85f);
  p.dot(20.0f + lean, 9.2f, 1.1f, 0.9f, COLOUR_INK);
  eye(p, 15.0f + lean, 6.4f);
  p.dot(13.6f + lean, 10.2f, 0.8f, 0.55f, rampStep(PINK, 1));
}

}  // namespace

void drawHero(BITMAP *b, float x, float y, float scale, int direction, int picture) {
  int size = (int)std::ceil(24 * scale) + 4;
  BITMAP *c = newCanvas(size, size);
  // Drawn facing east; west is the mirror image.
  Pen p = {c, 2 + 12 * scale, 2 + 22 * scale, scale};
  int k = stride(picture);
  if (direction == 0) front(p, k, true);
  else if (direction == 3) front(p, k, false);
  else side(p, direction == 1 ? -k : k);
  outline(c, COLOUR_INK);
  int left = (int)std::lround(x - 12 * scale) - 2, top = (int)std::lround(y - 22 * scale) - 2;
  paste(b, c, left, top, direction == 1);
  destroy_bitmap(c);
}

BITMAP *drawHeroPicture(int direction, int picture) {
  BITMAP *b = newCanvas(24, 24);
  drawHero(b, 12, 22, 1.0f, direction, picture);
  return b;
}
