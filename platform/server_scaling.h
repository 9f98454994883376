// The picture scaled by the X server. Where the server offers the render extension,
// the game hands it the 640 x 480 picture in the display's pixels (a copy of it kept in
// a pixmap of the server's) and the server draws it on the window at the scale, with a
// nearest-pixel filter and a transform of one over the scale: every game pixel becomes
// an exact block of the scale, as when the game scales the rows itself, and the scaled
// picture is written once, by the server (on a desktop whose server draws on the
// graphics card, by the card).
#pragma once

struct PictureFrame;

// Sets the way up for the library's window as it is now opened, with the picture at
// `frame` and the display's pixels of `depth` bits (15, 16 or 32). False, with nothing
// set up, where the server lacks the extension, where the window's pixels are not the
// ones the game writes, or where the server refuses what is asked of it.
bool openServerScaling(const PictureFrame &frame, int depth);
// Lets go of everything the way holds on the server.
void closeServerScaling();
// Whether the picture takes this way now (it is set up, and `on`); the puts on the
// window then draw the picture's part from the server's copy.
void useServerScaling(bool on);
bool serverScalingInUse();

// Row `y` of the picture as the server is handed it, in the display's pixels.
unsigned char *serverRow(int y);
// Hands the server rows `first` to `last` of the picture.
void sendServerRows(int first, int last);
// Draws the part `x`, `y`, `w`, `h` of the window, which lies inside the picture, from
// the server's copy of the picture.
void drawServerArea(int x, int y, int w, int h);
