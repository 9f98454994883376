#include "platform/display_errors.h"

#include <X11/Xlib.h>

#include "platform/keys.h"

static int displayError(Display *, XErrorEvent *) {
  requestQuit();
  return 0;
}

void quitOnDisplayErrors() { XSetErrorHandler(displayError); }
