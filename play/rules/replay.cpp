#include "play/rules/replay.h"

#include <cstring>

namespace {
// More passes than any slide can take; a replay that waits longer has gone wrong.
const long MAX_PASSES_UNTIL_IDLE = 100000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Direction of a token's first letter, -1 when it is none.
int directionOf(char letter) {
  switch (letter) {
    case 'N': return DIR_NORTH;
    case 'W': return DIR_WEST;
    case 'E': return DIR_EAST;
    case 'S': return DIR_SOUTH;
  }
  return -1;
}

// The number after a token's letter: 1 to 8 digits. -1 when it is not one.
long numberOf(const std::string &token) {
  if (token.size() < 2 || token.size() > 9) return -1;
  long n = 0;
  for (size_t i = 1; i < token.size(); i++) {
    if (token[i] < '0' || token[i] > '9') return -1;
    n = n * 10 + (token[i] - '0');
  }
  return n;
}

// A tick reading as the clock gives it: 0 to the last tick of the day.
long readingOf(const std::string &token) {
  long n = numberOf(token);
  return n < TICKS_IN_A_DAY ? n : -1;
}

enum TokenKind { TOKEN_BAD, TOKEN_MOVE, TOKEN_HOLD, TOKEN_WAIT, TOKEN_READING, TOKEN_TICKS, TOKEN_PAUSE };

TokenKind kindOf(const std::string &token) {
  if (directionOf(token[0]) >= 0) return token.size() == 1 ? TOKEN_MOVE : numberOf(token) >= 0 ? TOKEN_HOLD : TOKEN_BAD;
  switch (token[0]) {
    case 'w': return numberOf(token) >= 0 ? TOKEN_WAIT : TOKEN_BAD;
    case 't': return numberOf(token) >= 0 ? TOKEN_TICKS : TOKEN_BAD;
    case '@': return readingOf(token) >= 0 ? TOKEN_READING : TOKEN_BAD;
    case 'p': return readingOf(token) >= 0 ? TOKEN_PAUSE : TOKEN_BAD;
  }
  return TOKEN_BAD;
}

// Takes the next token off `at`; empty at the end.
std::string takeToken(const char *&at) {
  while (isBlank(*at)) at++;
  const char *end = at;
  while (*end && !isBlank(*end)) end++;
  std::string token(at, end - at);
  at = end;
  return token;
}

// The reading the next pass would take where the clock is paced.
long pacedReading(const ReplayCursor &c) { return tickOfPass(c.pass); }

void handOut(ReplayCursor &c, PassInput &in, DirKeys keys) {
  c.readingGiven = !c.stated || c.statedFor == c.pass;
  in.reading = c.stated ? c.reading : pacedReading(c);
  in.keys = keys;
  in.resumeAt = c.resumeAt;
  if (c.resumeAt >= 0) {
    c.stated = true;
    c.reading = c.resumeAt;
    c.resumeAt = -1;
  }
  c.pass++;
}
}  // namespace

long tickOfPass(long pass) {
  // TICKS_PER_SECOND is 1193180 / 65536; the integer form keeps every reading exact.
  return (long)((long long)pass * 1193180 / (65536LL * PASSES_PER_SECOND));
}

void startReplay(ReplayCursor &c, const char *tokens, PlayState &p) {
  c = ReplayCursor();
  c.at = tokens;
  const char *after = tokens;
  std::string first = takeToken(after);
  long setUp = first[0] == '@' ? readingOf(first) : -1;
  if (setUp >= 0) {
    c.stated = true;
    c.reading = setUp;
    c.at = after;
  } else {
    c.untilIdle = true;
  }
  p.spinBeat = spinBeatOf(c.stated ? c.reading : tickOfPass(0));
}

int nextPass(ReplayCursor &c, const PlayState &p, PassInput &in) {
  for (;;) {
    if (c.holdLeft > 0) {
      c.holdLeft--;
      handOut(c, in, dirKeysOf(c.holdDir));
      return 1;
    }
    if (c.untilIdle) {
      if (!heroIdle(p) && c.idlePasses++ < MAX_PASSES_UNTIL_IDLE) {
        handOut(c, in, NO_KEYS);
        return 1;
      }
      c.untilIdle = false;
    }
    if (c.waitLeft > 0) {
      c.waitLeft--;
      handOut(c, in, NO_KEYS);
      return 1;
    }
    std::string token = takeToken(c.at);
    if (token.empty()) return 0;
    long n = numberOf(token);
    switch (kindOf(token)) {
      case TOKEN_MOVE:
        c.untilIdle = true;
        c.idlePasses = 0;
        handOut(c, in, dirKeysOf(directionOf(token[0])));
        return 1;
      case TOKEN_HOLD:
        c.holdDir = directionOf(token[0]);
        c.holdLeft = n;
        break;
      case TOKEN_WAIT: c.waitLeft = n; break;
      case TOKEN_READING:
        c.stated = true;
        c.reading = n;
        c.statedFor = c.pass;
        break;
      case TOKEN_TICKS: {
        long from = c.stated ? c.reading : pacedReading(c);
        c.stated = true;
        c.reading = (from + n) % TICKS_IN_A_DAY;
        c.statedFor = c.pass;
        break;
      }
      case TOKEN_PAUSE: c.resumeAt = n; break;
      default: c.badToken = token; return -1;
    }
  }
}

bool tokensUnderstood(const char *tokens, std::string &badToken) {
  for (std::string token; !(token = takeToken(tokens)).empty();) {
    if (kindOf(token) == TOKEN_BAD) {
      badToken = token;
      return false;
    }
  }
  return true;
}

int replayPass(PlayState &p, CourseClass &course, const PassInput &in) {
  int result = clockAndSpin(p, course, in.reading);
  if (in.resumeAt >= 0) resumeClock(p, in.resumeAt);
  return result | moveAndArrive(p, course, in.keys);
}

int replaySolution(const CourseClass &level, const char *solution, ReplayResult &result) {
  result = ReplayResult{false, 0, 0, 0, 0, ""};
  CourseClass course = level;  // shares the title pointer, frees nothing
  PlayState p;
  resetPlay(p, course);
  ReplayCursor c;
  startReplay(c, solution, p);
  PassInput in;
  int outcome = 0;
  bool finished = false;
  while (!finished && c.pass < REPLAY_MAX_PASSES && (outcome = nextPass(c, p, in)) == 1)
    finished = (replayPass(p, course, in) & PASS_FINISHED) != 0;
  if (finished) {
    // What is written after the finish is counted, not played.
    while (!takeToken(c.at).empty()) result.tokensLeft++;
    // The rest of a token that had more passes to hand out counts as nothing.
    outcome = 1;
  } else if (outcome == -1) {
    result.badToken = c.badToken;
  } else {
    outcome = 0;
  }
  result.finished = finished;
  result.moves = p.moves;
  result.seconds = p.levelSeconds;
  result.passes = c.pass;
  return outcome;
}
