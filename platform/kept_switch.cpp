/*
 * Flips a switch on one thread and reports it on another by comparing two counts.
 */
#include "platform/kept_switch.h"

void setSwitch(KeptSwitch &s, bool on) {
  if (s.on.exchange(on) == on) return;
  s.switches++;
  s.switchesKept = s.switches;
}

void toggleSwitch(KeptSwitch &s) {
  s.on = !s.on;
  s.switches++;
}

void keepSwitch(KeptSwitch &s) {
  // Read once, so a flip during the hook leaves the counts unequal for the next call.
  int now = s.switches;
  if (now == s.switchesKept) return;
  s.switchesKept = now;
  if (s.keepHook) s.keepHook(s.on);
}
