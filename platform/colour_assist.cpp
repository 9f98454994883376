#include "platform/colour_assist.h"

#include <atomic>

static std::atomic<bool> assistOn{false};
static std::atomic<int> switches{0};
static int switchesKept = 0;
static void (*keepHook)(bool on) = nullptr;

bool colourAssistOn() { return assistOn; }

void setColourAssist(bool on) {
  if (assistOn.exchange(on) == on) return;
  switches++;
  switchesKept = switches;
}

void toggleColourAssist() {
  assistOn = !assistOn;
  switches++;
}

int colourAssistSwitches() { return switches; }

void setColourAssistHook(void (*hook)(bool on)) { keepHook = hook; }

void keepColourAssistSwitch() {
  int now = switches;
  if (now == switchesKept) return;
  switchesKept = now;
  if (keepHook) keepHook(assistOn);
}
