// Playing a level from tokens: the course's recorded solutions, the solver's answers
// and the recordings of real play are all written this way. Tokens are separated by
// blanks or line breaks:
//   N W E S   hold that direction key for one pass, then no key until the hero is idle
//   wK        K passes with no key held
//   NK WK EK SK   K passes with that key held, and nothing after (a recording writes
//             E1 for a key taken on one pass while the hero is idle)
//   @T        the clock reads the tick count T (0 to 1573039) from the next pass on
//   tK        the clock reads K ticks more from the next pass on
//   pT        the next pass is paused after its clock and spinpipes, and the level
//             clock resumes from the reading T, which the passes then read
// Without a clock token the clock is paced: pass k reads tickOfPass(k), one pass every
// 1/60 s from reading 0, and before the first token the loop runs until the hero is
// idle, which takes the one pass that applies the start cell's arrival effects. Tokens
// that begin with @T state the clock instead: T is the reading at which the level was
// set up (the spinpipes' beat it starts with), no pass runs before the first token,
// and the clock moves only where a token says so.
#pragma once
#include <string>

#include "play/rules/course.h"
#include "play/rules/rules.h"

const int PASSES_PER_SECOND = 60;

// The tick reading of pass `pass`: the whole ticks that have gone by at pass / 60 s.
long tickOfPass(long pass);

// What one pass takes: its one tick reading, the direction keys held when it reads
// them, and where a pause in it resumes the clock (-1: no pause).
struct PassInput {
  long reading;
  DirKeys keys;
  long resumeAt;
};

// A token stream read pass by pass.
struct ReplayCursor {
  const char *at = "";     // the next token
  bool stated = false;     // the clock is stated by tokens; else paced
  long reading = 0;        // the stated reading
  long pass = 0;           // passes handed out
  long waitLeft = 0;       // passes left of a wK
  long holdLeft = 0;       // passes left of a key held (NK, or the one pass of N)
  int holdDir = 0;
  bool untilIdle = false;  // passes with no key until the hero is idle
  long idlePasses = 0;     // passes run so far waiting for the hero to be idle
  long resumeAt = -1;      // a pause due in the next pass
  long statedFor = -1;     // the pass whose reading the last @T or tK gives
  bool readingGiven = false;  // the pass handed out last reads a reading given for it (a
                              // clock token's, or the paced clock's), not one carried on
  std::string badToken;    // the token not understood, after nextPass() returned -1
};

// Starts reading `tokens` (which must outlive the cursor) for a level whose play state
// was just reset: sets the spinpipes' beat the level starts with.
void startReplay(ReplayCursor &c, const char *tokens, PlayState &p);

// The inputs of the next pass, given the play state so far. Returns 1 with `in` filled,
// 0 when the tokens are done, -1 for a token that is not understood (c.badToken).
int nextPass(ReplayCursor &c, const PlayState &p, PassInput &in);

// Whether every token of `tokens` is one of the above; the first that is not goes in
// `badToken`.
bool tokensUnderstood(const char *tokens, std::string &badToken);

// One pass of the rules with recorded inputs: the clock and the spinpipes, the pause
// when there is one, then the keys or a slide step. Returns the pass's PASS_* mask.
int replayPass(PlayState &p, CourseClass &course, const PassInput &in);

// A replay stops when a level has taken more passes than this: ten hours at 60 a
// second, more than any real attempt.
const long REPLAY_MAX_PASSES = 60L * 60 * 60 * 10;

struct ReplayResult {
  bool finished;
  int moves;        // moves counted when play stopped
  int32_t seconds;  // the level clock's shown seconds when play stopped
  long passes;      // passes run
  int tokensLeft;   // tokens after the one that finished the level
  std::string badToken;  // the first token not understood, when there is one
};

// Replays `solution` on a copy of `level`. Returns 1 when the level was finished, 0
// when the tokens ran out first (or after REPLAY_MAX_PASSES), -1 for a token that is
// not understood (result.badToken).
int replaySolution(const CourseClass &level, const char *solution, ReplayResult &result);
