#include "platform/video.h"

#include <cstdlib>
#include <ctime>

#include "platform/allegro.h"

int startGraphics() {
  for (int attempt = 1;; attempt++) {
    if (allegro_init() == 0) return 0;
    const char *display = getenv("DISPLAY");
    if (attempt == 10 || !display || !display[0]) return -1;
    timespec pause = {0, 20 * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

int openVideo() {
  if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) >= 0) return 0;
  return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0);
}

std::string videoFailure(bool started) {
  std::string line = started ? "The video mode could not be set: " : "The graphics library could not start: ";
  if (allegro_error[0]) return line + allegro_error;
  // The library says nothing when no display can be opened.
  const char *display = getenv("DISPLAY");
  if (!display || !display[0]) return line + "no display is named (DISPLAY is not set)";
  return line + "the display " + display + " could not be opened";
}
