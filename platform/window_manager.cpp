#include "platform/window_manager.h"

#include <cstdio>
#include <ctime>

#include "platform/allegro.h"
// The library's X driver keeps its display connection, its windows and its lock in
// `_xwin` and XLOCK/XUNLOCK; the window manager sees `wm_window`, the window the
// library hands it.
#include <xalleg.h>
#include <X11/Xatom.h>

static Atom atomState = None, atomFullscreen, atomHidden, atomExtents, atomRequestExtents, atomWorkArea,
            atomSupported, atomCheck;

// Atoms are made once; inside the event look no Xlib call may be made.
static bool haveAtoms() {
  if (!_xwin.display || _xwin.wm_window == None) return false;
  if (atomState != None) return true;
  Display *d = _xwin.display;
  atomFullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  atomHidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
  atomExtents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  atomRequestExtents = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  atomWorkArea = XInternAtom(d, "_NET_WORKAREA", False);
  atomSupported = XInternAtom(d, "_NET_SUPPORTED", False);
  atomCheck = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  atomState = XInternAtom(d, "_NET_WM_STATE", False);
  return true;
}

// Up to `most` 32-bit values of a property; how many there were.
static int readLongs(Window w, Atom property, Atom type, long *values, int most) {
  Atom gotType;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  int n = 0;
  if (XGetWindowProperty(_xwin.display, w, property, 0, most, False, type, &gotType, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    for (unsigned long i = 0; i < count && (int)i < most; i++) values[n++] = ((long *)data)[i];
  }
  if (data) XFree(data);
  return n;
}

bool windowManagerRuns() {
  if (!haveAtoms()) return false;
  XLOCK();
  long check;
  bool runs = readLongs(XDefaultRootWindow(_xwin.display), atomCheck, XA_WINDOW, &check, 1) == 1;
  XUNLOCK();
  return runs;
}

bool compositorRuns() {
  if (!_xwin.display) return false;
  XLOCK();
  char name[32];
  snprintf(name, sizeof name, "_NET_WM_CM_S%d", _xwin.screen);
  Atom selection = XInternAtom(_xwin.display, name, False);
  bool runs = XGetSelectionOwner(_xwin.display, selection) != None;
  XUNLOCK();
  return runs;
}

ScreenArea usableArea(const ScreenArea &desktop) {
  ScreenArea area = desktop;
  if (!haveAtoms()) return area;
  XLOCK();
  long a[4];
  if (readLongs(XDefaultRootWindow(_xwin.display), atomWorkArea, XA_CARDINAL, a, 4) == 4 && a[2] > 0 && a[3] > 0)
    area = {(int)a[0], (int)a[1], (int)a[2], (int)a[3]};
  XUNLOCK();
  return area;
}

static bool managerSupports(Atom wanted) {
  long atoms[256];
  int n = readLongs(XDefaultRootWindow(_xwin.display), atomSupported, XA_ATOM, atoms, 256);
  for (int i = 0; i < n; i++)
    if ((Atom)atoms[i] == wanted) return true;
  return false;
}

static bool readExtentsLocked(FrameExtents &extents) {
  long e[4];
  if (readLongs(_xwin.wm_window, atomExtents, XA_CARDINAL, e, 4) != 4) return false;
  for (long v : e)
    if (v < 0 || v > 500) return false;
  extents = {(int)e[0], (int)e[1], (int)e[2], (int)e[3]};
  return true;
}

bool readFrameExtents(FrameExtents &extents) {
  if (!haveAtoms()) return false;
  XLOCK();
  bool known = readExtentsLocked(extents);
  XUNLOCK();
  return known;
}

bool askFrameExtents(FrameExtents &extents) {
  if (!haveAtoms()) return false;
  Display *d = _xwin.display;
  XLOCK();
  bool asked = managerSupports(atomRequestExtents);
  if (asked) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = _xwin.wm_window;
    event.xclient.message_type = atomRequestExtents;
    event.xclient.format = 32;
    XSendEvent(d, XDefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
  }
  XUNLOCK();
  if (!asked) return false;
  // The manager sets the property at once when it runs; a quarter of a second covers
  // a busy one. Read it, rather than wait for its event, which the library's thread may
  // take first.
  for (int tries = 0; tries < 125; tries++) {
    if (readFrameExtents(extents)) return true;
    timespec pause = {0, 2 * 1000000L};
    nanosleep(&pause, nullptr);
  }
  return false;
}

void moveWindow(int x, int y) {
  if (!_xwin.display || _xwin.wm_window == None) return;
  XLOCK();
  XMoveWindow(_xwin.display, _xwin.wm_window, x, y);
  XFlush(_xwin.display);
  XUNLOCK();
}

void markFullscreen(bool on, bool mapped) {
  if (!haveAtoms()) return;
  XLOCK();
  Display *d = _xwin.display;
  if (!mapped) {
    // A compositing manager may stop compositing a fullscreen window and let it draw
    // on the screen itself; mutter was seen to keep an old picture on the screen when
    // it switches between the two. The game asks to be composited always.
    Atom bypass = XInternAtom(d, "_NET_WM_BYPASS_COMPOSITOR", False);
    long never = 2;
    XChangeProperty(d, _xwin.wm_window, bypass, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&never, 1);
    if (on)
      XChangeProperty(d, _xwin.wm_window, atomState, XA_ATOM, 32, PropModeReplace, (unsigned char *)&atomFullscreen,
                      1);
    else
      XDeleteProperty(d, _xwin.wm_window, atomState);
  } else {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = _xwin.wm_window;
    event.xclient.message_type = atomState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    event.xclient.data.l[1] = (long)atomFullscreen;
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(d, XDefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
  XFlush(d);
  XUNLOCK();
}

WindowState readWindowState() {
  WindowState state;
  if (!haveAtoms()) return state;
  XLOCK();
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  // No list, or an empty one, is a state too: the manager took fullscreen away.
  if (XGetWindowProperty(_xwin.display, _xwin.wm_window, atomState, 0, 32, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success) {
    state.known = true;
    for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < count; i++) {
      Atom atom = (Atom)((long *)data)[i];
      if (atom == atomFullscreen) state.fullscreen = true;
      if (atom == atomHidden) state.hidden = true;
    }
  }
  if (data) XFree(data);
  XUNLOCK();
  return state;
}

// --- What the window manager does to the window -------------------------------

// The library's connection hands every event to the library, which may read the one
// that tells of a change before the game has looked; a connection of the game's own,
// listening to the same window, has the window manager's changes to itself.
static Display *watcher = nullptr;
static bool watcherTried = false;
// The window was unmapped or iconified since the last look at losses; and whether it
// is away now (unmapped, or iconified in its state), as the events told.
static bool wentHidden = false;
static bool unmapped = false, iconified = false;

// A lost display shows first on this connection as often as on the library's: Xlib
// would then end the program on the spot, without the farewell and the rescue of the
// level being edited. The connection-lost handler has told the waits; every later
// call on the connection returns at once.
static void goOnWithoutWatcher(Display *, void *) {}

static Display *watching() {
  if (watcherTried) return watcher;
  watcherTried = true;
  if (!_xwin.display || _xwin.wm_window == None) return nullptr;
  watcher = XOpenDisplay(DisplayString(_xwin.display));
  if (watcher) {
    XSetIOErrorExitHandler(watcher, goOnWithoutWatcher, nullptr);
    XSelectInput(watcher, _xwin.wm_window, PropertyChangeMask | StructureNotifyMask);
  }
  return watcher;
}

int windowWatcherFd() { return watcher ? ConnectionNumber(watcher) : -1; }

bool windowNewsQueued() { return watcher && XEventsQueued(watcher, QueuedAlready) > 0; }

// What the look that forgetWindowHidden() made has told, for the next look.
static WindowNews pendingNews;

WindowNews lookAtWindowEvents() {
  WindowNews news = pendingNews;
  pendingNews = WindowNews();
  Display *d = watching();
  if (!d || !haveAtoms()) return news;
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == UnmapNotify) wentHidden = unmapped = true;
    if (event.type == MapNotify) unmapped = false;
    if (event.type == PropertyNotify && event.xproperty.atom == atomState) news.stateChanged = true;
    if (event.type == PropertyNotify && event.xproperty.atom == atomExtents) news.extentsChanged = true;
  }
  bool away = unmapped || iconified;
  if (news.stateChanged) {
    iconified = readWindowState().hidden;
    if (iconified) wentHidden = true;
  }
  if (away && !unmapped && !iconified) news.shownAgain = true;
  return news;
}

bool windowHidden() {
  if (!_xwin.display || _xwin.wm_window == None) return false;
  XLOCK();
  XWindowAttributes attributes;
  bool unmapped = XGetWindowAttributes(_xwin.display, _xwin.wm_window, &attributes) &&
                  attributes.map_state != IsViewable;
  XUNLOCK();
  return unmapped || readWindowState().hidden;
}

bool takeWindowHidden() {
  bool was = wentHidden;
  wentHidden = false;
  return was;
}

void forgetWindowHidden() {
  // The switch hid the window and showed it again: every event of that is in once the
  // server has answered a round trip. What it tells of the state stays for the next
  // look, which finds the manager agreeing.
  if (watching()) XSync(watcher, False);
  pendingNews = lookAtWindowEvents();
  wentHidden = false;
}

bool windowHasFocus() {
  if (!_xwin.display) return true;
  XLOCK();
  Window focus;
  int revert;
  XGetInputFocus(_xwin.display, &focus, &revert);
  XUNLOCK();
  return focus != None && focus != PointerRoot && (focus == _xwin.window || focus == _xwin.wm_window);
}
