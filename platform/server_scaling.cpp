#include "platform/server_scaling.h"

#include <cstdlib>

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/allegro.h"
#include "platform/picture.h"
// The library's X driver: its display connection, window, visual and lock, and
// whether the display is local (shared memory works).
#include <xalleg.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

static bool opened = false;
static bool inUse = false;
// The server's copy of the picture, and the picture as the game hands it over: an
// image of 640 x 480 in the display's pixels, in shared memory where the display is
// local. Where the server also makes pixmaps of shared memory, the image is the
// server's copy itself, and handing rows over costs nothing.
static Pixmap source = None;
static bool sharedPixmap = false;
static GC sourceGc = nullptr;
static Picture sourcePicture = None, windowPicture = None;
static XImage *image = nullptr;
static XShmSegmentInfo segment;
static bool shared = false;
static PictureFrame at = {0, 0, 1, PICTURE_W, PICTURE_H};

// The server's refusals while the way is set up: it is then not used, and the game
// goes on the way before (the game's own handler would take an error for a lost
// display).
static bool refused = false;
static int noteRefusal(Display *, XErrorEvent *) {
  refused = true;
  return 0;
}

static void freeImage() {
  if (!image) return;
  if (shared) {
    XShmDetach(_xwin.display, &segment);
    shmdt(segment.shmaddr);
    image->data = nullptr;
    shared = false;
  }
  XDestroyImage(image);
  image = nullptr;
}

// The image in shared memory where the library found that it works; else in the
// game's own memory, sent to the server with each put.
static XImage *makeImage(Display *d) {
  if (_xwin.use_shm) {
    XImage *i = XShmCreateImage(d, _xwin.visual, _xwin.window_depth, ZPixmap, nullptr, &segment, PICTURE_W, PICTURE_H);
    if (i) {
      segment.shmid = shmget(IPC_PRIVATE, (size_t)i->bytes_per_line * i->height, IPC_CREAT | 0600);
      if (segment.shmid != -1) {
        segment.shmaddr = i->data = (char *)shmat(segment.shmid, nullptr, 0);
        segment.readOnly = False;
        bool attached = segment.shmaddr != (char *)-1 && XShmAttach(d, &segment);
        if (attached) XSync(d, False);
        // Gone once both sides let go of it, whatever ends the game.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (attached && !refused) {
          shared = true;
          return i;
        }
        refused = false;
        if (segment.shmaddr != (char *)-1) shmdt(segment.shmaddr);
      }
      i->data = nullptr;
      XDestroyImage(i);
    }
  }
  XImage *i = XCreateImage(d, _xwin.visual, _xwin.window_depth, ZPixmap, 0, nullptr, PICTURE_W, PICTURE_H, 32, 0);
  if (i) {
    i->data = (char *)malloc((size_t)i->bytes_per_line * i->height);
    if (!i->data) {
      XDestroyImage(i);
      i = nullptr;
    }
  }
  return i;
}

static void letGo() {
  Display *d = _xwin.display;
  if (sourcePicture != None) XRenderFreePicture(d, sourcePicture);
  if (windowPicture != None) XRenderFreePicture(d, windowPicture);
  if (sourceGc) XFreeGC(d, sourceGc);
  if (source != None) XFreePixmap(d, source);
  sourcePicture = windowPicture = None;
  sourceGc = nullptr;
  source = None;
  sharedPixmap = false;
  freeImage();
  opened = inUse = false;
}

bool openServerScaling(const PictureFrame &frame, int depth) {
  closeServerScaling();
  Display *d = _xwin.display;
  if (!d || _xwin.window == None || (depth != 15 && depth != 16 && depth != 32) || !_xwin.matching_formats)
    return false;
  XLOCK();
  int events, errors;
  XRenderPictFormat *format = XRenderQueryExtension(d, &events, &errors) ? XRenderFindVisualFormat(d, _xwin.visual)
                                                                         : nullptr;
  if (format) {
    XSync(d, False);
    refused = false;
    XErrorHandler before = XSetErrorHandler(noteRefusal);
    image = makeImage(d);
    const int order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    if (image && image->bits_per_pixel == (depth == 32 ? 32 : 16) && image->byte_order == order) {
      int major, minor;
      Bool pixmaps = False;
      if (shared && XShmQueryVersion(d, &major, &minor, &pixmaps) && pixmaps && XShmPixmapFormat(d) == ZPixmap) {
        source = XShmCreatePixmap(d, _xwin.window, segment.shmaddr, &segment, PICTURE_W, PICTURE_H,
                                  _xwin.window_depth);
        XSync(d, False);
        // Refused, it is a name of nothing: a pixmap of the server's own then.
        sharedPixmap = !refused;
        if (refused) source = None;
        refused = false;
      }
      if (source == None) source = XCreatePixmap(d, _xwin.window, PICTURE_W, PICTURE_H, _xwin.window_depth);
      sourceGc = XCreateGC(d, source, 0, nullptr);
      sourcePicture = XRenderCreatePicture(d, source, format, 0, nullptr);
      windowPicture = XRenderCreatePicture(d, _xwin.window, format, 0, nullptr);
      // The server samples the picture at the middle of each window pixel, moved by
      // one over the scale: at a whole scale every game pixel is a block of the scale.
      // One over a scale that is no power of two is not exact in the server's fixed
      // point, but it falls short by less than a twentieth of a game pixel over the
      // whole picture (0.039 at scale 6), while a middle lies at least half a window
      // pixel, a sixteenth of a game pixel at scale 8, from a block's edge.
      XTransform scale = {{{XDoubleToFixed(1.0 / frame.scale), 0, 0},
                           {0, XDoubleToFixed(1.0 / frame.scale), 0},
                           {0, 0, XDoubleToFixed(1.0)}}};
      XRenderSetPictureFilter(d, sourcePicture, FilterNearest, nullptr, 0);
      XRenderSetPictureTransform(d, sourcePicture, &scale);
      XSync(d, False);
      opened = !refused;
    }
    if (!opened) {
      // What the server refused it may refuse to free too, under the same handler.
      letGo();
      XSync(d, False);
    }
    XSetErrorHandler(before);
    inUse = opened;
  }
  XUNLOCK();
  at = frame;
  return opened;
}

void closeServerScaling() {
  if (!image && source == None) return;
  XLOCK();
  letGo();
  XUNLOCK();
}

void useServerScaling(bool on) { inUse = on && opened; }

bool serverScalingInUse() { return inUse; }

unsigned char *serverRow(int y) { return (unsigned char *)image->data + (size_t)y * image->bytes_per_line; }

void sendServerRows(int first, int last) {
  if (sharedPixmap) return;
  XLOCK();
  if (shared)
    XShmPutImage(_xwin.display, source, sourceGc, image, 0, first, 0, first, PICTURE_W, last - first + 1, False);
  else
    XPutImage(_xwin.display, source, sourceGc, image, 0, first, 0, first, PICTURE_W, last - first + 1);
  XUNLOCK();
}

void drawServerArea(int x, int y, int w, int h) {
  XLOCK();
  // The source's corner is where the picture stands: the transform then takes each
  // window pixel to its game pixel.
  XRenderComposite(_xwin.display, PictOpSrc, sourcePicture, None, windowPicture, x - at.x, y - at.y, 0, 0, x, y, w,
                   h);
  XUNLOCK();
}
