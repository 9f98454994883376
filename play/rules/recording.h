// Recording an attempt as it is played, in the tokens of play/replay.h, so that the
// tokens replay to the very same passes: the same moves on the same passes, the same
// spinpipe turns, the same moves and shown seconds at the end.
//
// The recording states the clock (@T, tK) only where the replay would otherwise come
// out differently: the key that starts the clock, a pause, a new spinpipe beat or a
// new shown second.
// Passes that change nothing (the hero idle, no key, the clock where it was) are left
// out. To know what would come out, the recorder plays every pass it writes on a
// replay of its own, and checks it against the real play after each pass.
#pragma once
#include <string>

#include "play/rules/course.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

struct Recording {
  std::string tokens;
  bool exact = false;       // every pass so far replays to the real play's state
  CourseClass course;       // the level as the replay has it (shares the title)
  PlayState play;           // the replay's play state
  long stated = 0;          // the reading the tokens state at this point
  // Passes not yet written: a key held on `keyPasses` passes, then `waitPasses`
  // passes with no key; `idleAfter` is the number of those waits after which a
  // single key pass had the hero idle again (-1: not yet), so that "E1 w14" is
  // written as the plain "E" that means the same.
  int keyDir = -1;
  long keyPasses = 0;
  long waitPasses = 0;
  long idleAfter = -1;
};

// Starts a recording of an attempt at `level` as loaded for it (the play state reset,
// nothing played yet); `setUpReading` is the tick reading whose beat the spinpipes
// start from (PlayState::spinBeat).
void startRecording(Recording &r, const CourseClass &level, long setUpReading);

// Records one pass of the real play loop: its inputs, and the play state and board
// after it. A pass that ended the attempt by a restart or a quit is not recorded.
void recordPass(Recording &r, const PassInput &in, const PlayState &after, const CourseClass &board);

// Whether the level holds a spinpipe.
bool hasSpinpipes(const CourseClass &course);

// Whether two play states, each with its board, are the same for the rest of play: the
// drawing's flags and the clock's ticks between two written readings may differ, and
// so may the beat where no spinpipe turns on it. A recording keeps its replay so.
bool samePlay(const PlayState &a, const CourseClass &ca, const PlayState &b, const CourseClass &cb);

// The tokens of the passes recorded so far.
const std::string &recordedTokens(Recording &r);
