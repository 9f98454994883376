#include "platform/video.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <ctime>

#include <pthread.h>

#include "platform/allegro.h"
#include "platform/clock.h"
// The library's X driver keeps its display connection and window in `_xwin`, and its
// lock in XLOCK/XUNLOCK; the fullscreen state, the desktop's usable area and the
// keyboard focus need them.
#include <xalleg.h>
#include <allegro/platform/aintunix.h>
#include <X11/Xatom.h>


static DisplayChoice choice;
static BITMAP *picture = nullptr;   // the game's 640 x 480 picture; `screen` points here
static BITMAP *display = nullptr;   // the real display, as the library opened it
static BITMAP *scaled = nullptr;    // the picture at scale, in the display's colour depth
static BITMAP *shown = nullptr;     // the picture as last shown, to find what changed
static PALETTE shownPalette;
static PictureFrame frame = {0, 0, 1};
static int depth = 8;
static uint32_t colourOf[PAL_SIZE];  // palette index to the display's pixel value
static volatile sig_atomic_t toggleWanted = 0;
// The rows go straight into the library's image of the window when its pixels are the
// display's own; else (or when asked, to compare) through `scaled` and a blit.
static bool directPossible = false;
static bool plainAsked = false;
static FrameExtents extents;
// What is due on the window but not yet put there (x0 > x1: nothing), and when the
// last put went: a compositing manager can miss a put that follows another within a
// frame, so the window gets at most one a frame, always the last picture.
static int dueX0 = 1, dueY0 = 1, dueX1 = 0, dueY1 = 0;
static long long lastPutNs = -FRAME_NS;
// Under a compositing manager the picture is put whole once more when nothing has been
// put for a while (SETTLE_NS), in case the manager missed the last put.
static bool compositor = false;
static long long compositorLookedNs = 0;
static bool settled = true;
const long long SETTLE_NS = 100000000LL;
static void (*libraryRedraw)(int, int, int, int) = nullptr;
static pthread_t gameThread;

// Whether the window manager's fullscreen state and the game's have agreed since the
// display last opened. Until they do, the manager is still carrying out the game's
// switch (mutter was seen to give the window back, for a moment, the state it had
// before it was hidden): its changes are not followed, and should it not agree within
// MANAGER_SETTLE_NS, the game asks again for the state it chose.
static bool managerAgreed = false;
static bool askedAgain = false;
// The manager's state has differed from the game's since then (0: it has not); it is
// followed once it has held for MANAGER_STEADY_NS, so that a state the manager gives
// for a moment is not.
static long long differsSinceNs = 0;
const long long MANAGER_STEADY_NS = 300000000LL;
static long long openedNs = 0;
const long long MANAGER_SETTLE_NS = 2000000000LL;

static void (*switchHook)(const DisplayChoice &) = nullptr;
// The window was hidden and shown again since the waits last asked.
static volatile sig_atomic_t shownAgain = 0;

int fittingScale(int width, int height) {
  int s = width / PICTURE_W < height / PICTURE_H ? width / PICTURE_W : height / PICTURE_H;
  if (s > MAX_SCALE) s = MAX_SCALE;
  return s < 1 ? 1 : s;
}

PictureFrame pictureFrame(int width, int height, int scale) {
  return {(width - PICTURE_W * scale) / 2, (height - PICTURE_H * scale) / 2, scale};
}

WindowPlace placeWindow(const ScreenArea &area, const FrameExtents &frame, int asked) {
  int scale = fittingScale(area.width - frame.left - frame.right, area.height - frame.top - frame.bottom);
  if (asked >= 1 && asked < scale) scale = asked;
  int framedW = PICTURE_W * scale + frame.left + frame.right;
  int framedH = PICTURE_H * scale + frame.top + frame.bottom;
  int x = area.x + (area.width > framedW ? (area.width - framedW) / 2 : 0);
  int y = area.y + (area.height > framedH ? (area.height - framedH) / 2 : 0);
  return {scale, x, y};
}

int startGraphics() {
  for (int attempt = 1;; attempt++) {
    if (allegro_init() == 0) return 0;
    const char *display = getenv("DISPLAY");
    if (attempt == 10 || !display || !display[0]) return -1;
    timespec pause = {0, 20 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

std::string videoFailure(bool started) {
  std::string line = started ? "The video mode could not be set: " : "The graphics library could not start: ";
  if (allegro_error[0]) return line + allegro_error;
  // The library says nothing when no display can be opened.
  const char *display = getenv("DISPLAY");
  if (!display || !display[0]) return line + "no display is named (DISPLAY is not set)";
  return line + "the display " + display + " could not be opened";
}

bool videoIsFullscreen() { return choice.fullscreen; }

void requestFullscreenToggle() { toggleWanted = 1; }

void setDisplaySwitchHook(void (*hook)(const DisplayChoice &now)) { switchHook = hook; }

bool takeWindowShownAgain() {
  bool again = shownAgain != 0;
  shownAgain = 0;
  return again;
}

static bool onX() { return gfx_driver && gfx_driver->id == GFX_XWINDOWS && _xwin.display; }

// The window manager's fullscreen state of the game's window: set on the window before
// it is mapped (the library maps it again each time the display opens) and asked for
// once it is, as a window manager expects of a window already shown.
static void markFullscreen(bool on, bool mapped) {
  if (!_xwin.display || _xwin.wm_window == None) return;
  XLOCK();
  Display *d = _xwin.display;
  Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  if (!mapped) {
    // A compositing manager may stop compositing a fullscreen window and let it draw
    // on the screen itself; mutter was seen to keep an old picture on the screen when
    // it switches between the two. The game asks to be composited always.
    Atom bypass = XInternAtom(d, "_NET_WM_BYPASS_COMPOSITOR", False);
    long never = 2;
    XChangeProperty(d, _xwin.wm_window, bypass, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&never, 1);
    if (on)
      XChangeProperty(d, _xwin.wm_window, state, XA_ATOM, 32, PropModeReplace, (unsigned char *)&fullscreen, 1);
    else
      XDeleteProperty(d, _xwin.wm_window, state);
  } else {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = _xwin.wm_window;
    event.xclient.message_type = state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    event.xclient.data.l[1] = (long)fullscreen;
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(d, XDefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
  XFlush(d);
  XUNLOCK();
}

// Gives the keyboard to the game's window, once it is shown: the player just started
// the game or pressed the key that switched the display, so it had the focus.
static void takeFocus() {
  XLOCK();
  XWindowAttributes attributes;
  if (XGetWindowAttributes(_xwin.display, _xwin.window, &attributes) && attributes.map_state == IsViewable)
    XSetInputFocus(_xwin.display, _xwin.window, RevertToPointerRoot, CurrentTime);
  XSync(_xwin.display, False);
  XUNLOCK();
  shownAgain = 1;
}

// Every put on the window passes here, the library's own too (exposures, and the
// plain way's blits): on the game's thread, once the game handles the display, what is
// to be put waits until a frame has passed since the last put.
static bool pacing() { return _unix_bg_man != &_bg_man_pthreads && pthread_equal(pthread_self(), gameThread); }

// The library calls its redraw under its lock (its own mutex, which the same thread may
// take again); the game takes it too, since before the game handles the display the
// library's thread redraws beside it.
static void putDue() {
  XLOCK();
  if (dueX0 <= dueX1) {
    libraryRedraw(dueX0, dueY0, dueX1 - dueX0 + 1, dueY1 - dueY0 + 1);
    dueX0 = dueY0 = 1;
    dueX1 = dueY1 = 0;
    lastPutNs = steadyNs();
    settled = !compositor;
  }
  XUNLOCK();
}

// Marks an area of the window as to be put, without putting it yet.
static void markDue(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  XLOCK();
  if (dueX0 > dueX1) {
    dueX0 = x, dueY0 = y, dueX1 = x + w - 1, dueY1 = y + h - 1;
  } else {
    if (x < dueX0) dueX0 = x;
    if (y < dueY0) dueY0 = y;
    if (x + w - 1 > dueX1) dueX1 = x + w - 1;
    if (y + h - 1 > dueY1) dueY1 = y + h - 1;
  }
  XUNLOCK();
}

static void heldRedraw(int x, int y, int w, int h) {
  markDue(x, y, w, h);
  if (!pacing() || steadyNs() - lastPutNs >= FRAME_NS) putDue();
}

long long pictureDueNs() {
  if (!display) return LLONG_MAX;
  long long due = dueX0 <= dueX1 ? lastPutNs + FRAME_NS : settled ? LLONG_MAX : lastPutNs + SETTLE_NS;
  // A change of the window manager's is looked at again when it has held.
  if (differsSinceNs && differsSinceNs + MANAGER_STEADY_NS < due) due = differsSinceNs + MANAGER_STEADY_NS;
  // And the manager's agreement with a switch, when it has not been seen.
  if (!managerAgreed && !askedAgain && depth != 8 && openedNs + MANAGER_SETTLE_NS < due)
    due = openedNs + MANAGER_SETTLE_NS;
  return due;
}

// The window manager's frame around a window, once it has told one (a fullscreen
// window has none).
static bool extentsKnown = false;
static void learnFrameExtents() {
  FrameExtents now;
  if (askFrameExtents(now) && (now.left || now.right || now.top || now.bottom)) {
    extents = now;
    extentsKnown = true;
  }
}

// Opens the real display for `choice` in the desktop's colour depth; the game's
// bitmaps stay in 256 colours. Returns what set_gfx_mode() returns.
static int openDisplay() {
  ScreenArea desktop;
  if (get_desktop_resolution(&desktop.width, &desktop.height) != 0) desktop.width = PICTURE_W, desktop.height = PICTURE_H;
  if (!extentsKnown && _xwin.display) learnFrameExtents();
  bool managed = windowManagerRuns();
  ScreenArea area = usableArea(desktop);
  WindowPlace place = placeWindow(area, extents, choice.scale);
  int scale, width, height;
  if (choice.fullscreen) {
    scale = fittingScale(desktop.width, desktop.height);
    width = desktop.width, height = desktop.height;
  } else {
    scale = place.scale;
    width = PICTURE_W * scale, height = PICTURE_H * scale;
  }
  depth = desktop_color_depth();
  if (depth != 15 && depth != 16 && depth != 32) depth = 8;
  // On a display of 256 colours the game's palette is the display's, so no colour is
  // black whatever the palette: the window is the picture alone, never stretched.
  if (depth == 8) width = PICTURE_W * scale, height = PICTURE_H * scale;
  bool fullscreen = choice.fullscreen && depth != 8;

  markFullscreen(fullscreen, false);
  set_color_depth(depth);
  int result = set_gfx_mode(GFX_XWINDOWS, width, height, 0, 0);
  if (result < 0) {
    // No X display: whatever the library has, at the picture's own size.
    depth = 8;
    set_color_depth(8);
    result = set_gfx_mode(GFX_AUTODETECT_WINDOWED, PICTURE_W, PICTURE_H, 0, 0);
    width = PICTURE_W, height = PICTURE_H, scale = 1;
  }
  set_color_depth(8);
  if (result < 0) return result;
  if (!fullscreen && managed && !extentsKnown && onX()) {
    // The manager had not told its frame (it was starting, or the window was
    // fullscreen): it does once the window is shown, and the window is opened again
    // when the frame does not fit around it.
    learnFrameExtents();
    if (extentsKnown && placeWindow(area, extents, choice.scale).scale != scale) return openDisplay();
  }
  display = screen;
  frame = pictureFrame(width, height, scale);
  directPossible = false;
  if (onX()) {
    if (!libraryRedraw) {
      libraryRedraw = _xwin_window_redrawer;
      _xwin_window_redrawer = heldRedraw;
      gameThread = pthread_self();
    }
    // The rows can go straight into the library's image of the window when its pixels
    // are the display's own and the window is the whole image.
    directPossible = depth != 8 && _xwin.matching_formats && !_xwin.screen_to_buffer && _xwin.ximage &&
                     _xwin.ximage->bits_per_pixel == (depth == 32 ? 32 : 16) && _xwin.scroll_x == 0 &&
                     _xwin.scroll_y == 0 && _xwin.ximage->width >= width && _xwin.ximage->height >= height &&
                     frame.x >= 0 && frame.y >= 0;
    markFullscreen(fullscreen, true);
    if (!fullscreen && managed) moveWindow(place.x, place.y);
    compositor = compositorRuns();
    compositorLookedNs = steadyNs();
  }
  if (directPossible) {
    // Black all round, put with the picture in one go.
    for (int y = 0; y < height; y++)
      memset(_xwin.ximage->data + y * _xwin.ximage->bytes_per_line, 0, width * (depth == 32 ? 4 : 2));
    markDue(0, 0, width, height);
  } else {
    clear_to_color(display, depth == 8 ? 0 : makecol_depth(depth, 0, 0, 0));
  }
  if (scaled) destroy_bitmap(scaled);
  scaled = create_bitmap_ex(depth, PICTURE_W * scale, PICTURE_H * scale);
  return scaled ? 0 : -1;
}

static void showAll();

// The display was opened: what the manager says from now on answers this opening.
static void awaitManager() {
  managerAgreed = false;
  differsSinceNs = 0;
  askedAgain = false;
  openedNs = steadyNs();
}

int openVideo(const DisplayChoice &asked) {
  choice = asked;
  const char *plain = getenv("BRUMO2_PLAIN_PICTURE");
  plainAsked = plain && strcmp(plain, "1") == 0;
  if (openDisplay() < 0) return -1;
  picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
  shown = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
  if (!picture || !shown) return -1;
  clear_to_color(picture, 0);
  clear_to_color(shown, 0);
  screen = picture;
  showAll();
  if (onX()) {
    takeFocus();
    awaitManager();
  }
  return 0;
}

// Rows `first` to `last` of the picture, each pixel made a square of the scale, into
// the rows `to` from `left`, `top` on.
template <typename Pixel>
static void scaleRows(int first, int last, unsigned char *const *to, int left, int top) {
  const int s = frame.scale;
  const size_t bytes = PICTURE_W * s * sizeof(Pixel);
  for (int y = first; y <= last; y++) {
    const uint8_t *from = picture->line[y];
    Pixel *row = (Pixel *)to[top + y * s] + left;
    Pixel *p = row;
    switch (s) {
      case 1:
        for (int x = 0; x < PICTURE_W; x++) p[x] = (Pixel)colourOf[from[x]];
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

// The rows of the library's image of the window, where the direct way writes.
static unsigned char *imageRows[PICTURE_H * MAX_SCALE];

static void showRows(int first, int last) {
  const int s = frame.scale;
  if (directPossible && !plainAsked) {
    XImage *image = _xwin.ximage;
    for (int y = first * s; y < (last + 1) * s; y++)
      imageRows[y] = (unsigned char *)image->data + (frame.y + y) * image->bytes_per_line;
    if (depth == 32)
      scaleRows<uint32_t>(first, last, imageRows, frame.x, 0);
    else
      scaleRows<uint16_t>(first, last, imageRows, frame.x, 0);
    heldRedraw(frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
  } else {
    if (depth == 8)
      scaleRows<uint8_t>(first, last, scaled->line, 0, 0);
    else if (depth == 32)
      scaleRows<uint32_t>(first, last, scaled->line, 0, 0);
    else
      scaleRows<uint16_t>(first, last, scaled->line, 0, 0);
    blit(scaled, display, 0, first * s, frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
  }
  blit(picture, shown, 0, first, 0, first, PICTURE_W, last - first + 1);
}

// Shows the whole picture afresh, in the palette in force.
static void showAll() {
  get_palette(shownPalette);
  for (int i = 0; i < PAL_SIZE; i++)
    colourOf[i] = depth == 8 ? (uint32_t)i
                             : (uint32_t)makecol_depth(depth, _rgb_scale_6[shownPalette[i].r],
                                                       _rgb_scale_6[shownPalette[i].g], _rgb_scale_6[shownPalette[i].b]);
  showRows(0, PICTURE_H - 1);
}

static void switchDisplay() {
  PALETTE palette;
  get_palette(palette);
  choice.fullscreen = !choice.fullscreen;
  // Opening the display again closes the one `screen` points to.
  screen = display;
  int result = openDisplay();
  screen = picture;
  if (result < 0) {
    // The other way back; should that fail too, the game goes on with nothing shown.
    choice.fullscreen = !choice.fullscreen;
    screen = display;
    result = openDisplay();
    screen = picture;
    if (result < 0) {
      display = nullptr;
      return;
    }
  }
  // Opening the display set the library's default palette.
  set_palette(palette);
  showAll();
  takeFocus();
  awaitManager();
  if (switchHook) switchHook(choice);
}

// Brings the picture on the display up to date: the rows that changed, or all of it
// when the palette changed.
static void showChanges() {
  if (depth != 8) {
    PALETTE now;
    get_palette(now);
    if (memcmp(now, shownPalette, sizeof now) != 0) {
      showAll();
      return;
    }
  }
  int first = 0, last = PICTURE_H - 1;
  while (first < PICTURE_H && memcmp(picture->line[first], shown->line[first], PICTURE_W) == 0) first++;
  if (first == PICTURE_H) return;
  while (memcmp(picture->line[last], shown->line[last], PICTURE_W) == 0) last--;
  showRows(first, last);
}

void presentScreen() {
  if (!display) return;
  if (toggleWanted) {
    toggleWanted = 0;
    if (onX()) switchDisplay();
    if (!display) return;
  }
  showChanges();
}

void showPictureNow() {
  presentScreen();
  if (display) putDue();
}

void usePlainPicture(bool plain) { plainAsked = plain; }

void followWindow() {
  if (!display || !onX()) return;
  WindowNews news = lookAtWindowEvents();
  bool fullscreen = choice.fullscreen && depth != 8;
  long long now = steadyNs();
  if (news.stateChanged && depth != 8) {
    WindowState state = readWindowState();
    if (state.known && !state.hidden) {
      if (state.fullscreen == fullscreen) {
        managerAgreed = true;
        differsSinceNs = 0;
      } else if (managerAgreed && !differsSinceNs) {
        differsSinceNs = now;
      }
    }
  }
  // The manager may carry out the switch while the game is not looking (its news then
  // seen before the display was opened, or none at all): until the two are seen to agree,
  // the manager's state is read at every look, so that a change it makes later is
  // followed and not answered by asking again.
  if (!managerAgreed && !askedAgain && depth != 8) {
    WindowState state = readWindowState();
    if (state.known && !state.hidden && state.fullscreen == fullscreen) managerAgreed = true;
  }
  if (differsSinceNs && now - differsSinceNs >= MANAGER_STEADY_NS) {
    differsSinceNs = 0;
    WindowState state = readWindowState();
    if (state.known && !state.hidden && state.fullscreen != fullscreen) {
      // The manager's own menu, or another program, switched the window: followed as
      // F11 would be (and kept as F11 is).
      switchDisplay();
      return;
    }
  }
  // A compositing manager may start after the game.
  if (!compositor && now - compositorLookedNs >= 1000000000LL) {
    compositorLookedNs = now;
    compositor = compositorRuns();
    if (compositor) settled = false;
  }
  if (!managerAgreed && !askedAgain && depth != 8 && now - openedNs >= MANAGER_SETTLE_NS) {
    askedAgain = true;
    WindowState state = readWindowState();
    if (state.known && !state.hidden && state.fullscreen != fullscreen)
      markFullscreen(fullscreen, true);
    else
      managerAgreed = true;
  }
  if (news.extentsChanged && !fullscreen) {
    FrameExtents now;
    if (readFrameExtents(now) && (now.left || now.right || now.top || now.bottom)) {
      extents = now;
      extentsKnown = true;
    }
  }
  now = steadyNs();
  if (dueX0 <= dueX1) {
    if (now >= lastPutNs + FRAME_NS) putDue();
    return;
  }
  if (settled || now < lastPutNs + SETTLE_NS) return;
  // Mutter was seen to keep an old picture on the screen however many shared-memory
  // puts followed, until a plain one came: the settling put is a plain one.
  markDue(frame.x, frame.y, PICTURE_W * frame.scale, PICTURE_H * frame.scale);
  int shm = _xwin.use_shm;
  _xwin.use_shm = 0;
  putDue();
  _xwin.use_shm = shm;
  settled = true;
}
