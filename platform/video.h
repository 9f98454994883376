// The video mode: 640 x 480 in 256 colours, full screen when the display allows it,
// otherwise in a window.
#pragma once
#include <string>

// Starts the graphics library, which connects to the display; returns allegro_init()'s
// result. A display that is starting afresh (an X server does so when its last client
// leaves) has no socket for a moment, so a failed connection is tried again a few
// times within a fifth of a second.
int startGraphics();

// Returns 0 when the mode is set, negative when no driver could set it.
int openVideo();

// Why the graphics library (`started` false) or the video mode could not start, as
// one line for standard error. Call before allegro_exit(), which forgets the reason.
std::string videoFailure(bool started);
