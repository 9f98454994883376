/*
 * Keeps one colour-assist switch for the whole program; flips are counted, so
 * keepColourAssistSwitch() calls the hook only when the count has moved.
 */
#include "platform/colour_assist.h"

#include "platform/kept_switch.h"

static KeptSwitch assist;

bool colourAssistOn() { return assist.on; }

void setColourAssist(bool on) { setSwitch(assist, on); }

void toggleColourAssist() { toggleSwitch(assist); }

int colourAssistSwitches() { return assist.switches; }

void setColourAssistHook(void (*hook)(bool on)) { assist.keepHook = hook; }

void keepColourAssistSwitch() { keepSwitch(assist); }
