#include "play/rules/position.h"

#include "play/rules/recording.h"
#include "play/rules/replay.h"

long readingAfter(const Position &at, long k) {
  if (at.pacedPass >= 0) return tickOfPass(at.pacedPass + k) % TICKS_IN_A_DAY;
  return (at.reading + tickOfPass(k)) % TICKS_IN_A_DAY;
}

Position positionInPlay(const CourseClass &board, const PlayState &play, long reading) {
  Position at;
  at.level = board;
  at.play = play;
  at.reading = reading % TICKS_IN_A_DAY;
  return at;
}

int positionAfter(const CourseClass &level, const char *tokens, Position &at, std::string &badToken) {
  at = Position();
  at.level = level;  // shares the title pointer, frees nothing
  PlayState &p = at.play;
  resetPlay(p, at.level);
  ReplayCursor c;
  startReplay(c, tokens, p);
  PassInput in;
  int outcome;
  bool ranOn = false;
  for (;;) {
    outcome = c.pass < REPLAY_MAX_PASSES ? nextPass(c, p, in) : 0;
    if (outcome == 0 && !heroIdle(p) && !ranOn) {
      // The tokens ended with the hero on his way: he slides on to his rest.
      ranOn = true;
      c.untilIdle = true;
      c.idlePasses = 0;
      continue;
    }
    if (outcome != 1) break;
    if (replayPass(p, at.level, in) & PASS_FINISHED) {
      at.finished = true;
      break;
    }
  }
  // Where the clock stands for the next pass; a pause due in it is not played.
  at.reading = c.stated ? c.reading : tickOfPass(c.pass);
  at.pacedPass = c.stated ? -1 : c.pass;
  if (outcome < 0) {
    badToken = c.badToken;
    return -1;
  }
  return at.finished || heroIdle(p) ? 1 : 0;
}

bool samePosition(const Position &a, const Position &b) {
  return a.finished == b.finished && samePlay(a.play, a.level, b.play, b.level);
}
