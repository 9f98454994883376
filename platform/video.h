// The display: the video mode opened on the desktop, the switch between fullscreen and
// a window, and what the waits call. The game draws on `screen`, its own picture
// (platform/picture); presentScreen() brings the display up to date, and the waits of
// the platform layer call it (every retrace wait, every rest, before every wait for a
// key), so nothing else ever does.
//
// Fullscreen is a window the size of the desktop (the window manager's fullscreen
// state where there is one), never a change of the monitor's video mode.
#pragma once
#include <string>

#include "platform/picture.h"
#include "platform/window_manager.h"

struct DisplayChoice {
  bool fullscreen = true;
  // For a window: the scale asked for, 1 to MAX_SCALE, or 0 for the largest that fits.
  int scale = 0;
  // The switches and pipes drawn with their colour's mark (platform/colour_assist.h).
  bool colourAssist = false;
  // Fullscreen at a whole scale alone, even where none fills the screen.
  bool wholeScale = false;
  // The ghost of the best run drawn in play ([play] ghost; platform/ghost_switch.h).
  bool ghost = false;
};

// Where a window goes in the usable `area` with the window manager's `frame` around
// it: the largest whole scale at which the window, frame included, fits (or `asked`,
// 1 to MAX_SCALE, when smaller; 0 asks for the largest), and the frame's top left
// corner, which centres the framed window in the area, or stands at the area's corner
// where it is larger.
struct WindowPlace {
  int scale, x, y;
};
WindowPlace placeWindow(const ScreenArea &area, const FrameExtents &frame, int asked);

// The window's class (both its name and its class, as the desktop entry's
// StartupWMClass names it) and its title.
const char *const WINDOW_CLASS = "brumo2";
const char *const WINDOW_TITLE = "Brumo 2";

// Starts the graphics library, which connects to the display, with the window the
// game's (its class, title and icon); returns allegro_init()'s
// result. A display that is starting afresh (an X server does so when its last client
// leaves) has no socket for a moment, so a failed connection is tried again a few
// times within a fifth of a second.
int startGraphics();

// Why the graphics library (`started` false) or the video mode could not start, as
// one line for standard error. Call before allegro_exit(), which forgets the reason.
std::string videoFailure(bool started);

// Opens the display as `choice` asks and makes `screen` the game's picture. Returns 0
// when it is open, negative when no display could be opened. A window at a scale
// asked for that does not fit the desktop opens at the largest that does, and says so
// on standard error (once a run).
int openVideo(const DisplayChoice &choice);

// Takes the desktop as `width` x `height` (0 x 0: as it is) at the next opening, so that
// the bench times the picture as fullscreen shows it on a desktop of that size.
void takeDesktopAs(int width, int height);

// Whether the display is fullscreen now.
bool videoIsFullscreen();

// Shows the game's picture as it is now: the rows that changed, or all of it when the
// palette changed. First carries out a switch between fullscreen and a window that
// the player asked for (F11, Alt+Enter). The window gets at most one put a frame: a
// put that would come sooner waits for followWindow(). Does nothing before
// openVideo() (the tests).
void presentScreen();

// Shows what changed at once, whatever the pace of puts (the bench times the showing).
void showPictureNow();

// Follows what the window manager did to the window: a change of its fullscreen state
// (its menu, another program) is followed as F11 would be, a change of its frame is
// kept for the next window. Then puts what presentScreen() held back, once its time
// has come, and under a compositing manager the whole picture once more when drawing
// has settled. Called by the display's event handling, before the library's.
void followWindow();

// The steady clock's moment when followWindow() has something to do; a far moment
// when it has nothing.
long long pictureDueNs();

// Asks for a switch between fullscreen and a window at the next presentScreen(). Safe
// to call from the library's keyboard thread.
void requestFullscreenToggle();

// Called with the new choice each time the player switches, so that it can be kept
// (start-up puts the settings file's writer here); null for nothing.
void setDisplaySwitchHook(void (*hook)(const DisplayChoice &now));

// True once after the window was hidden and shown again (opened, or switched
// between fullscreen and a window), with the keyboard focus given to it: the events
// that this made are waiting to be handled, and the focus lost meanwhile is no
// player leaving the game.
bool takeWindowShownAgain();
