// The picture scaled sharp to a size that is no whole scale of it, where no whole scale
// fills the screen (1024 x 768 on a screen of 1366 x 768): each game pixel is a block of
// whole display pixels (one or two wide at 1.6 times the size), and a display pixel
// that a block's edge crosses blends the two game pixels by how much of it each covers,
// unless one covers most of it. A block's edge is thus at most one blended row or
// column, never a blur, and every game pixel keeps at least one display pixel of its
// own colour. The game writes each display pixel once, straight into the window's image
// (or a bitmap of the display's size), in the display's pixels of 32 bits.
#pragma once
#include <cstdint>

struct BITMAP;

// Sets the size of the scaled picture, larger than the picture in both directions
// and at most MAX_SCALE times it.
void setSharpSize(int width, int height);

// The display rows, `top` to `bottom` of the scaled picture, that show something of
// the picture's rows `first` to `last`.
void sharpRowsOf(int first, int last, int &top, int &bottom);

// Writes rows `top` to `bottom` of the scaled picture from `picture`, each palette
// index made a display pixel through `colourOf`: row y goes to `to[y]`, from pixel
// `left` on.
void sharpScaleRows(BITMAP *picture, const uint32_t *colourOf, int top, int bottom, unsigned char *const *to,
                    int left);

// Where display pixel `i` of `size` along a side of `count` game pixels takes its
// colour: game pixel `from`, blended with the next one by `mix` 256ths (0: its own
// colour alone). For the tests.
struct SharpStep {
  int from, mix;
};
SharpStep sharpStep(int i, int size, int count);
