/*
 * Replaces Xlib's error handler with one that calls the stored callback and returns.
 */
#include "platform/display_errors.h"

#include <X11/Xlib.h>

static void (*errorCall)() = nullptr;

static int displayError(Display *, XErrorEvent *) {
  if (errorCall) errorCall();
  return 0;
}

void callOnDisplayErrors(void (*onError)()) {
  errorCall = onError;
  XSetErrorHandler(displayError);
}
