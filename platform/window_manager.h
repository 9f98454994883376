// The game's window as the window manager keeps it: the frame it draws around a
// window, the part of the desktop that windows may cover, the state it gives the window
// (fullscreen, iconified), whether the window is hidden and has the focus. Without a
// window manager (or an X display) everything here answers "nothing known".
#pragma once

// What the window manager adds around a window (its title bar and borders), in pixels.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// A part of the desktop, from its top left corner.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// Whether a window manager runs (it names its check window on the root window).
bool windowManagerRuns();

// Whether a compositing manager draws the screen from the windows' pictures.
bool compositorRuns();

// The part of the desktop that windows may cover (without the panels); `desktop`
// where the window manager does not say.
ScreenArea usableArea(const ScreenArea &desktop);

// Asks the window manager what frame it would give the game's window, before the
// window is shown, and waits a moment for the answer. False when it cannot tell.
bool askFrameExtents(FrameExtents &extents);
// The frame the window manager gives the window now; false when it has said none.
bool readFrameExtents(FrameExtents &extents);

// Puts the window (its frame's top left corner) at `x`, `y` of the desktop.
void moveWindow(int x, int y);

// Asks the window manager for the fullscreen state `on` of the window: set on the
// window before it is mapped (`mapped` false: the library maps it again each time the
// display opens), with the wish to be composited always; asked for once it is, as a
// window manager expects of a window already shown.
void markFullscreen(bool on, bool mapped);

// The window's state as the window manager sets it (_NET_WM_STATE).
struct WindowState {
  bool known = false;  // the state could be read (no property: no state at all)
  bool fullscreen = false;
  bool hidden = false;  // iconified
};
WindowState readWindowState();

// What the window manager did to the window since the last look. The game listens to
// the window on a display connection of its own, so no event of it goes unseen.
struct WindowNews {
  bool stateChanged = false;    // the window manager changed the window's state
  bool extentsChanged = false;  // or its frame
  bool shownAgain = false;      // the window came back after it was unmapped or iconified
};
WindowNews lookAtWindowEvents();
// That connection's socket, for the waits to sleep on (-1 before the first look), and
// whether news already read from it wait in its queue. A change of the window's state
// can come with no event on the library's connection (mutter giving a fullscreen window
// back its old size, which is the same size), so the waits wake for these too.
int windowWatcherFd();
bool windowNewsQueued();

// The window is unmapped or iconified now (asked of the display).
bool windowHidden();
// True once after the window was unmapped or iconified since the last call.
bool takeWindowHidden();
// The window was hidden and shown again by the game itself (a switch of the display).
void forgetWindowHidden();

// The keyboard focus is on the game's window now (asked of the display). A FocusIn
// whose detail is NotifyPointer comes while the focus is on no window (as when the
// window manager minimises the window under the pointer): no player coming back.
bool windowHasFocus();
