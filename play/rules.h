// The rules of play: one pass of the play loop as plain code over a level record and
// the play state. No drawing and no keyboard here; the on-screen loop, the tests and
// the level solver all drive these functions.
#pragma once
#include <cstdint>
#include "play/course.h"

const long TICKS_PER_DAY = 1572864;  // what a tick difference gains when it crosses midnight

struct PlayState {
  unsigned char heroX, heroY;            // the hero's cell; mid-slide, the cell he is leaving
  unsigned short heroPixelX, heroPixelY; // top-left pixel of his sprite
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

// The four direction keys as held in one pass.
struct DirKeys {
  bool up, left, right, down;
};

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

// Steps 2 and 3 of a pass with the pass's tick reading: the clock update and the
// spinpipe turn. Returns PASS_SECONDS when the shown second grew, else 0.
int clockAndSpin(PlayState &p, CourseClass &course, long now);

// Steps 6 and 7 of a pass: one slide step or the direction keys, then the arrival
// effects. Returns a mask of PASS_MOVES, PASS_KEYS and PASS_FINISHED.
int moveAndArrive(PlayState &p, CourseClass &course, DirKeys keys);

// The whole pass minus the drawing and the pause screen, for tests and the solver.
int playPass(PlayState &p, CourseClass &course, long now, DirKeys keys);

// After a pause the clock resumes from a fresh reading, so paused time is not counted.
void resumeClock(PlayState &p, long now);
