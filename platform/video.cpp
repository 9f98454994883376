#include "platform/video.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/allegro.h"
#include "platform/colour_assist.h"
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
static void (*switchHook)(const DisplayChoice &) = nullptr;
static void (*shownAgainHook)() = nullptr;

int fittingScale(int width, int height) {
  int s = width / PICTURE_W < height / PICTURE_H ? width / PICTURE_W : height / PICTURE_H;
  if (s > MAX_SCALE) s = MAX_SCALE;
  return s < 1 ? 1 : s;
}

PictureFrame pictureFrame(int width, int height, int scale) {
  return {(width - PICTURE_W * scale) / 2, (height - PICTURE_H * scale) / 2, scale};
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

void callWhenShownAgain(void (*hook)()) { shownAgainHook = hook; }

static bool onX() { return gfx_driver && gfx_driver->id == GFX_XWINDOWS && _xwin.display; }

// The part of the desktop that windows may cover (without the panels), as the window
// manager tells it; the whole desktop where there is none.
static void usableArea(int &width, int &height) {
  if (get_desktop_resolution(&width, &height) != 0) width = PICTURE_W, height = PICTURE_H;
  if (!_xwin.display) return;
  XLOCK();
  Atom workArea = XInternAtom(_xwin.display, "_NET_WORKAREA", True);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = nullptr;
  if (workArea != None &&
      XGetWindowProperty(_xwin.display, XDefaultRootWindow(_xwin.display), workArea, 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count >= 4) {
    long *area = (long *)data;
    if (area[2] > 0 && area[3] > 0) width = (int)area[2], height = (int)area[3];
  }
  if (data) XFree(data);
  XUNLOCK();
}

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
  // The window was hidden and shown again: the focus it lost meanwhile is no player
  // leaving the game.
  _xwin_handle_input();
  if (shownAgainHook) shownAgainHook();
}

// Opens the real display for `choice` in the desktop's colour depth; the game's
// bitmaps stay in 256 colours. Returns what set_gfx_mode() returns.
static int openDisplay() {
  int desktopW, desktopH, areaW, areaH;
  if (get_desktop_resolution(&desktopW, &desktopH) != 0) desktopW = PICTURE_W, desktopH = PICTURE_H;
  usableArea(areaW, areaH);
  int scale, width, height;
  if (choice.fullscreen) {
    scale = fittingScale(desktopW, desktopH);
    width = desktopW, height = desktopH;
  } else {
    scale = fittingScale(areaW, areaH);
    if (choice.scale >= 1 && choice.scale < scale) scale = choice.scale;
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
  display = screen;
  clear_to_color(display, depth == 8 ? 0 : makecol_depth(depth, 0, 0, 0));
  frame = pictureFrame(width, height, scale);
  if (onX()) {
    markFullscreen(fullscreen, true);
    takeFocus();
  }

  if (scaled) destroy_bitmap(scaled);
  scaled = create_bitmap_ex(depth, PICTURE_W * scale, PICTURE_H * scale);
  return scaled ? 0 : -1;
}

static void showAll();

int openVideo(const DisplayChoice &asked) {
  choice = asked;
  if (openDisplay() < 0) return -1;
  picture = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
  shown = create_bitmap_ex(8, PICTURE_W, PICTURE_H);
  if (!picture || !shown) return -1;
  clear_to_color(picture, 0);
  clear_to_color(shown, 0);
  screen = picture;
  showAll();
  return 0;
}

// Rows `first` to `last` of the picture, each pixel made a square of the scale, into
// `scaled` and on to the display.
template <typename Pixel>
static void scaleRows(int first, int last) {
  const int s = frame.scale;
  for (int y = first; y <= last; y++) {
    const uint8_t *from = picture->line[y];
    Pixel *to = (Pixel *)scaled->line[y * s];
    for (int x = 0; x < PICTURE_W; x++) {
      Pixel p = (Pixel)colourOf[from[x]];
      for (int i = 0; i < s; i++) *to++ = p;
    }
    for (int i = 1; i < s; i++) memcpy(scaled->line[y * s + i], scaled->line[y * s], PICTURE_W * s * sizeof(Pixel));
  }
}

static void showRows(int first, int last) {
  if (depth == 8)
    scaleRows<uint8_t>(first, last);
  else if (depth == 32)
    scaleRows<uint32_t>(first, last);
  else
    scaleRows<uint16_t>(first, last);
  const int s = frame.scale;
  blit(scaled, display, 0, first * s, frame.x, frame.y + first * s, PICTURE_W * s, (last - first + 1) * s);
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
  if (switchHook) switchHook(choice);
}

void presentScreen() {
  keepColourAssistSwitch();
  if (!display) return;
  if (toggleWanted) {
    toggleWanted = 0;
    if (onX()) switchDisplay();
    if (!display) return;
  }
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
