// The rules of play: one pass of the play loop as plain code over a level record and
// the play state. No drawing and no keyboard here; the on-screen loop, the tests and
// the level solver all drive these functions.
#pragma once
#include <cstdint>
#include "platform/rules/ticks.h"
#include "play/rules/course.h"

// The state of one attempt at a level. `dirty` and `redraw` are the rules' report of
// what changed: only the rules know which cells a pass touched, and the drawing
// repaints exactly those and clears the flags.
struct PlayState {
  unsigned char heroX, heroY;            // the hero's cell; mid-slide, the cell he is leaving
  unsigned char heroDir;
  bool moving;
  unsigned char step;                    // pixels into the slide: 0, 2, ..., 22
  bool arrived;                          // arrival effects due on the hero's cell
  unsigned char nextCode;                // code of the cell in front, as last looked at
  short moves;
  short keysTaken;
  bool dirty[BOARD_CELLS];
  bool redraw;
  int spinBeat;

  // the level clock
  bool clockRunning;
  long lastTick;
  uint32_t levelTicks;
  int32_t levelSeconds;
};

// A level in play: its cells as play changes them (a copy of the level as designed;
// the title is not the board's) and the play state. A try on the screen holds one,
// and hands it to the drawing, the panel and the recording.
struct Board {
  CourseClass level;
  PlayState play;
};

// The four direction keys as held in one pass.
struct DirKeys {
  bool up, left, right, down;
};

// No direction key held.
const DirKeys NO_KEYS = {false, false, false, false};

// The key of direction `dir` (DIR_*) held alone.
inline DirKeys dirKeysOf(int dir) { return {dir == DIR_NORTH, dir == DIR_WEST, dir == DIR_EAST, dir == DIR_SOUTH}; }

// What a pass changed that the caller must show or act on.
enum {
  PASS_SECONDS = 1,  // levelSeconds grew: print the clock
  PASS_MOVES = 2,    // a slide came to rest: print moves
  PASS_KEYS = 4,     // a key was taken: print keysTaken
  PASS_FINISHED = 8  // the level is finished; the pass ended there
};

// Puts the hero on the course's start cell, idle, with every counter at 0, the
// arrival effects due and the clock stopped. spinBeat is left for spinBeatOf().
void resetPlay(PlayState &p, const CourseClass &course);

// The spinpipe beat of a tick reading: whole seconds since midnight, modulo 2.
int spinBeatOf(long ticks);

// The start of a pass, with the pass's one tick reading: the level clock, then the
// spinpipes' turn when the beat changed. Returns PASS_SECONDS when the shown second
// grew, else 0.
int clockAndSpin(PlayState &p, CourseClass &course, long now);

// The end of a pass: one slide step or the direction keys, then the arrival effects.
// Returns a mask of PASS_MOVES, PASS_KEYS and PASS_FINISHED.
int moveAndArrive(PlayState &p, CourseClass &course, DirKeys keys);

// The whole pass minus the drawing and the pause screen, for tests and the solver.
int playPass(PlayState &p, CourseClass &course, long now, DirKeys keys);

// After a pause the clock resumes from a fresh reading, so paused time is not counted.
void resumeClock(PlayState &p, long now);

// The first tick reading after `now` at which a pass with no key held would change
// something: the spinpipes' beat, or the level clock's shown second. Until then an
// idle pass can only look at the keys again. Counted on from `now` without the
// midnight wrap: past midnight the count reads it less a day.
long nextTickOfNote(const PlayState &p, long now);

// True when the hero is at rest and the arrival effects of his cell are done.
bool heroIdle(const PlayState &p);

// Where the hero stands in pixels, the top left of his picture: his cell, moved
// `step` pixels toward the cell he slides into.
int heroPixelX(const PlayState &p);
int heroPixelY(const PlayState &p);

// A spinpipe's code after one turn: north-south becomes west-east and back.
unsigned char turnSpinpipe(unsigned char code);
inline bool isSpinpipe(unsigned char code) { return code == TILE_SPINPIPE_NS || code == TILE_SPINPIPE_WE; }
