// The board on the screen, in layers: ground and what lies on it, then the hero,
// then the pipes and the tree crowns that reach over from neighbouring cells, so the
// hero passes under them; while the colour assist is on, the marks of the pipes lie
// over the crowns.
#pragma once

#include "play/rules/course.h"
#include "play/rules/rules.h"

struct RLE_SPRITE;

const int HERO_FRAMES = 12;

// The hero's frames by direction and frame; frame 0 is the hero at rest, frame
// step / 2 the one shown in a slide. Pointers into the data file.
extern RLE_SPRITE *brumoPic[4][HERO_FRAMES];

// Sets brumoPic[direction][frame] from the data file and returns 0; returns -1 and
// sets nothing for a direction above 3 or a frame above 11. Within a direction the
// frames must be loaded in rising order: a frame that repeats a picture takes the
// pointer of the earlier frame that first showed it.
int loadBrumoImage(unsigned char direction, unsigned char frame);

// Draws the picture of tile `code` (0 to 28) at cell (x, y) of the screen. No checks.
void drawTile(short x, short y, unsigned char code);

// A tile on its own at pixel (px, py), as the editor shows it: the ground, the pipe
// floor under a pipe, then the tile; for a start marker (29 to 32) the hero at rest
// facing its way. Codes 0 to 32.
void drawTileAt(int px, int py, unsigned char code);

// Paints every cell of `course` and the hero at rest, and clears every dirty flag.
void drawBoard(PlayState &p, const CourseClass &course);

// Marks every cell dirty when the colour assist was switched since the board was last
// drawn whole or marked so; true then.
bool markBoardIfAssistSwitched(PlayState &p);

// Repaints exactly the cells marked dirty, with the hero among them if his cell is
// marked, and clears the flags. With `ghost`, another run's hero is drawn faint (every
// other pixel of his picture) under the hero and under all the hero passes under; the
// cells around it are repainted whole whenever one of them is.
void redrawBoard(PlayState &p, const CourseClass &course, const PlayState *ghost = nullptr);

// Marks the cells a ghost's hero at `ghost` may cover (his cell and those around it)
// dirty in `p`, so that the next redraw paints them.
void markGhostCells(PlayState &p, const PlayState &ghost);
