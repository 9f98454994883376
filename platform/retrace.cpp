#include "platform/retrace.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/video.h"

int delayTime = 0;

static long long nextBeat = 0;
static void (*retraceStandIn)() = nullptr;

void setRetraceStandIn(void (*standIn)()) { retraceStandIn = standIn; }

void waitRetrace() {
  // What was drawn since the last beat is shown at this one.
  presentScreen();
  if (retraceStandIn) {
    retraceStandIn();
    return;
  }
  long long now = steadyNs();
  long long beat = nextBeat;
  // More than a frame late: the caller was busy elsewhere; the next beat is one frame on.
  if (beat < now - RETRACE_NS || beat > now + RETRACE_NS) beat = now + RETRACE_NS;
  sleepUntilNs(beat);
  nextBeat = beat + RETRACE_NS;
}

void fadeFrom(const RGB *source, const RGB *dest, int speed) {
  PALETTE temp;
  if (speed <= 0) speed = 1;
  for (int c = 0; c < 64 && !quitRequested(); c += speed) {
    fade_interpolate(source, dest, temp, c, 0, PAL_SIZE - 1);
    waitRetrace();
    set_palette_range(temp, 0, PAL_SIZE - 1, FALSE);
    waitRetrace();
  }
  set_palette_range(dest, 0, PAL_SIZE - 1, FALSE);
}
