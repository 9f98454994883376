#include "play/rules/rules.h"

#include <cstring>

namespace {

// The side bit of each direction, and of the side facing back.
const unsigned char SIDE[4] = {BLOCK_N, BLOCK_W, BLOCK_E, BLOCK_S};
const unsigned char FACING[4] = {BLOCK_S, BLOCK_E, BLOCK_W, BLOCK_N};

int cellOf(int x, int y) { return y * BOARD_W + x; }

bool atEdge(int x, int y, int dir) {
  int nx = x + DIR_DX[dir], ny = y + DIR_DY[dir];
  return nx < 0 || nx >= BOARD_W || ny < 0 || ny >= BOARD_H;
}

unsigned char flagsAt(const CourseClass &course, int x, int y) { return TILE_FLAGS[course.map[cellOf(x, y)]]; }

void markDirty(PlayState &p, int x, int y) {
  p.dirty[cellOf(x, y)] = true;
  p.redraw = true;
}

// Every cell holding `from` gets `to`, and is redrawn.
void replaceAll(PlayState &p, CourseClass &course, unsigned char from, unsigned char to) {
  for (int i = 0; i < BOARD_CELLS; i++) {
    if (course.map[i] == from) {
      course.map[i] = to;
      p.dirty[i] = true;
      p.redraw = true;
    }
  }
}

// A switch turns the pipes of its colour: the north-south code of each pair becomes
// west-east and the other way round. Pairs are (NS, NS + 1).
void turnPipes(PlayState &p, CourseClass &course, const unsigned char (&ns)[3]) {
  for (int i = 0; i < BOARD_CELLS; i++) {
    unsigned char c = course.map[i];
    if (!isPipe(c)) continue;
    for (unsigned char pipe : ns) {
      if (c == pipe || c == pipe + 1) {
        course.map[i] = c == pipe ? pipe + 1 : pipe;
        p.dirty[i] = true;
        p.redraw = true;
        break;
      }
    }
  }
}

const unsigned char RED_PIPES[3] = {TILE_PIPE_R_NS, TILE_PIPE_RG_NS, TILE_PIPE_RB_NS};
const unsigned char GREEN_PIPES[3] = {TILE_PIPE_G_NS, TILE_PIPE_RG_NS, TILE_PIPE_GB_NS};
const unsigned char BLUE_PIPES[3] = {TILE_PIPE_B_NS, TILE_PIPE_RB_NS, TILE_PIPE_GB_NS};

// The effects of reaching the hero's cell; returns PASS_KEYS and PASS_FINISHED bits.
int arrive(PlayState &p, CourseClass &course) {
  int result = 0;
  int c = cellOf(p.heroX, p.heroY);
  if (course.map[c] == TILE_KEY) {
    p.keysTaken++;
    course.map[c] = TILE_EMPTY;
    markDirty(p, p.heroX, p.heroY);
    result |= PASS_KEYS;
  }
  if (p.keysTaken == course.keys) {
    p.keysTaken++;  // the gates open once per attempt
    replaceAll(p, course, TILE_GATE_CLOSED, TILE_GATE_OPEN);
  }
  switch (course.map[c]) {
    case TILE_SWITCH_RED: turnPipes(p, course, RED_PIPES); break;
    case TILE_SWITCH_GREEN: turnPipes(p, course, GREEN_PIPES); break;
    case TILE_SWITCH_BLUE: turnPipes(p, course, BLUE_PIPES); break;
  }
  if (p.nextCode == TILE_GATE_OPEN) result |= PASS_FINISHED;
  return result;
}

// One slide step of 2 pixels; returns PASS_MOVES when the slide came to rest.
int slideStep(PlayState &p, const CourseClass &course) {
  int d = p.heroDir;
  p.step += 2;
  markDirty(p, p.heroX, p.heroY);
  markDirty(p, p.heroX + DIR_DX[d], p.heroY + DIR_DY[d]);
  int result = 0;
  if (p.step >= CELL_SIZE) {
    p.step = 0;
    p.arrived = true;
    p.heroX += DIR_DX[d];
    p.heroY += DIR_DY[d];
    // Edge first, then the new cell's own side, and only then the cell beyond.
    bool stop = atEdge(p.heroX, p.heroY, d) || (flagsAt(course, p.heroX, p.heroY) & SIDE[d]);
    if (!stop) {
      int nx = p.heroX + DIR_DX[d], ny = p.heroY + DIR_DY[d];
      p.nextCode = course.map[cellOf(nx, ny)];
      stop = (TILE_FLAGS[p.nextCode] & FACING[d]) != 0;
    }
    if (stop) {
      p.moving = false;
      p.moves++;
      result = PASS_MOVES;
    }
  }
  return result;
}

// The first held direction key while idle; returns PASS_FINISHED for a press toward
// an adjacent open gate.
int directionKey(PlayState &p, const CourseClass &course, int d) {
  p.clockRunning = true;
  if (p.heroDir != d) {
    p.heroDir = d;
    markDirty(p, p.heroX, p.heroY);
  }
  if (atEdge(p.heroX, p.heroY, d) || (flagsAt(course, p.heroX, p.heroY) & SIDE[d])) return 0;
  p.nextCode = course.map[cellOf(p.heroX + DIR_DX[d], p.heroY + DIR_DY[d])];
  if (p.nextCode == TILE_GATE_OPEN) return PASS_FINISHED;
  if (!(TILE_FLAGS[p.nextCode] & FACING[d])) p.moving = true;
  return 0;
}

}  // namespace

void resetPlay(PlayState &p, const CourseClass &course) {
  p.heroX = course.startX;
  p.heroY = course.startY;
  p.heroDir = course.startDir;
  p.moving = false;
  p.step = 0;
  p.arrived = true;
  p.nextCode = 0;
  p.moves = 0;
  p.keysTaken = 0;
  memset(p.dirty, 0, sizeof p.dirty);
  p.redraw = false;
  p.clockRunning = false;
  p.lastTick = 0;
  p.levelTicks = 0;
  p.levelSeconds = 0;
}

// Whole seconds of a tick count at 18.2 ticks a second: ticks * 10 / 182, exact in
// integers where a division by 18.2 in floating point can land just below a whole number.
static long long secondsOf(long long ticks) { return ticks * 5 / 91; }

int spinBeatOf(long ticks) { return (int)(secondsOf(ticks) % 2); }

int clockAndSpin(PlayState &p, CourseClass &course, long now) {
  int result = 0;
  if (!p.clockRunning) {
    p.lastTick = now;
  } else {
    long elapsed = now - p.lastTick;
    if (elapsed < 0) elapsed += MIDNIGHT_CORRECTION;
    // In the one pass that crosses midnight the day can be a little longer than the
    // correction: count nothing rather than run backwards.
    if (elapsed < 0) elapsed = 0;
    p.levelTicks += (uint32_t)elapsed;
    p.lastTick = now;
    long long seconds = secondsOf(p.levelTicks);
    if (seconds > p.levelSeconds) {
      p.levelSeconds = (int32_t)seconds;
      result |= PASS_SECONDS;
    }
  }
  int beat = spinBeatOf(now);
  if (beat != p.spinBeat) {
    p.spinBeat = beat;
    for (int i = 0; i < BOARD_CELLS; i++) {
      if (isSpinpipe(course.map[i])) {
        course.map[i] = turnSpinpipe(course.map[i]);
        p.dirty[i] = true;
        p.redraw = true;
      }
    }
  }
  return result;
}

int moveAndArrive(PlayState &p, CourseClass &course, DirKeys keys) {
  int result = 0;
  if (p.moving) {
    result |= slideStep(p, course);
  } else {
    int d = keys.up ? DIR_NORTH : keys.left ? DIR_WEST : keys.right ? DIR_EAST : keys.down ? DIR_SOUTH : -1;
    if (d >= 0) result |= directionKey(p, course, d);
    if (result & PASS_FINISHED) return result;
  }
  if (p.arrived) {
    result |= arrive(p, course);
    p.arrived = false;
  }
  return result;
}

int playPass(PlayState &p, CourseClass &course, long now, DirKeys keys) {
  int result = clockAndSpin(p, course, now);
  return result | moveAndArrive(p, course, keys);
}

void resumeClock(PlayState &p, long now) { p.lastTick = now; }

// The first tick count whose whole seconds are more than those of `ticks`.
static long long nextSecondTick(long long ticks) { return ((secondsOf(ticks) + 1) * 91 + 4) / 5; }

long nextTickOfNote(const PlayState &p, long now) {
  long long next = nextSecondTick(now);
  if (p.clockRunning) {
    // The clock has counted up to its last reading; the next second is shown when it
    // has counted the ticks still missing.
    long long shown = p.lastTick + (nextSecondTick(p.levelTicks) - p.levelTicks);
    if (shown < next) next = shown;
  }
  return (long)(next > now ? next : now + 1);
}

bool heroIdle(const PlayState &p) { return !p.moving && !p.arrived; }

int heroPixelX(const PlayState &p) {
  int x = CELL_SIZE * p.heroX;
  if (p.heroDir == DIR_WEST) x -= p.step;
  if (p.heroDir == DIR_EAST) x += p.step;
  return x;
}

int heroPixelY(const PlayState &p) {
  int y = CELL_SIZE * p.heroY;
  if (p.heroDir == DIR_NORTH) y -= p.step;
  if (p.heroDir == DIR_SOUTH) y += p.step;
  return y;
}

unsigned char turnSpinpipe(unsigned char code) {
  return code == TILE_SPINPIPE_NS ? TILE_SPINPIPE_WE : TILE_SPINPIPE_NS;
}
