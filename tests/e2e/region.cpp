// Reads what the game's window shows, for the end-to-end tests, quickly enough to
// follow the hero move by move:
//   brumo2_e2e_region WINDOW hash X Y W H ...   one line per rectangle: a hash of its pixels
//   brumo2_e2e_region WINDOW colour X Y          the colour of a pixel as "r g b" (0 to 255)
// WINDOW is the window's id (decimal or 0x hex).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s WINDOW hash X Y W H ... | WINDOW colour X Y\n", argv[0]);
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  Window window = (Window)strtoul(argv[1], nullptr, 0);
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
        for (int px = 0; px < w; px++) hash = (hash ^ XGetPixel(image, px, py)) * 1099511628211ull;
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
      colour.pixel = XGetPixel(image, 0, 0);
      XQueryColor(display, attributes.colormap, &colour);
      printf("%d %d %d\n", colour.red >> 8, colour.green >> 8, colour.blue >> 8);
      XDestroyImage(image);
    }
  } else {
    fprintf(stderr, "usage: %s WINDOW hash X Y W H ... | WINDOW colour X Y\n", argv[0]);
    status = 2;
  }
  XCloseDisplay(display);
  return status;
}
