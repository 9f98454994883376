// The pace of the puts on the window. Every put of the picture on the window, the
// game's and the library's own (its exposures, and the plain way's blits), passes
// through here. Once the game handles the display, a put that would come within a
// frame of the last one only marks its area, and the area is put when the frame is
// over (putWhenDue(), from the display's event handling): a compositing manager can
// miss the second of two puts a few milliseconds apart, so the window gets at most one
// put a frame, and the last one always comes.
//
// Under a compositing manager the whole picture is put once more when drawing has
// settled, and while the window is young (just opened, switched, or given back after it
// was minimised) again and again at
// doubling gaps: mutter, busy setting up a window it has just mapped, was seen to keep
// an old picture on the screen for seconds while the window held the new one, and to
// show the new one only after a put that came later.
#pragma once

// The shortest time between two puts of the picture on the window: a frame of 60 Hz.
const long long FRAME_NS = 1000000000LL / 60;
// Under a compositing manager, the first put once more after the last drawing.
const long long SETTLE_NS = 100000000LL;
// While the window is this young, the puts once more go on, each gap twice the last,
// until the gap would pass SETTLE_LAST_NS.
const long long YOUNG_WINDOW_NS = 10000000000LL;
const long long SETTLE_LAST_NS = 3200000000LL;

// The window was opened (or opened again at another size): every put on it from now on
// passes here, with the picture standing in the area `x`, `y`, `w`, `h`. Asks whether a
// compositing manager runs.
void startPuts(int x, int y, int w, int h);

// The window came back after the window manager had unmapped or iconified it: it is
// young again (mutter was seen to show a window it gave back with the picture it had
// before the pause screen came up over it).
void windowBack();

// Marks an area of the window as to be put, and puts it unless the pace holds it back.
void putOnWindow(int x, int y, int w, int h);

// Marks an area of the window as to be put, without putting it yet.
void markDue(int x, int y, int w, int h);

// Puts what is marked at once, whatever the pace (the bench times the showing).
void putNow();

// Puts what the pace held back once its time has come, and under a compositing manager
// the whole picture once more when drawing has settled.
void putWhenDue();

// The steady clock's moment when putWhenDue() has a put to make; a far moment when it
// has none.
long long putDueNs();
