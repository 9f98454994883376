#include "platform/window_follow.h"

#include <climits>

#include "platform/clock.h"

// Whether the manager's fullscreen state and the game's have agreed since the display
// last opened, and whether the game has asked again for its state.
static bool managerAgreed = false;
static bool askedAgain = false;
static bool following = false;
static long long openedNs = 0;
// The manager's state has differed from the game's since then (0: it has not).
static long long differsSinceNs = 0;
static FrameExtents frame;
static bool frameKnown = false;

void awaitManager(bool switchable) {
  following = switchable;
  managerAgreed = false;
  differsSinceNs = 0;
  askedAgain = false;
  openedNs = steadyNs();
}

static bool stillAwaited() { return following && !managerAgreed && !askedAgain; }

long long managerDueNs() {
  long long due = LLONG_MAX;
  // A change of the manager's is looked at again when it has held.
  if (differsSinceNs) due = differsSinceNs + MANAGER_STEADY_NS;
  // And the manager's agreement with a switch, when it has not been seen.
  if (stillAwaited() && openedNs + MANAGER_SETTLE_NS < due) due = openedNs + MANAGER_SETTLE_NS;
  return due;
}

ManagerNews followManager(bool fullscreen) {
  WindowNews news = lookAtWindowEvents();
  ManagerNews followed;
  followed.shownAgain = news.shownAgain;
  long long now = steadyNs();
  if (news.stateChanged && following) {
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
  if (stillAwaited()) {
    WindowState state = readWindowState();
    if (state.known && !state.hidden && state.fullscreen == fullscreen) managerAgreed = true;
  }
  if (differsSinceNs && now - differsSinceNs >= MANAGER_STEADY_NS) {
    differsSinceNs = 0;
    WindowState state = readWindowState();
    // The manager's own menu, or another program, switched the window.
    if (state.known && !state.hidden && state.fullscreen != fullscreen) {
      followed.switched = true;
      return followed;
    }
  }
  if (stillAwaited() && now - openedNs >= MANAGER_SETTLE_NS) {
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
      frame = now;
      frameKnown = true;
    }
  }
  return followed;
}

bool managerFrame(FrameExtents &known) {
  if (frameKnown) known = frame;
  return frameKnown;
}

void askFrame() {
  FrameExtents now;
  if (askFrameExtents(now) && (now.left || now.right || now.top || now.bottom)) {
    frame = now;
    frameKnown = true;
  }
}
