/*
 * Wraps one file-wide switch and its hook; the counting that tells kept flips from new ones is
 * shared code.
 */
#include "platform/ghost_switch.h"

#include "platform/kept_switch.h"

static KeptSwitch ghost;

bool ghostOn() { return ghost.on; }

void setGhost(bool on) { setSwitch(ghost, on); }

void toggleGhost() { toggleSwitch(ghost); }

void setGhostHook(void (*hook)(bool on)) { ghost.keepHook = hook; }

void keepGhostSwitch() { keepSwitch(ghost); }
