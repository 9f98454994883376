// Streams of passes as no player makes them but the play loop may take them: readings
// that stand, creep or leap, pauses of any length (also one whose next pass comes at the
// very reading it resumed from, in another spinpipe beat), keys that come and go and
// several held at once. The recording's tests and the rests' tests play them.
#pragma once
#include <random>

#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

struct PassStream {
  std::mt19937 &random;
  double ticks = 0;  // the clock: ticks since midnight, with their fraction
  int held = -1;     // the direction key held on, -1 none
};

// Starts the stream at a random moment of the day, for a level whose play state was just
// reset: sets the spinpipes' beat and returns the reading the level was set up at.
long startStream(PassStream &s, PlayState &p);

// A try played from a stream and recorded: the play state reset for `course`, the
// stream started and the recording started at the reading the level was set up at,
// which it returns.
long startRecordedStream(PassStream &s, PlayState &p, CourseClass &course, Recording &rec);

// The inputs of the next pass, with the start of the pass played on `p` and `course`:
// the clock and the spinpipes, and the pause where there is one. The caller plays the
// keys (moveAndArrive with in.keys).
PassInput streamPass(PassStream &s, PlayState &p, CourseClass &course);
