// Following what the window manager does to the game's window: its frame, and its
// fullscreen state when the manager changes it on its own (its window menu, another
// program's request). After a switch of the game's own, the manager's changes answer
// that switch until its state agrees with the game's once (mutter was seen to give a
// window shown again, for a moment, the state it had before it was hidden); should it
// not agree within MANAGER_SETTLE_NS, the game asks again for the state it chose. A
// change of the manager's own is followed once it has held for MANAGER_STEADY_NS, so
// that a state the manager gives for a moment is not.
#pragma once

#include "platform/window_manager.h"

const long long MANAGER_STEADY_NS = 300000000LL;
const long long MANAGER_SETTLE_NS = 2000000000LL;

// The display was opened: what the manager says from now on answers this opening.
// `switchable`: the display can be fullscreen at all (not on a display of 256 colours,
// where the manager's state is not followed).
void awaitManager(bool switchable);

// Looks at what the manager did since the last look: `switched` when it made the window
// fullscreen while the game shows a window (`fullscreen` false), or the other way round,
// and the change has held (the game then switches as for F11); `shownAgain` when the
// window came back after the manager had unmapped or iconified it.
struct ManagerNews {
  bool switched = false;
  bool shownAgain = false;
};
ManagerNews followManager(bool fullscreen);

// The steady clock's moment when followManager() has a look to make; a far
// moment when it has none.
long long managerDueNs();

// The frame the manager puts around the window, once it has told one (a fullscreen
// window has none); false while it has not. askFrame() asks the manager, and waits a
// moment for its answer.
bool managerFrame(FrameExtents &frame);
void askFrame();
