#include "platform/video.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/allegro.h"
#include "platform/put_pace.h"
#include "platform/window_follow.h"
#include "platform/window_icon.h"
// The library's X driver keeps its display connection and window in `_xwin`, and its
// lock in XLOCK/XUNLOCK; the keyboard focus and the window's icon need them.
#include <xalleg.h>
#include <X11/Xatom.h>

// The picture the library's X driver gives the window it makes, as the older icon
// hint (an XPM picture; its own is the library's logo).
extern "C" void *allegro_icon;

static DisplayChoice choice;
static BITMAP *display = nullptr;  // the real display, as the library opened it
static int depth = 8;
static volatile sig_atomic_t toggleWanted = 0;
static void (*switchHook)(const DisplayChoice &) = nullptr;
// The window was hidden and shown again since the waits last asked.
static volatile sig_atomic_t shownAgain = 0;
// A window smaller than the scale asked for was said on standard error.
static bool smallerSaid = false;
// The desktop's size as the bench takes it; 0 for the real one.
static int desktopW = 0, desktopH = 0;

WindowPlace placeWindow(const ScreenArea &area, const FrameExtents &frame, int asked) {
  int scale = fittingScale(area.width - frame.left - frame.right, area.height - frame.top - frame.bottom);
  if (asked >= 1 && asked < scale) scale = asked;
  int framedW = PICTURE_W * scale + frame.left + frame.right;
  int framedH = PICTURE_H * scale + frame.top + frame.bottom;
  int x = area.x + (area.width > framedW ? (area.width - framedW) / 2 : 0);
  int y = area.y + (area.height > framedH ? (area.height - framedH) / 2 : 0);
  return {scale, x, y};
}

// Gives the window the game's icon at every size (the library gives it one only in
// the older hint).
static void setWindowIcon() {
  // Xlib takes the property's 32-bit items as longs.
  std::vector<long> icon(WINDOW_ICON, WINDOW_ICON + WINDOW_ICON_LENGTH);
  XLOCK();
  Atom property = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
  XChangeProperty(_xwin.display, _xwin.wm_window, property, XA_CARDINAL, 32, PropModeReplace,
                  (unsigned char *)icon.data(), WINDOW_ICON_LENGTH);
  XUNLOCK();
}

int startGraphics() {
  // The window is the game's from the start: its class is the one the desktop entry
  // names (StartupWMClass), so that a desktop matches and groups it; the library's own
  // is "allegro", "Allegro".
  xwin_set_window_name(WINDOW_CLASS, WINDOW_CLASS);
  allegro_icon = (void *)WINDOW_ICON_XPM;
  for (int attempt = 1;; attempt++) {
    if (allegro_init() == 0) {
      // The library made its window (unmapped until the mode is set, and kept through
      // every switch): its icon at every size goes on it now, then its title.
      if (_xwin.display && _xwin.wm_window != None) setWindowIcon();
      set_window_title(WINDOW_TITLE);
      return 0;
    }
    const char *name = getenv("DISPLAY");
    if (attempt == 10 || !name || !name[0]) return -1;
    timespec pause = {0, 20 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

std::string videoFailure(bool started) {
  std::string line = started ? "The video mode could not be set: " : "The graphics library could not start: ";
  if (allegro_error[0]) return line + allegro_error;
  // The library says nothing when no display can be opened.
  const char *name = getenv("DISPLAY");
  if (!name || !name[0]) return line + "no display is named (DISPLAY is not set)";
  return line + "the display " + name + " could not be opened";
}

bool videoIsFullscreen() { return choice.fullscreen; }

void takeDesktopAs(int width, int height) { desktopW = width, desktopH = height; }

void requestFullscreenToggle() { toggleWanted = 1; }

void setDisplaySwitchHook(void (*hook)(const DisplayChoice &now)) { switchHook = hook; }

bool takeWindowShownAgain() {
  bool again = shownAgain != 0;
  shownAgain = 0;
  return again;
}

static bool onX() { return gfx_driver && gfx_driver->id == GFX_XWINDOWS && _xwin.display; }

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

// Opens the real display for `choice` in the desktop's colour depth; the game's
// bitmaps stay in 256 colours. Returns what set_gfx_mode() returns.
static int openDisplay() {
  ScreenArea desktop;
  if (get_desktop_resolution(&desktop.width, &desktop.height) != 0) desktop.width = PICTURE_W, desktop.height = PICTURE_H;
  if (desktopW) desktop.width = desktopW, desktop.height = desktopH;
  FrameExtents frame;
  if (!managerFrame(frame) && _xwin.display) askFrame();
  bool frameKnown = managerFrame(frame);
  bool managed = windowManagerRuns();
  ScreenArea area = usableArea(desktop);
  WindowPlace place = placeWindow(area, frame, choice.scale);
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
  // Setting a mode destroys what `screen` points to: the display, never the picture.
  if (display) screen = display;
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
  if (!fullscreen && managed && !frameKnown && onX()) {
    // The manager had not told its frame (it was starting, or the window was
    // fullscreen): it does once the window is shown, and the window is opened again
    // when the frame does not fit around it.
    askFrame();
    if (managerFrame(frame) && placeWindow(area, frame, choice.scale).scale != scale) return openDisplay();
  }
  if (!fullscreen && choice.scale > scale && !smallerSaid) {
    smallerSaid = true;
    fprintf(stderr,
            "Scale %d does not fit the desktop (a window of %d x %d in %d x %d free): the window is at scale %d\n",
            choice.scale, PICTURE_W * choice.scale, PICTURE_H * choice.scale, area.width, area.height, scale);
  }
  // The picture scaled sharp blends the display's pixels of 32 bits.
  PictureFrame at = fullscreen ? fullscreenFrame(width, height, choice.wholeScale || depth != 32)
                               : pictureFrame(width, height, scale);
  if (onX()) {
    startPuts(at.x, at.y, at.width, at.height);
    markFullscreen(fullscreen, true);
    if (!fullscreen && managed) moveWindow(place.x, place.y);
  }
  return showPictureOn(display, depth, width, height, at);
}

int openVideo(const DisplayChoice &asked) {
  choice = asked;
  if (openDisplay() < 0) return -1;
  BITMAP *picture = gamePicture();
  if (!picture) return -1;
  screen = picture;
  showWholePicture();
  if (onX()) {
    takeFocus();
    awaitManager(depth != 8);
  }
  return 0;
}

static void switchDisplay() {
  PALETTE palette;
  get_palette(palette);
  choice.fullscreen = !choice.fullscreen;
  int result = openDisplay();
  if (result < 0) {
    // The other way back; should that fail too, the game goes on with nothing shown.
    choice.fullscreen = !choice.fullscreen;
    result = openDisplay();
  }
  screen = gamePicture();
  if (result < 0) {
    display = nullptr;
    return;
  }
  // Opening the display set the library's default palette.
  set_palette(palette);
  showWholePicture();
  takeFocus();
  awaitManager(depth != 8);
  if (switchHook) switchHook(choice);
}

void presentScreen() {
  if (!display) return;
  if (toggleWanted) {
    toggleWanted = 0;
    if (onX()) switchDisplay();
    if (!display) return;
  }
  showPictureChanges();
}

void showPictureNow() {
  presentScreen();
  if (display) putNow();
}

void followWindow() {
  if (!display || !onX()) return;
  ManagerNews news = followManager(choice.fullscreen && depth != 8);
  if (news.switched) {
    // The manager's own menu, or another program, switched the window: followed as
    // F11 would be (and kept as F11 is).
    switchDisplay();
    return;
  }
  if (news.shownAgain) windowBack();
  putWhenDue();
}

long long pictureDueNs() {
  if (!display) return LLONG_MAX;
  long long puts = putDueNs(), manager = managerDueNs();
  return puts < manager ? puts : manager;
}
