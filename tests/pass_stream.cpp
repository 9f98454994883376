/*
 * Draws clock steps, pauses and keys from the caller's generator; `ticks` itself never wraps at
 * midnight, only the readings taken from it do.
 */
#include "pass_stream.h"

#include "platform/rules/ticks.h"

long startStream(PassStream &s, PlayState &p) {
  s.ticks = s.random() % TICKS_IN_A_DAY + (s.random() % 1000) / 1000.0;
  long setUp = (long)s.ticks % TICKS_IN_A_DAY;
  p.spinBeat = spinBeatOf(setUp);
  return setUp;
}

long startRecordedStream(PassStream &s, PlayState &p, CourseClass &course, Recording &rec) {
  resetPlay(p, course);
  long setUp = startStream(s, p);
  startRecording(rec, course, setUp);
  return setUp;
}

PassInput streamPass(PassStream &s, PlayState &p, CourseClass &course) {
  int step = s.random() % 10;
  // A creep of 0.3 from 10.8 gives 11.1, so the reading moves from 10 to 11.
  s.ticks += step < 5 ? 0.3 : step < 8 ? 0 : step < 9 ? 1.3 : s.random() % 40;
  PassInput in = {(long)s.ticks % TICKS_IN_A_DAY, NO_KEYS, -1};
  clockAndSpin(p, course, in.reading);
  if (s.random() % 300 == 0) {
    s.ticks += s.random() % 500;
    in.resumeAt = (long)s.ticks % TICKS_IN_A_DAY;
    resumeClock(p, in.resumeAt);
  }
  // Draws -1 to 3, where -1 lets go of the key until a later draw.
  if (s.random() % 20 == 0) s.held = (int)(s.random() % 5) - 1;
  if (s.held >= 0) in.keys = dirKeysOf(s.held);
  if (s.random() % 7 == 0) in.keys.up = true;
  return in;
}
