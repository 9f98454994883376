#include "play/replay.h"

#include <cstdlib>

namespace {
// More passes than any slide can take; a replay that waits longer has gone wrong.
const long MAX_PASSES_UNTIL_IDLE = 100000;

// Direction of a token letter, -1 when it is none.
int directionOf(const std::string &token) {
  if (token.size() != 1) return -1;
  switch (token[0]) {
    case 'N': return DIR_NORTH;
    case 'W': return DIR_WEST;
    case 'E': return DIR_EAST;
    case 'S': return DIR_SOUTH;
  }
  return -1;
}

// The K of a token wK, -1 when the token is not one.
long waitOf(const std::string &token) {
  if (token.size() < 2 || token[0] != 'w' || token.size() > 9) return -1;
  for (size_t i = 1; i < token.size(); i++)
    if (token[i] < '0' || token[i] > '9') return -1;
  return atol(token.c_str() + 1);
}
}  // namespace

long tickOfPass(long pass) {
  // TICKS_PER_SECOND is 1193180 / 65536; the integer form keeps every reading exact.
  return (long)((long long)pass * 1193180 / (65536LL * PASSES_PER_SECOND));
}

int replaySolution(const CourseClass &level, const char *solution, ReplayResult &result) {
  result = ReplayResult{false, 0, 0, 0, ""};
  CourseClass course = level;  // shares the title pointer, frees nothing
  PlayState p;
  resetPlay(p, course);
  p.spinBeat = spinBeatOf(tickOfPass(0));
  long pass = 0;
  int outcome = 0;

  auto runUntilIdle = [&]() {
    for (long n = 0; !heroIdle(p) && n < MAX_PASSES_UNTIL_IDLE; n++) {
      if (playPass(p, course, tickOfPass(pass++), NO_KEYS) & PASS_FINISHED) return true;
    }
    return false;
  };

  bool finished = runUntilIdle();
  const char *at = solution;
  while (*at) {
    while (*at == ' ' || *at == '\t' || *at == '\n') at++;
    if (!*at) break;
    const char *end = at;
    while (*end && *end != ' ' && *end != '\t' && *end != '\n') end++;
    std::string token(at, end - at);
    at = end;
    if (finished) {
      result.tokensLeft++;
      continue;
    }
    int dir = directionOf(token);
    long wait = waitOf(token);
    if (dir < 0 && wait < 0) {
      result.badToken = token;
      outcome = -1;
      break;
    }
    if (dir >= 0) {
      finished = (playPass(p, course, tickOfPass(pass++), dirKeysOf(dir)) & PASS_FINISHED) || runUntilIdle();
    } else {
      for (long n = 0; n < wait && !finished; n++)
        finished = playPass(p, course, tickOfPass(pass++), NO_KEYS) & PASS_FINISHED;
    }
  }
  result.finished = finished;
  result.moves = p.moves;
  result.passes = pass;
  if (outcome < 0) return -1;
  return finished ? 1 : 0;
}
