#include "play/rules/recording.h"

#include <cstring>

namespace {
const char DIR_LETTER[4] = {'N', 'W', 'E', 'S'};

// Close to midnight the clock's correction of a wrapped difference can lose ticks
// that a pass left out would not lose in the same way: there every new reading is
// written.
const long MIDNIGHT_MARGIN = 400;

int firstDir(DirKeys k) {
  return k.up ? DIR_NORTH : k.left ? DIR_WEST : k.right ? DIR_EAST : k.down ? DIR_SOUTH : -1;
}

}  // namespace

bool hasSpinpipes(const CourseClass &course) {
  for (unsigned char code : course.map)
    if (isSpinpipe(code)) return true;
  return false;
}

// What the rest of play depends on; the drawing's flags, and the clock's ticks
// between two written readings, may differ, and so may the beat where no spinpipe
// turns on it.
bool samePlay(const PlayState &a, const CourseClass &ca, const PlayState &b, const CourseClass &cb) {
  return a.heroX == b.heroX && a.heroY == b.heroY && a.heroDir == b.heroDir && a.moving == b.moving &&
         a.step == b.step && a.arrived == b.arrived && a.nextCode == b.nextCode && a.moves == b.moves &&
         a.keysTaken == b.keysTaken && (a.spinBeat == b.spinBeat || !hasSpinpipes(ca)) &&
         a.clockRunning == b.clockRunning && a.levelSeconds == b.levelSeconds &&
         memcmp(ca.map, cb.map, sizeof ca.map) == 0;
}

namespace {

void write(Recording &r, const std::string &token) {
  if (!r.tokens.empty()) r.tokens += ' ';
  r.tokens += token;
}

void flush(Recording &r) {
  long waits = r.waitPasses;
  if (r.keyDir >= 0) {
    std::string key(1, DIR_LETTER[r.keyDir]);
    if (r.keyPasses == 1 && r.idleAfter >= 0) {
      write(r, key);
      waits -= r.idleAfter;
    } else {
      write(r, key + std::to_string(r.keyPasses));
    }
  }
  if (waits > 0) write(r, "w" + std::to_string(waits));
  r.keyDir = -1;
  r.keyPasses = r.waitPasses = 0;
  r.idleAfter = -1;
}
}  // namespace

void startRecording(Recording &r, const CourseClass &level, long setUpReading) {
  r = Recording();
  r.exact = true;
  r.course = level;
  resetPlay(r.play, r.course);
  r.play.spinBeat = spinBeatOf(setUpReading);
  r.stated = setUpReading;
  write(r, "@" + std::to_string(setUpReading));
}

void recordPass(Recording &r, const PassInput &in, const PlayState &after, const CourseClass &board) {
  int dir = r.play.moving ? -1 : firstDir(in.keys);
  DirKeys keys = dir >= 0 ? dirKeysOf(dir) : NO_KEYS;

  // A key that starts the clock, and a pause, count from this very reading.
  bool state = in.reading != r.stated &&
               ((dir >= 0 && !r.play.clockRunning) || in.resumeAt >= 0 || in.reading < r.stated ||
                in.reading >= TICKS_IN_A_DAY - MIDNIGHT_MARGIN);
  if (!state && in.resumeAt < 0) {
    // Would the pass come out the same at the reading already written?
    PlayState trial = r.play;
    CourseClass trialCourse = r.course;
    replayPass(trial, trialCourse, {r.stated, keys, -1});
    if (!samePlay(trial, trialCourse, after, board)) {
      state = in.reading != r.stated;
    } else if (dir < 0 && heroIdle(r.play) && samePlay(trial, trialCourse, r.play, r.course)) {
      // The pass changes nothing in the replay; it is left out.
      return;
    }
  }
  if (state || in.resumeAt >= 0) flush(r);
  if (state) {
    write(r, in.reading > r.stated ? "t" + std::to_string(in.reading - r.stated) : "@" + std::to_string(in.reading));
    r.stated = in.reading;
  }
  if (in.resumeAt >= 0) {
    write(r, "p" + std::to_string(in.resumeAt));
  }

  if (dir >= 0) {
    if (r.keyDir != dir || r.waitPasses > 0) flush(r);
    r.keyDir = dir;
    r.keyPasses++;
  } else {
    r.waitPasses++;
  }
  replayPass(r.play, r.course, {r.stated, keys, in.resumeAt});
  if (in.resumeAt >= 0) r.stated = in.resumeAt;
  if (r.keyPasses == 1 && r.idleAfter < 0 && heroIdle(r.play)) r.idleAfter = r.waitPasses;

  bool same = samePlay(r.play, r.course, after, board);
  // Where a reading is written the clock has counted the same ticks as the real one.
  if (state && r.play.levelTicks != after.levelTicks) same = false;
  if (!same) r.exact = false;
}

const std::string &recordedTokens(Recording &r) {
  flush(r);
  return r.tokens;
}
