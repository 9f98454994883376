#include "platform/video.h"

#include "platform/allegro.h"

int openVideo() {
  if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) >= 0) return 0;
  return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0);
}
