#include "platform/picture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/allegro.h"
#include "platform/put_pace.h"
#include "platform/server_scaling.h"
#include "platform/sharp_scaling.h"
// The library's image of the window, where the direct way writes, and whether its
// pixels are the display's own.
#include <xalleg.h>

static BITMAP *picture = nullptr;  // the game's 640 x 480 picture; `screen` points here
static BITMAP *shown = nullptr;    // the picture as last shown, to find what changed
static BITMAP *display = nullptr;  // the real display, as the library opened it
static BITMAP *scaled = nullptr;   // the plain way's picture at scale, in the display's depth
static PALETTE shownPalette;
static PictureFrame frame = {0, 0, 1, PICTURE_W, PICTURE_H};
static int depth = 8;
static uint32_t colourOf[PAL_SIZE];  // palette index to the display's pixel value
static PictureWay asked = PICTURE_BY_SERVER;
static bool askedFromEnvironment = false;
static bool wayNamed = false;  // the environment named a way
static PictureWay way = PICTURE_PLAIN;
static bool directPossible = false;
static bool serverPossible = false;

int fittingScale(int width, int height) {
  int s = width / PICTURE_W < height / PICTURE_H ? width / PICTURE_W : height / PICTURE_H;
  if (s > MAX_SCALE) s = MAX_SCALE;
  return s < 1 ? 1 : s;
}

PictureFrame pictureFrame(int width, int height, int scale) {
  return {(width - PICTURE_W * scale) / 2, (height - PICTURE_H * scale) / 2, scale, PICTURE_W * scale,
          PICTURE_H * scale};
}

PictureFrame fullscreenFrame(int width, int height, bool wholeOnly) {
  int scale = fittingScale(width, height);
  int w = width, h = height;
  if ((long long)width * PICTURE_H > (long long)height * PICTURE_W)
    w = height * PICTURE_W / PICTURE_H;
  else
    h = width * PICTURE_H / PICTURE_W;
  bool wholeFills = 100 * PICTURE_H * scale >= 85 * h;
  if (wholeOnly || wholeFills || w <= PICTURE_W || h <= PICTURE_H || h > PICTURE_H * MAX_SCALE)
    return pictureFrame(width, height, scale);
  return {(width - w) / 2, (height - h) / 2, 0, w, h};
}

const char *pictureWayName(PictureWay w) {
  switch (w) {
    case PICTURE_BY_SERVER: return "by-server";
    case PICTURE_DIRECT: return "direct";
    case PICTURE_PLAIN: return "plain";
  }
  return "";
}

BITMAP *gamePicture() {
  if (!picture) {
    picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    shown = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
    if (!picture || !shown) return nullptr;
    clear_to_color(picture, 0);
    clear_to_color(shown, 0);
  }
  return picture;
}

static bool onX() { return gfx_driver && gfx_driver->id == GFX_XWINDOWS && _xwin.display; }

// The first of the way asked, the direct way and the plain way that the display allows.
static void takeWay() {
  if (asked == PICTURE_BY_SERVER && serverPossible)
    way = PICTURE_BY_SERVER;
  else
    way = asked != PICTURE_PLAIN && directPossible ? PICTURE_DIRECT : PICTURE_PLAIN;
  useServerScaling(way == PICTURE_BY_SERVER);
}

int showPictureOn(BITMAP *onDisplay, int displayDepth, int width, int height, PictureFrame at) {
  if (!askedFromEnvironment) {
    askedFromEnvironment = true;
    const char *named = getenv("BRUMO2_PICTURE_WAY");
    for (PictureWay w : {PICTURE_BY_SERVER, PICTURE_DIRECT, PICTURE_PLAIN})
      if (named && strcmp(named, pictureWayName(w)) == 0) asked = w, wayNamed = true;
  }
  display = onDisplay;
  depth = displayDepth;
  frame = at;
  // The rows can go straight into the library's image of the window when its pixels
  // are the display's own and the window is the whole image.
  directPossible = onX() && depth != 8 && _xwin.matching_formats && !_xwin.screen_to_buffer && _xwin.ximage &&
                   _xwin.ximage->bits_per_pixel == (depth == 32 ? 32 : 16) && _xwin.scroll_x == 0 &&
                   _xwin.scroll_y == 0 && _xwin.ximage->width >= width && _xwin.ximage->height >= height &&
                   frame.x >= 0 && frame.y >= 0;
  if (directPossible) {
    // Black all round, put with the picture in one go.
    for (int y = 0; y < height; y++)
      memset(_xwin.ximage->data + y * _xwin.ximage->bytes_per_line, 0, width * (depth == 32 ? 4 : 2));
    markDue(0, 0, width, height);
  } else {
    clear_to_color(display, depth == 8 ? 0 : makecol_depth(depth, 0, 0, 0));
  }
  // At scale 1 there is nothing to scale: the server would only copy the picture once
  // more. The picture scaled sharp is the game's own work.
  serverPossible = frame.scale >= 2 && onX() && openServerScaling(frame, depth);
  if (frame.scale == 0) setSharpSize(frame.width, frame.height);
  if (!serverPossible) closeServerScaling();
  takeWay();
  if (wayNamed && way != asked)
    fprintf(stderr, "BRUMO2_PICTURE_WAY=%s: the display at %s does not offer it; the picture goes %s\n",
            pictureWayName(asked),
            frame.scale ? ("scale " + std::to_string(frame.scale)).c_str() : "a size scaled sharp",
            pictureWayName(way));
  if (scaled) destroy_bitmap(scaled);
  scaled = create_bitmap_ex(depth, frame.width, frame.height);
  return scaled ? 0 : -1;
}

void askPictureWay(PictureWay w) {
  askedFromEnvironment = true;
  asked = w;
  if (display) takeWay();
}

PictureWay pictureWay() { return way; }

// Rows `first` to `last` of the picture, each pixel made a square of `s`, into the rows
// `to` from `left`, `top` on.
template <typename Pixel>
static void scaleRows(int first, int last, int s, unsigned char *const *to, int left, int top) {
  const size_t bytes = PICTURE_W * s * sizeof(Pixel);
  for (int y = first; y <= last; y++) {
    const uint8_t *from = picture->line[y];
    Pixel *row = (Pixel *)to[top + y * s] + left;
    Pixel *p = row;
    switch (s) {
      case 1:
        // Eight indices read at once: a third less time than one by one (the picture
        // the server scales, after every palette change).
        for (int x = 0; x < PICTURE_W; x += 8) {
          uint64_t eight;
          memcpy(&eight, from + x, 8);
#pragma GCC unroll 8
          for (int i = 0; i < 8; i++, eight >>= 8) p[x + i] = (Pixel)colourOf[eight & 255];
        }
        break;
      case 2:
        for (int x = 0; x < PICTURE_W; x++, p += 2) p[0] = p[1] = (Pixel)colourOf[from[x]];
        break;
      case 3:
        for (int x = 0; x < PICTURE_W; x++, p += 3) p[0] = p[1] = p[2] = (Pixel)colourOf[from[x]];
        break;
      case 4:
        for (int x = 0; x < PICTURE_W; x++, p += 4) p[0] = p[1] = p[2] = p[3] = (Pixel)colourOf[from[x]];
        break;
      default:
        for (int x = 0; x < PICTURE_W; x++) {
          Pixel c = (Pixel)colourOf[from[x]];
          for (int i = 0; i < s; i++) *p++ = c;
        }
    }
    for (int i = 1; i < s; i++) memcpy((Pixel *)to[top + y * s + i] + left, row, bytes);
  }
}

// The rows where a way writes: the server's copy (at the picture's size) or the
// library's image of the window (at scale).
static unsigned char *rowsTo[PICTURE_H * MAX_SCALE];

// Rows `first` to `last` of the picture scaled sharp: into the library's image of the
// window, or into the plain way's bitmap, then blitted.
static void showSharpRows(int first, int last) {
  int top, bottom;
  sharpRowsOf(first, last, top, bottom);
  if (way == PICTURE_DIRECT) {
    XImage *image = _xwin.ximage;
    for (int y = top; y <= bottom; y++)
      rowsTo[y] = (unsigned char *)image->data + (frame.y + y) * image->bytes_per_line;
    sharpScaleRows(picture, colourOf, top, bottom, rowsTo, frame.x);
    putOnWindow(frame.x, frame.y + top, frame.width, bottom - top + 1);
  } else {
    sharpScaleRows(picture, colourOf, top, bottom, scaled->line, 0);
    blit(scaled, display, 0, top, frame.x, frame.y + top, frame.width, bottom - top + 1);
  }
}

static void showRows(int first, int last) {
  const int s = frame.scale;
  if (s == 0) {
    showSharpRows(first, last);
  } else if (way == PICTURE_BY_SERVER) {
    for (int y = first; y <= last; y++) rowsTo[y] = serverRow(y);
    if (depth == 32)
      scaleRows<uint32_t>(first, last, 1, rowsTo, 0, 0);
    else
      scaleRows<uint16_t>(first, last, 1, rowsTo, 0, 0);
    sendServerRows(first, last);
    putOnWindow(frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
  } else if (way == PICTURE_DIRECT) {
    XImage *image = _xwin.ximage;
    for (int y = first * s; y < (last + 1) * s; y++)
      rowsTo[y] = (unsigned char *)image->data + (frame.y + y) * image->bytes_per_line;
    if (depth == 32)
      scaleRows<uint32_t>(first, last, s, rowsTo, frame.x, 0);
    else
      scaleRows<uint16_t>(first, last, s, rowsTo, frame.x, 0);
    putOnWindow(frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
  } else {
    if (depth == 8)
      scaleRows<uint8_t>(first, last, s, scaled->line, 0, 0);
    else if (depth == 32)
      scaleRows<uint32_t>(first, last, s, scaled->line, 0, 0);
    else
      scaleRows<uint16_t>(first, last, s, scaled->line, 0, 0);
    blit(scaled, display, 0, first * s, frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
  }
  blit(picture, shown, 0, first, 0, first, PICTURE_W, last - first + 1);
}

void showWholePicture() {
  get_palette(shownPalette);
  for (int i = 0; i < PAL_SIZE; i++)
    colourOf[i] = depth == 8 ? (uint32_t)i
                             : (uint32_t)makecol_depth(depth, _rgb_scale_6[shownPalette[i].r],
                                                       _rgb_scale_6[shownPalette[i].g], _rgb_scale_6[shownPalette[i].b]);
  showRows(0, PICTURE_H - 1);
}

void showPictureChanges() {
  if (depth != 8) {
    PALETTE now;
    get_palette(now);
    if (memcmp(now, shownPalette, sizeof now) != 0) {
      showWholePicture();
      return;
    }
  }
  int first = 0, last = PICTURE_H - 1;
  while (first < PICTURE_H && memcmp(picture->line[first], shown->line[first], PICTURE_W) == 0) first++;
  if (first == PICTURE_H) return;
  while (memcmp(picture->line[last], shown->line[last], PICTURE_W) == 0) last--;
  showRows(first, last);
}
