#include "platform/video.h"

#include <cstdlib>

#include "platform/allegro.h"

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
