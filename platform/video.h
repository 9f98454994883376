// The video mode: 640 x 480 in 256 colours, full screen when the display allows it,
// otherwise in a window.
#pragma once

// Returns 0 when the mode is set, negative when no driver could set it.
int openVideo();
