#include "play/rules/run_check.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "editor/rules/level_file.h"
#include "platform/rules/file_read.h"
#include "platform/rules/ticks.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {
// The data file's name as the game and the launcher's player folder have it.
const char DATA_FILE[] = "brumo2.dat";

// A pass is PASS_TICKS / PASS_SCALE of a tick, as tickOfPass() counts.
const long long PASS_TICKS = 1193180;
const long long PASS_SCALE = 65536LL * PASSES_PER_SECOND;

// The readings of an attempt held against its passes.
struct ClockProof {
  long seen = 0;          // the last reading, the set-up's at first
  long long span = 0;     // ticks from the set-up on, pauses included
  // From the reading the level clock starts at:
  long long counted = 0;  // ticks the clock counted (across midnight, all the day's ticks)
  long drawn = 0;         // passes that waited for the beat meanwhile
  long pauses = 0;
  long long highest = 0;  // the highest mark of a reading
  int verdict = RUN_HOLDS;
};

// Ticks from the reading `from` on to the reading `to` (both of one day), round
// midnight when it is before.
long long ticksOn(long from, long to) { return to >= from ? to - from : to - from + TICKS_IN_A_DAY; }

void fail(ClockProof &proof, int verdict) {
  if (proof.verdict == RUN_HOLDS) proof.verdict = verdict;
}

// The readings go on to `reading`. Those of one attempt never span a day: a clock that
// looks so has gone back.
void readingsGoOn(ClockProof &proof, long reading) {
  if (proof.verdict != RUN_HOLDS) return;
  proof.span += ticksOn(proof.seen, reading);
  proof.seen = reading;
  if (proof.span >= TICKS_IN_A_DAY) fail(proof, RUN_CLOCK_GOES_BACK);
}

// The level clock starts: what it must count is counted from here on.
void clockStarts(ClockProof &proof) {
  proof.counted = 0;
  proof.drawn = 0;
  proof.pauses = 0;
  proof.highest = 0;
}

// A reading the run gives: from every earlier one the clock must have counted at
// least tickOfPass(drawn) - 1 - 2 pauses ticks, that is (counted + 2 pauses + 2) *
// PASS_SCALE > drawn * PASS_TICKS between the two. So each reading has a mark, and no
// mark may fall two ticks or more below one before it. (While the run holds, the ticks
// counted are less than a day's, and the marks far inside their range.)
void noteReading(ClockProof &proof) {
  if (proof.verdict != RUN_HOLDS) return;
  long long mark = (proof.counted + 2 * proof.pauses) * PASS_SCALE - proof.drawn * PASS_TICKS;
  if (mark <= proof.highest - 2 * PASS_SCALE) fail(proof, RUN_TIME_TOO_SHORT);
  proof.highest = std::max(proof.highest, mark);
}
}  // namespace

const char *runVerdictText(int verdict) {
  switch (verdict) {
    case RUN_HOLDS: return "holds";
    case RUN_DOES_NOT_FINISH: return "does not finish";
    case RUN_TIME_DIFFERS: return "time differs";
    case RUN_MOVES_DIFFER: return "moves differ";
    case RUN_LEVEL_CHANGED: return "level changed";
    case RUN_TITLE_DIFFERS: return "title differs";
    case RUN_TIME_TOO_SHORT: return "time too short";
    case RUN_CLOCK_GOES_BACK: return "clock goes back";
  }
  return "level cannot be read";
}

std::string coursesBesideDataFile(const std::string &folder) {
  std::string link = folder.empty() ? DATA_FILE : folder + "/" + DATA_FILE;
  char data[PATH_MAX];
  if (!realpath(link.c_str(), data)) return "";
  std::string courses = data;
  courses.resize(courses.rfind('/') + 1);
  courses += "courses";
  struct stat st;
  return stat(courses.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? courses : "";
}

bool levelOfRun(const LevelRun &run, const std::string &folder, CourseClass &level, std::string &error) {
  level.bestMoves = 0;
  if (run.builtIn >= 0) return loadCourseLevel(level, (short)run.builtIn) == 0;
  std::string path = folder.empty() ? run.file : folder + "/" + run.file;
  std::string bytes;
  PlainFileRead read = readPlainFile(path.c_str(), LEVEL_FILE_MAX_BYTES, bytes);
  std::string courses;
  if (read.status == PLAIN_FILE_MISSING && !(courses = coursesBesideDataFile(folder)).empty())
    read = readPlainFile((courses + "/" + run.file).c_str(), LEVEL_FILE_MAX_BYTES, bytes);
  if (read.status != PLAIN_FILE_READ) {
    error = run.file + " cannot be read: " + plainFileReason(read);
    return false;
  }
  if (levelFromBytes(level, (const unsigned char *)bytes.data(), bytes.size())) return true;
  error = run.file + " is not a level file";
  return false;
}

int checkLevelRun(const LevelRun &run, const CourseClass &level, long *ticks) {
  if (levelHash(level) != run.hash) return RUN_LEVEL_CHANGED;
  if (runLineOf(run.title) != runLineOf(level.title ? level.title : "")) return RUN_TITLE_DIFFERS;
  // The passes of replaySolution(), each split where play waits for the beat.
  CourseClass course = level;  // shares the title pointer, frees nothing
  PlayState p;
  resetPlay(p, course);
  ReplayCursor c;
  startReplay(c, run.tokens.c_str(), p);
  ClockProof proof;
  proof.seen = c.stated ? c.reading : tickOfPass(0);
  PassInput in;
  bool finished = false;
  while (!finished && c.pass < REPLAY_MAX_PASSES && nextPass(c, p, in) == 1) {
    bool counting = p.clockRunning;
    long last = p.lastTick;
    clockAndSpin(p, course, in.reading);
    readingsGoOn(proof, in.reading);
    if (counting) {
      proof.counted += ticksOn(last, in.reading);
      if (c.readingGiven) noteReading(proof);
    }
    // The pass that is paused waits before its pause, while the clock stands.
    bool drawn = counting && p.redraw && in.resumeAt < 0;
    p.redraw = false;
    if (in.resumeAt >= 0) resumeClock(p, in.resumeAt);
    finished = (moveAndArrive(p, course, in.keys) & PASS_FINISHED) != 0;
    if (finished && counting) {
      // The last pass may have come after the last reading written, as late as the
      // shown time allows: up to the last tick count the panel shows as those seconds
      // (ticks * 5 / 91), where the clock must have counted what every pass took.
      long long lastShown = ((long long)p.levelSeconds + 1) * 91 / 5;
      if (((long long)p.levelSeconds + 1) * 91 % 5 == 0) lastShown--;
      proof.counted += lastShown - p.levelTicks;
      noteReading(proof);
    }
    if (finished) break;
    if (drawn) proof.drawn++;
    if (in.resumeAt >= 0) {
      readingsGoOn(proof, in.resumeAt);
      if (counting) {
        proof.pauses++;
        noteReading(proof);
      }
    }
    if (!counting && p.clockRunning) clockStarts(proof);
  }
  if (!finished) return RUN_DOES_NOT_FINISH;
  if (p.moves != run.moves) return RUN_MOVES_DIFFER;
  if (p.levelSeconds != run.seconds) return RUN_TIME_DIFFERS;
  if (ticks) *ticks = (long)p.levelTicks;
  return proof.verdict;
}

RunCheck checkRun(const RunFile &run, const std::string &folder) {
  RunCheck check;
  int32_t total = 0;
  for (size_t i = 0; i < run.levels.size(); i++) {
    CourseClass level;
    if (!levelOfRun(run.levels[i], folder, level, check.detail)) {
      check.verdict = RUN_NO_LEVEL;
    } else {
      long ticks = 0;
      check.verdict = checkLevelRun(run.levels[i], level, &ticks);
      check.ticks.push_back(ticks);
    }
    releaseTitle(level);
    if (check.verdict != RUN_HOLDS) {
      check.level = (int)i;
      check.ticks.clear();
      return check;
    }
    total += run.levels[i].seconds;
  }
  if ((!run.course.empty() || run.total != 0) && total != run.total) {
    check.verdict = RUN_TIME_DIFFERS;
    check.ticks.clear();
  }
  return check;
}

long long runTicks(const RunFile &run, const std::string &folder) {
  RunCheck check = checkRun(run, folder);
  if (check.verdict != RUN_HOLDS) return -1;
  long long ticks = 0;
  for (long t : check.ticks) ticks += t;
  return ticks;
}
