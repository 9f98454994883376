// Reads what the game's window shows, and screenshots of it, for the end-to-end tests,
// quickly enough to follow the hero move by move (a look costs a few milliseconds, where
// the image tools take a tenth of a second a call):
//   brumo2_e2e_region WINDOW hash X Y W H ...    one line per rectangle: a hash of its pixels
//   brumo2_e2e_region WINDOW colour X Y           the colour of a pixel as "r g b" (0 to 255)
//   brumo2_e2e_region WINDOW shot FILE            the window (or a pixmap) as a PPM file (a screenshot)
//   brumo2_e2e_region FILE same FILE2 GEOMETRY    status 0 when the region is the same in both
//   brumo2_e2e_region FILE within GEOMETRY GEOMETRY   status 0 when both regions look the same
//   brumo2_e2e_region FILE colours GEOMETRY       the colours in the region, "r g b" a line, each once
//   brumo2_e2e_region FILE differ FILE2 GEOMETRY  the smallest rectangle (WxH+X+Y) holding every pixel of
//                                                 the region that differs between the two; status 1 for none
//   brumo2_e2e_region FILE scaled GEOMETRY S OUT  the region sampled at every S-th pixel (the middle
//                                                 of each S x S square) into the PPM file OUT
//   brumo2_e2e_region FILE squares GEOMETRY S     status 0 when each S x S square of the region,
//                                                 from its top left corner, is of one colour
//   brumo2_e2e_region FILE sampled GEOMETRY OUT   the region, the game's 640 x 480 picture at any size,
//                                                 sampled at the middle of each game pixel into OUT
//   brumo2_e2e_region FILE sharp GEOMETRY REFERENCE [PART]
//                                                 status 0 when the region is the 640 x 480 picture
//                                                 REFERENCE scaled sharp: a screen pixel inside a game
//                                                 pixel is its colour, one on the edge between game
//                                                 pixels lies between theirs in red, green and blue,
//                                                 and every game pixel has a screen pixel of its own
//                                                 colour; only the screen pixels of the game pixels in
//                                                 PART (a geometry of the 640 x 480 picture) when given
// WINDOW is the window's id (decimal or 0x hex) or "root"; GEOMETRY is WxH+X+Y. A region that does
// not lie wholly inside the picture, a window that is not shown and a file that cannot be
// read give status 1; a wrong command line 2.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A screenshot: 8-bit RGB, row after row.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

struct Rect {
  int x, y, w, h;
};

// A window that is not viewable (not yet mapped, or gone) fails the request, which
// then returns nothing: status 1, not the end of the program.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

void usage(const char *program) {
  fprintf(stderr,
          "usage: %s WINDOW hash X Y W H ... | WINDOW colour X Y | WINDOW shot FILE\n"
          "       %s FILE same FILE2 WxH+X+Y | FILE within WxH+X+Y WxH+X+Y | FILE colours WxH+X+Y\n"
          "       %s FILE differ FILE2 WxH+X+Y\n"
          "       %s FILE scaled WxH+X+Y S OUT | FILE squares WxH+X+Y S\n"
          "       %s FILE sampled WxH+X+Y OUT | FILE sharp WxH+X+Y REFERENCE [WxH+X+Y]\n",
          program, program, program, program, program);
}

bool parseGeometry(const char *text, Rect &r) {
  char end;
  return sscanf(text, "%dx%d+%d+%d%c", &r.w, &r.h, &r.x, &r.y, &end) == 4 && r.w > 0 && r.h > 0 && r.x >= 0 &&
         r.y >= 0;
}

bool inside(const Picture &p, const Rect &r) { return r.x + r.w <= p.width && r.y + r.h <= p.height; }

// A pixel of the image: straight from its bytes in the usual layouts, else through Xlib
// (a call a pixel, which makes a screenshot several times slower).
unsigned long pixelAt(const XImage *image, int x, int y) {
  const char *row = image->data + (size_t)y * image->bytes_per_line;
  static const uint16_t one = 1;
  bool littleEndian = *(const unsigned char *)&one == 1;
  if (image->bits_per_pixel == 8) return (unsigned char)row[x];
  if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && littleEndian) {
    uint32_t value;
    memcpy(&value, row + 4 * (size_t)x, 4);
    return image->depth < 32 ? value & ((1u << image->depth) - 1) : value;
  }
  return XGetPixel(const_cast<XImage *>(image), x, y);
}

// One 8-bit channel of a colour the server gives in 16 bits.
unsigned char channel(unsigned short value) { return (unsigned char)(value >> 8); }

// The window's pixels as colours, through its colour map (the game's palette on an
// 8-bit display).
bool readWindow(Display *display, Window window, Picture &picture) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    // A pixmap (a window's icon): its size, and the screen's colour map.
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    attributes.width = (int)w, attributes.height = (int)h;
    attributes.colormap = DefaultColormap(display, DefaultScreen(display));
  }
  XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  // Neighbouring pixels mostly agree: the last one found is looked at first.
  std::map<unsigned long, XColor> colours;
  unsigned long last = ~0ul;
  for (int y = 0; y < attributes.height; y++)
    for (int x = 0; x < attributes.width; x++) {
      unsigned long pixel = pixelAt(image, x, y);
      if (pixel != last) colours[last = pixel];
    }
  std::vector<XColor> query;
  for (auto &entry : colours) {
    XColor c{};
    c.pixel = entry.first;
    query.push_back(c);
  }
  XQueryColors(display, attributes.colormap, query.data(), (int)query.size());
  for (const XColor &c : query) colours[c.pixel] = c;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.rgb.resize((size_t)picture.width * picture.height * 3);
  unsigned char *out = picture.rgb.data();
  const XColor *c = nullptr;
  last = ~0ul;
  for (int y = 0; y < attributes.height; y++)
    for (int x = 0; x < attributes.width; x++) {
      unsigned long pixel = pixelAt(image, x, y);
      if (!c || pixel != last) c = &colours[last = pixel];
      *out++ = channel(c->red);
      *out++ = channel(c->green);
      *out++ = channel(c->blue);
    }
  XDestroyImage(image);
  return true;
}

// A number of the PPM header, after blanks and comments.
bool headerNumber(FILE *f, int &value) {
  int c = fgetc(f);
  while (c == '#' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
    if (c == '#')
      while (c != '\n' && c != EOF) c = fgetc(f);
    c = fgetc(f);
  }
  if (c < '0' || c > '9') return false;
  value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + (c - '0');
    if (value > 100000) return false;
    c = fgetc(f);
  }
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool readPicture(const char *path, Picture &picture) {
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  int maxValue = 0;
  bool ok = fgetc(f) == 'P' && fgetc(f) == '6' && headerNumber(f, picture.width) && headerNumber(f, picture.height) &&
            headerNumber(f, maxValue) && maxValue == 255 && picture.width > 0 && picture.height > 0;
  if (ok) {
    picture.rgb.resize((size_t)picture.width * picture.height * 3);
    ok = fread(picture.rgb.data(), 1, picture.rgb.size(), f) == picture.rgb.size();
  }
  fclose(f);
  return ok;
}

bool writePicture(const char *path, const Picture &picture) {
  // Written beside and renamed, so that a reader never sees half a screenshot.
  std::string draft = std::string(path) + ".part";
  FILE *f = fopen(draft.c_str(), "wb");
  if (!f) return false;
  fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
  bool ok = fwrite(picture.rgb.data(), 1, picture.rgb.size(), f) == picture.rgb.size();
  ok = fclose(f) == 0 && ok;
  return ok && rename(draft.c_str(), path) == 0;
}

// The region's bytes, row after row.
std::string regionBytes(const Picture &p, const Rect &r) {
  std::string bytes;
  for (int y = r.y; y < r.y + r.h; y++)
    bytes.append((const char *)&p.rgb[((size_t)y * p.width + r.x) * 3], (size_t)r.w * 3);
  return bytes;
}

int windowCommand(int argc, char **argv) {
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXError);
  Window window = strcmp(argv[1], "root") == 0 ? DefaultRootWindow(display) : (Window)strtoul(argv[1], nullptr, 0);
  int status = 0;
  if (strcmp(argv[2], "hash") == 0 && (argc - 3) % 4 == 0) {
    for (int i = 3; i + 3 < argc; i += 4) {
      int x = atoi(argv[i]), y = atoi(argv[i + 1]), w = atoi(argv[i + 2]), h = atoi(argv[i + 3]);
      XImage *image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
      if (!image) {
        status = 1;
        break;
      }
      unsigned long long hash = 1469598103934665603ull;
      for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++) hash = (hash ^ pixelAt(image, px, py)) * 1099511628211ull;
      printf("%016llx\n", hash);
      XDestroyImage(image);
    }
  } else if (strcmp(argv[2], "colour") == 0 && argc == 5) {
    XImage *image = XGetImage(display, window, atoi(argv[3]), atoi(argv[4]), 1, 1, AllPlanes, ZPixmap);
    XWindowAttributes attributes;
    if (!image || !XGetWindowAttributes(display, window, &attributes)) {
      status = 1;
    } else {
      XColor colour;
      colour.pixel = pixelAt(image, 0, 0);
      XQueryColor(display, attributes.colormap, &colour);
      printf("%d %d %d\n", channel(colour.red), channel(colour.green), channel(colour.blue));
      XDestroyImage(image);
    }
  } else if (strcmp(argv[2], "shot") == 0 && argc == 4) {
    Picture picture;
    status = readWindow(display, window, picture) && writePicture(argv[3], picture) ? 0 : 1;
  } else {
    usage(argv[0]);
    status = 2;
  }
  XCloseDisplay(display);
  return status;
}

const int GAME_W = 640, GAME_H = 480;

const unsigned char *at(const Picture &p, int x, int y) { return &p.rgb[((size_t)y * p.width + x) * 3]; }

// The game pixels that screen pixel `i` of `size` along a side of `count` lies over:
// `first` to `last`.
void spanOf(int i, int size, int count, int &first, int &last) {
  first = (int)((long long)i * count / size);
  last = (int)(((long long)(i + 1) * count - 1) / size);
}

// The faults of `region` of `screen` as the picture `reference` scaled sharp, in the
// game pixels of `part`, said on standard error (the first few); their count.
int sharpFaults(const Picture &screen, const Rect &region, const Picture &reference, const Rect &part) {
  int faults = 0;
  auto fault = [&](const char *what, int x, int y) {
    if (faults++ < 5) fprintf(stderr, "screen pixel %d, %d of the picture: %s\n", x, y, what);
  };
  // Whether each game pixel of the part has a screen pixel of its own colour.
  std::vector<char> own((size_t)GAME_W * GAME_H, 0);
  for (int y = 0; y < region.h; y++) {
    int top, bottom;
    spanOf(y, region.h, GAME_H, top, bottom);
    if (top < part.y || bottom >= part.y + part.h) continue;
    for (int x = 0; x < region.w; x++) {
      int left, right;
      spanOf(x, region.w, GAME_W, left, right);
      if (left < part.x || right >= part.x + part.w) continue;
      const unsigned char *p = at(screen, region.x + x, region.y + y);
      if (left == right && top == bottom) {
        if (memcmp(p, at(reference, left, top), 3) != 0) fault("inside a game pixel, not its colour", x, y);
      } else {
        // On an edge: between the colours of the game pixels it lies over.
        for (int c = 0; c < 3; c++) {
          int low = 255, high = 0;
          for (int gy = top; gy <= bottom; gy++)
            for (int gx = left; gx <= right; gx++) {
              int v = at(reference, gx, gy)[c];
              low = v < low ? v : low, high = v > high ? v : high;
            }
          if (p[c] < low || p[c] > high) {
            fault("on an edge, not between the colours of the game pixels it lies over", x, y);
            break;
          }
        }
      }
      for (int gy = top; gy <= bottom; gy++)
        for (int gx = left; gx <= right; gx++)
          if (memcmp(p, at(reference, gx, gy), 3) == 0) own[(size_t)gy * GAME_W + gx] = 1;
    }
  }
  for (int gy = part.y; gy < part.y + part.h; gy++)
    for (int gx = part.x; gx < part.x + part.w; gx++)
      if (!own[(size_t)gy * GAME_W + gx] && faults++ < 5)
        fprintf(stderr, "game pixel %d, %d has no screen pixel of its own colour\n", gx, gy);
  if (faults) fprintf(stderr, "%d faults\n", faults);
  return faults;
}

int fileCommand(int argc, char **argv) {
  const char *command = argv[2];
  Picture picture;
  Rect a, b;
  if (strcmp(command, "same") == 0 && argc == 5 && parseGeometry(argv[4], a)) {
    Picture other;
    if (!readPicture(argv[1], picture) || !readPicture(argv[3], other)) return 1;
    if (!inside(picture, a) || !inside(other, a)) return 1;
    return regionBytes(picture, a) == regionBytes(other, a) ? 0 : 1;
  }
  if (strcmp(command, "differ") == 0 && argc == 5 && parseGeometry(argv[4], a)) {
    Picture other;
    if (!readPicture(argv[1], picture) || !readPicture(argv[3], other)) return 1;
    if (!inside(picture, a) || !inside(other, a)) return 1;
    int left = a.x + a.w, top = a.y + a.h, right = -1, bottom = -1;
    for (int y = a.y; y < a.y + a.h; y++)
      for (int x = a.x; x < a.x + a.w; x++) {
        size_t i = ((size_t)y * picture.width + x) * 3, j = ((size_t)y * other.width + x) * 3;
        if (memcmp(&picture.rgb[i], &other.rgb[j], 3) == 0) continue;
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
    if (right < 0) return 1;
    printf("%dx%d+%d+%d\n", right - left + 1, bottom - top + 1, left, top);
    return 0;
  }
  if (strcmp(command, "within") == 0 && argc == 5 && parseGeometry(argv[3], a) && parseGeometry(argv[4], b)) {
    if (a.w != b.w || a.h != b.h || !readPicture(argv[1], picture) || !inside(picture, a) || !inside(picture, b))
      return 1;
    return regionBytes(picture, a) == regionBytes(picture, b) ? 0 : 1;
  }
  if (strcmp(command, "colours") == 0 && argc == 4 && parseGeometry(argv[3], a)) {
    if (!readPicture(argv[1], picture) || !inside(picture, a)) return 1;
    std::string bytes = regionBytes(picture, a);
    std::set<std::string> colours;
    for (size_t i = 0; i < bytes.size(); i += 3) {
      char line[16];
      snprintf(line, sizeof line, "%u %u %u", (unsigned char)bytes[i], (unsigned char)bytes[i + 1],
               (unsigned char)bytes[i + 2]);
      colours.insert(line);
    }
    for (const std::string &c : colours) printf("%s\n", c.c_str());
    return 0;
  }
  if (strcmp(command, "scaled") == 0 && argc == 6 && parseGeometry(argv[3], a) && atoi(argv[4]) > 0) {
    int s = atoi(argv[4]);
    if (!readPicture(argv[1], picture) || !inside(picture, a)) return 1;
    Picture small;
    small.width = a.w / s;
    small.height = a.h / s;
    if (small.width == 0 || small.height == 0) return 1;
    for (int y = 0; y < small.height; y++)
      for (int x = 0; x < small.width; x++) {
        const unsigned char *p = &picture.rgb[((size_t)(a.y + y * s + s / 2) * picture.width + a.x + x * s + s / 2) * 3];
        small.rgb.insert(small.rgb.end(), p, p + 3);
      }
    return writePicture(argv[5], small) ? 0 : 1;
  }
  if (strcmp(command, "squares") == 0 && argc == 5 && parseGeometry(argv[3], a) && atoi(argv[4]) > 0) {
    int s = atoi(argv[4]);
    if (!readPicture(argv[1], picture) || !inside(picture, a) || a.w % s != 0 || a.h % s != 0) return 1;
    for (int y = 0; y < a.h; y++)
      for (int x = 0; x < a.w; x++) {
        const unsigned char *p = &picture.rgb[((size_t)(a.y + y) * picture.width + a.x + x) * 3];
        const unsigned char *first = &picture.rgb[((size_t)(a.y + y / s * s) * picture.width + a.x + x / s * s) * 3];
        if (memcmp(p, first, 3) != 0) return 1;
      }
    return 0;
  }
  if (strcmp(command, "sampled") == 0 && argc == 5 && parseGeometry(argv[3], a)) {
    if (!readPicture(argv[1], picture) || !inside(picture, a) || a.w < GAME_W || a.h < GAME_H) return 1;
    Picture small;
    small.width = GAME_W, small.height = GAME_H;
    for (int y = 0; y < GAME_H; y++)
      for (int x = 0; x < GAME_W; x++) {
        const unsigned char *p =
            at(picture, a.x + (2 * x + 1) * a.w / (2 * GAME_W), a.y + (2 * y + 1) * a.h / (2 * GAME_H));
        small.rgb.insert(small.rgb.end(), p, p + 3);
      }
    return writePicture(argv[4], small) ? 0 : 1;
  }
  if (strcmp(command, "sharp") == 0 && (argc == 5 || (argc == 6 && parseGeometry(argv[5], b))) &&
      parseGeometry(argv[3], a)) {
    Picture reference;
    if (argc == 5) b = {0, 0, GAME_W, GAME_H};
    if (!readPicture(argv[1], picture) || !inside(picture, a) || !readPicture(argv[4], reference) ||
        reference.width != GAME_W || reference.height != GAME_H || !inside(reference, b) || a.w < GAME_W ||
        a.h < GAME_H)
      return 1;
    return sharpFaults(picture, a, reference, b) ? 1 : 0;
  }
  usage(argv[0]);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    usage(argv[0]);
    return 2;
  }
  const char *command = argv[2];
  if (strcmp(command, "hash") == 0 || strcmp(command, "colour") == 0 || strcmp(command, "shot") == 0)
    return windowCommand(argc, argv);
  return fileCommand(argc, argv);
}
