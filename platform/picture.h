// The game's picture and its way onto the window. The game draws on `screen`, which is
// the game's own 640 x 480 picture in 256 colours, kept in memory; what the player sees
// is that picture at a whole scale (each pixel a square of 1, 2, 3 ... display
// pixels), or in fullscreen, where no whole scale fills the screen, scaled sharp to the
// largest size that fits (platform/sharp_scaling). Showing it finds the rows that
// changed since the last time (all of them when the palette changed) and hands them on,
// each pixel made the display's pixel through a table from palette index to pixel, one
// of three ways:
//  - by the server: where the X server offers the render extension, the rows at the
//    picture's own size, which the server scales (platform/server_scaling; whole scales
//    only);
//  - direct: each pixel made a square of the scale (or the picture scaled sharp)
//    straight into the library's image of the window, where its pixels are the
//    display's own;
//  - plain: the rows scaled into a bitmap at scale, which is then blitted to the
//    library's screen (the way that works on every display: 256 colours, or a pixel
//    format the library converts).
// Every way ends in a put on the window at the pace of platform/put_pace.
#pragma once

struct BITMAP;

const int PICTURE_W = 640;
const int PICTURE_H = 480;
// The largest scale a player may ask for.
const int MAX_SCALE = 8;

// The largest whole scale at which the picture fits in `width` x `height`; at least 1.
int fittingScale(int width, int height);

// Where the picture stands on the display, centred, and its size there: at a whole
// `scale`, or scaled sharp (`scale` 0).
struct PictureFrame {
  int x, y, scale, width, height;
};
// The picture at `scale` on a display of `width` x `height`.
PictureFrame pictureFrame(int width, int height, int scale);
// The picture on a fullscreen display of `width` x `height`: at the largest whole scale
// when that fills at least 85 % of the height of the largest picture of its shape that
// fits (1920 x 1080 at scale 2), else at that size scaled sharp (1366 x 768: 1024 x 768);
// at a whole scale alone when `wholeOnly`.
PictureFrame fullscreenFrame(int width, int height, bool wholeOnly);

enum PictureWay { PICTURE_BY_SERVER, PICTURE_DIRECT, PICTURE_PLAIN };

// The game's picture, made once (null when there is no memory for it).
BITMAP *gamePicture();

// The display was opened (`display` the library's screen, `width` x `height` in pixels
// of `depth` bits, the picture at `frame`): clears it to black and sets up the ways the
// picture can take onto it. Returns 0, or -1 when there is no memory.
int showPictureOn(BITMAP *display, int depth, int width, int height, PictureFrame frame);

// Shows the whole picture afresh, in the palette in force.
void showWholePicture();
// Shows the rows that changed since the picture was last shown, or all of it when the
// palette in force differs from the one last shown.
void showPictureChanges();

// Asks for a way (to compare them: the display test, the bench); the picture takes the
// first of that way, the direct way and the plain way that the display allows. The
// environment's BRUMO2_PICTURE_WAY (by-server, direct or plain) asks at start-up.
void askPictureWay(PictureWay way);
// The way the picture takes now.
PictureWay pictureWay();
// The way's name as BRUMO2_PICTURE_WAY gives it; "" for none.
const char *pictureWayName(PictureWay way);
