// Shared pieces of the artwork generator: the game palette with its named entries
// and ramps, and the drawing helpers that every picture uses. All pictures are
// 8-bit memory bitmaps in the game palette; index 0 is transparent.
#pragma once

#include "platform/allegro.h"
#include "presentation/colours.h"

// A run of palette entries from dark (first) to light.
struct Ramp {
  int first;
  int count;
};

// Entries with a role in the game (presentation/colours.h), and the artwork's own.
enum {
  COLOUR_INK = 2,         // outlines
  COLOUR_WHITE = 3,
  COLOUR_BG_SHADE = 6,    // darker than the background, for frames on it
  COLOUR_BG_LIGHT = 7,
  COLOUR_FIREFLY = 208,
  COLOUR_STAR = 209
};

extern const Ramp GRASS, LEAF, BARK, STONE, METAL, SKY, FUR, CREAM, SCARF, PIPE_RED, PIPE_GREEN,
    PIPE_BLUE, GOLD, NIGHT_SKY, NIGHT_LEAF, DIRT, PINK, VIOLET, GLOW, HILL, NIGHT_HILL, GREY;

extern PALETTE gamePal;
void buildPalette();

// Entry of ramp r for a shade s from 0 (darkest) to 1 (lightest), dithered by the
// pixel's position so that gradients come out smooth.
int shadeAt(Ramp r, float s, int x, int y);
// Step i of a ramp, clamped to its ends.
int rampStep(Ramp r, int i);

BITMAP *newCanvas(int w, int h);

// A lit ellipsoid: the light comes from the upper left; `ambient` is the shade of
// the side turned away from it, `bright` the shade of the lit crown.
void blob(BITMAP *b, float cx, float cy, float rx, float ry, Ramp r, float ambient = 0.15f,
          float bright = 1.0f);
// A flat ellipse in one entry, with a pixel at least.
void spot(BITMAP *b, float cx, float cy, float rx, float ry, int colour);
// A shaded tube along x (horizontal) or y (vertical), lit from the upper left.
void tube(BITMAP *b, int x0, int y0, int x1, int y1, bool vertical, Ramp r, float ambient = 0.15f,
          float bright = 1.0f);
// Draws `colour` on every transparent pixel next to a drawn one (not diagonally).
void outline(BITMAP *b, int colour);
// Copies the non-transparent pixels of src onto dst at (x, y), optionally mirrored.
void paste(BITMAP *dst, BITMAP *src, int x, int y, bool mirror = false);
// A thick line made of round dots.
void thickLine(BITMAP *b, float x0, float y0, float x1, float y1, float r, int colour);
// Vertical gradient over a rectangle, from shade s0 at the top to s1 at the bottom.
void gradient(BITMAP *b, int x0, int y0, int x1, int y1, Ramp r, float s0, float s1);

// Small repeatable noise: a value from 0 to 1 for a cell and a seed.
float noise(int x, int y, int seed);

// Maps every drawn pixel to the palette entry closest to its colour dimmed for the
// night; entries that the game changes at run time are never chosen.
void nightTint(BITMAP *b, int x0, int y0, int x1, int y1);
int nearestEntry(int r, int g, int b);

// Pictures, drawn by the other files of the generator.
BITMAP *drawGround();
void drawTree(BITMAP *tiles[5]);  // the tree, then the overhang from N, W, S, E
BITMAP *drawStub();
BITMAP *drawKey();
BITMAP *drawGate(bool open);
// A switch or a pipe; `marked` adds the shape that tells its colour without the
// colour (the colour assist's pictures): the switch's button grows so that its colour
// shows all round the mark.
BITMAP *drawSwitch(Ramp colour, bool marked = false);
BITMAP *drawPipeFloor(bool northSouth);
BITMAP *drawPipe(bool northSouth, Ramp a, Ramp b, bool marked = false);
// The marks of a pipe alone, as its marked picture shows them: the board draws them
// again over the crowns of the trees.
BITMAP *drawPipeMarks(bool northSouth, Ramp a, Ramp b);
// The shape of each pipe colour's mark, and the mark of a colour ramp.
enum { MARK_RED, MARK_GREEN, MARK_BLUE };
int colourMarkOf(Ramp colour);
BITMAP *drawSpinpipe(bool northSouth);
BITMAP *drawSideStrip();
BITMAP *drawDivider(bool day);

// The hero: direction 0 north, 1 west, 2 east, 3 south; picture 1 to 5.
BITMAP *drawHeroPicture(int direction, int picture);
// The hero at any scale, with his feet's centre at (x, y) in the bitmap.
void drawHero(BITMAP *b, float x, float y, float scale, int direction, int picture);
// A tree crown of radius r centred at (cx, cy).
void treeCrown(BITMAP *b, float cx, float cy, float r, Ramp leaves, int seed);
void keyShape(BITMAP *b, float x, float y, float scale, float angle);
void gateShape(BITMAP *b, float x, float y, float scale, bool open);

BITMAP *drawScene(bool day);
BITMAP *drawMenuFoot(bool day);
BITMAP *drawMenuLogo();
BITMAP *drawMenuTree();
BITMAP *drawMenuKey();
BITMAP *drawMenuHero();
BITMAP *drawMenuGate();
BITMAP *drawMenuBadge();
BITMAP *drawMenuPipes(bool marked = false);
BITMAP *drawMenuSlide();
