// A switch the player flips with a key at any moment, which the settings file keeps:
// the colour assist (F10) and the ghost (F9). Flipped on the library's keyboard thread,
// kept on the game's own.
#pragma once
#include <atomic>

struct KeptSwitch {
  std::atomic<bool> on{false};
  std::atomic<int> switches{0};  // how many times it has been switched
  int switchesKept = 0;
  void (*keepHook)(bool on) = nullptr;
};

// Sets it from the settings: counts as a switch, but one already kept.
void setSwitch(KeptSwitch &s, bool on);
// Flips it. Safe to call from the library's keyboard thread.
void toggleSwitch(KeptSwitch &s);
// Calls its hook for a switch not yet kept.
void keepSwitch(KeptSwitch &s);
