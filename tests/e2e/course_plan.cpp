// The built-in course as the end-to-end tests play it in the real game, where a key
// cannot be pressed at a chosen pass. A move that meets a spinpipe holds its
// direction key down until the hero rests where nothing can let him on: stopped by a
// spinpipe that lies across his way (or inside one), he goes on, with the key still
// held, as soon as it turns, so the move no longer depends on the moment the key went
// down. Every other move is a short tap, since a key still held after a stop would
// start a new slide where a switch has just opened the way. This program turns each
// level's recorded solution into such moves, checks with the rules that they finish
// the level and end every move on the same cell whatever the spinpipes' beat, the
// pause before a move, the length of a tap and how late a held key goes up, and
// prints them:
//   LEVEL n
//   HOLD DIR x y   hold DIR (N W E S) until the hero rests on cell (x, y)
//   TAP DIR x y    tap DIR; the hero comes to rest on cell (x, y)
//   ...
//   FINISH DIR     hold DIR until the level ends (the hero faces the open gate)
// Exit status 1 when a level's moves depend on timing or do not finish.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "play/rules/course.h"
#include "play/rules/course_data.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {

const char LETTER[4] = {'N', 'W', 'E', 'S'};
const long MAX_HOLD = 60 * 60;  // a minute of passes

struct Move {
  int dir, x, y;
  bool hold, finish;
  bool operator==(const Move &o) const {
    return dir == o.dir && x == o.x && y == o.y && hold == o.hold && finish == o.finish;
  }
};

bool isSpinCell(const CourseClass &c, int x, int y) {
  return x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H && isSpinpipe(c.map[y * BOARD_W + x]);
}

// Whether a spinpipe could let a hero at rest on (x, y) go on toward `dir`.
bool spinpipeMayOpen(const CourseClass &c, int x, int y, int dir) {
  return isSpinCell(c, x, y) || isSpinCell(c, x + DIR_DX[dir], y + DIR_DY[dir]);
}

// How the real game's keys may fall: the pause before a move, the passes a tap lasts,
// and the passes a held key stays down after the hero has come to rest.
struct Timing {
  std::mt19937 *random = nullptr;
  long gap() { return random ? (*random)() % 90 : 0; }
  long tap() { return random ? 1 + (*random)() % 6 : 1; }
  long lateRelease() { return random ? (*random)() % 40 : 0; }
};

struct Run {
  CourseClass course;
  PlayState p;
  long pass;
  bool finished = false;

  void step(DirKeys keys) {
    if (playPass(p, course, tickOfPass(pass++), keys) & PASS_FINISHED) finished = true;
  }
  void idleFor(long passes) {
    for (long n = 0; n < passes && !finished; n++) step(NO_KEYS);
  }
  void untilIdle() {
    for (long n = 0; n < MAX_HOLD && !finished && !heroIdle(p); n++) step(NO_KEYS);
  }
  // Holds `dir` until the hero rests with no spinpipe to let him on, and a little
  // longer; true when he met a spinpipe on the way.
  bool hold(int dir, long late) {
    bool metSpinpipe = false;
    long n = 0;
    for (; n < MAX_HOLD && !finished; n++) {
      step(dirKeysOf(dir));
      metSpinpipe = metSpinpipe || spinpipeMayOpen(course, p.heroX, p.heroY, dir);
      if (heroIdle(p) && p.heroDir == dir && !spinpipeMayOpen(course, p.heroX, p.heroY, dir)) break;
    }
    for (long k = 0; k < late && !finished; k++) step(dirKeysOf(dir));
    return metSpinpipe;
  }
  void tap(int dir, long length) {
    for (long k = 0; k < length && !finished; k++) step(dirKeysOf(dir));
    untilIdle();
  }
};

// Plays level `level` starting `offset` passes into the beat. Without a plan, each
// direction of the recorded solution is held and the moves found are returned; with
// one, its moves are played with `timing`, and the moves as they came out are returned.
std::vector<Move> play(int level, long offset, const std::vector<Move> *plan, Timing timing, bool &finished) {
  Run r;
  settleMap(COURSE_MAPS[level], r.course);
  resetPlay(r.p, r.course);
  r.pass = offset;
  r.p.spinBeat = spinBeatOf(tickOfPass(r.pass));
  r.untilIdle();

  std::vector<int> dirs;
  if (plan) {
    for (const Move &m : *plan) dirs.push_back(m.dir);
  } else {
    const char *s = COURSE_SOLUTIONS[level];
    for (const char *c = s; *c; c++)
      for (int d = 0; d < 4; d++)
        if (*c == LETTER[d] && (c[1] == ' ' || c[1] == '\0') && (c == s || c[-1] == ' ')) dirs.push_back(d);
  }
  std::vector<Move> moves;
  for (size_t i = 0; i < dirs.size() && !r.finished; i++) {
    int dir = dirs[i];
    r.idleFor(timing.gap());
    int fromX = r.p.heroX, fromY = r.p.heroY;
    bool hold;
    if (!plan) {
      hold = r.hold(dir, 0);
    } else if ((*plan)[i].hold || (*plan)[i].finish) {
      hold = (*plan)[i].hold;
      r.hold(dir, (*plan)[i].finish ? 0 : timing.lateRelease());
    } else {
      hold = false;
      r.tap(dir, timing.tap());
    }
    if (r.finished) {
      moves.push_back({dir, r.p.heroX, r.p.heroY, hold, true});
    } else if (r.p.heroX != fromX || r.p.heroY != fromY) {
      moves.push_back({dir, r.p.heroX, r.p.heroY, hold, false});
    }
  }
  finished = r.finished;
  return moves;
}

}  // namespace

int main() {
  int status = 0;
  std::mt19937 random(2026);
  for (int level = 0; level < NUM_LEVELS; level++) {
    bool finished;
    std::vector<Move> plan = play(level, 0, nullptr, Timing(), finished);
    for (Move &m : plan) m.hold = m.hold && !m.finish;
    bool steady = finished;
    for (long trial = 0; trial < 300 && steady; trial++) {
      bool f;
      Timing timing;
      timing.random = &random;
      std::vector<Move> other = play(level, trial % 120, &plan, timing, f);
      steady = f && other == plan;
    }
    if (!steady) {
      fprintf(stderr, "level %d: the moves %s\n", level + 1, finished ? "depend on timing" : "do not finish the level");
      status = 1;
    }
    printf("LEVEL %d\n", level + 1);
    for (const Move &m : plan) {
      if (m.finish) {
        printf("FINISH %c\n", LETTER[m.dir]);
      } else {
        printf("%s %c %d %d\n", m.hold ? "HOLD" : "TAP", LETTER[m.dir], m.x, m.y);
      }
    }
  }
  return status;
}
