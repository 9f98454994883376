// The built-in course as the end-to-end tests play it in the real game: each move's
// direction key is held down until the hero rests where nothing can let him on. A
// hero stopped by a spinpipe that lies across his way (or inside one) goes on, with
// the key still held, as soon as it turns; so the moves no longer depend on the
// moment a key is pressed. This program turns each level's recorded solution into
// such moves, checks with the rules that they finish the level and end every move
// on the same cell whatever the spinpipes' beat and whatever pause comes before a
// move, and prints them:
//   LEVEL n
//   DIR x y      hold DIR (N W E S) until the hero rests on cell (x, y)
//   ...
//   FINISH DIR   hold DIR until the level ends (the hero faces the open gate)
// Exit status 1 when a level's moves depend on timing or do not finish.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "play/course.h"
#include "play/course_data.h"
#include "play/replay.h"
#include "play/rules.h"

namespace {

const char LETTER[4] = {'N', 'W', 'E', 'S'};
const long MAX_HOLD = 60 * 60;  // a minute of passes

struct Move {
  int dir, x, y;
  bool finish;
  bool operator==(const Move &o) const { return dir == o.dir && x == o.x && y == o.y && finish == o.finish; }
};

DirKeys held(int dir) { return {dir == DIR_NORTH, dir == DIR_WEST, dir == DIR_EAST, dir == DIR_SOUTH}; }

// Whether a spinpipe could let a hero at rest on (x, y) go on toward `dir`.
bool spinpipeMayOpen(const CourseClass &c, int x, int y, int dir) {
  if (isSpinpipe(c.map[y * BOARD_W + x])) return true;
  int nx = x + DIR_DX[dir], ny = y + DIR_DY[dir];
  if (nx < 0 || nx >= BOARD_W || ny < 0 || ny >= BOARD_H) return false;
  return isSpinpipe(c.map[ny * BOARD_W + nx]);
}

// Plays the directions of `solution` with held keys, starting `offset` passes into
// the beat and pausing a random number of passes before each move. Returns the
// moves that moved the hero; `finished` tells whether the level ended.
std::vector<Move> play(int level, long offset, std::mt19937 *gaps, bool &finished) {
  CourseClass course;
  settleMap(COURSE_MAPS[level], course);
  PlayState p;
  resetPlay(p, course);
  long pass = offset;
  p.spinBeat = spinBeatOf(tickOfPass(pass));
  const DirKeys none = {false, false, false, false};
  finished = false;
  for (long n = 0; !heroIdle(p) && n < MAX_HOLD; n++)
    if (playPass(p, course, tickOfPass(pass++), none) & PASS_FINISHED) finished = true;

  std::vector<Move> moves;
  const char *s = COURSE_SOLUTIONS[level];
  for (; *s && !finished; s++) {
    int dir = -1;
    for (int d = 0; d < 4; d++)
      if (*s == LETTER[d] && (s[1] == ' ' || s[1] == '\0') && (s == COURSE_SOLUTIONS[level] || s[-1] == ' ')) dir = d;
    if (dir < 0) continue;
    if (gaps) {
      long wait = (*gaps)() % 90;
      for (long n = 0; n < wait && !finished; n++)
        if (playPass(p, course, tickOfPass(pass++), none) & PASS_FINISHED) finished = true;
    }
    int fromX = p.heroX, fromY = p.heroY;
    for (long n = 0; n < MAX_HOLD && !finished; n++) {
      if (playPass(p, course, tickOfPass(pass++), held(dir)) & PASS_FINISHED) finished = true;
      if (heroIdle(p) && p.heroDir == dir && !spinpipeMayOpen(course, p.heroX, p.heroY, dir)) break;
    }
    if (finished) {
      moves.push_back({dir, p.heroX, p.heroY, true});
    } else if (p.heroX != fromX || p.heroY != fromY) {
      moves.push_back({dir, p.heroX, p.heroY, false});
    }
  }
  return moves;
}

}  // namespace

int main() {
  int status = 0;
  std::mt19937 random(2026);
  for (int level = 0; level < NUM_LEVELS; level++) {
    bool finished;
    std::vector<Move> plan = play(level, 0, nullptr, finished);
    bool steady = finished;
    for (long trial = 0; trial < 300 && steady; trial++) {
      bool f;
      std::vector<Move> other = play(level, trial % 120, &random, f);
      steady = f && other == plan;
    }
    if (!steady) {
      fprintf(stderr, "level %d: the held-key moves %s\n", level + 1,
              finished ? "depend on timing" : "do not finish the level");
      status = 1;
    }
    printf("LEVEL %d\n", level + 1);
    for (const Move &m : plan) {
      if (m.finish) {
        printf("FINISH %c\n", LETTER[m.dir]);
      } else {
        printf("%c %d %d\n", LETTER[m.dir], m.x, m.y);
      }
    }
  }
  return status;
}
