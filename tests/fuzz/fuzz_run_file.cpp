// The run file reader on any text: a text is a whole run or is refused with one line
// saying why; a run read writes back as a text that reads as the same run; and its
// tokens, replayed on the built-in levels, hand out passes until they end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "play/rules/replay.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"

#define CHECK(condition) \
  if (!(condition)) abort()

namespace {
// The harness replays the first passes of each level only: a real run's thousands
// would only slow the search down.
const long PASSES = 600;

bool sameRun(const RunFile &a, const RunFile &b) {
  if (a.course != b.course || a.player != b.player || a.total != b.total || a.levels.size() != b.levels.size())
    return false;
  for (size_t i = 0; i < a.levels.size(); i++) {
    const LevelRun &x = a.levels[i], &y = b.levels[i];
    if (x.builtIn != y.builtIn || x.file != y.file || x.hash != y.hash || x.moves != y.moves ||
        x.seconds != y.seconds)
      return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text((const char *)data, size);
  RunFile run;
  std::string error;
  if (!runFromText(text, run, error)) {
    CHECK(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  CHECK(!run.levels.empty());
  RunFile again;
  CHECK(runFromText(runFileText(run), again, error));
  CHECK(sameRun(run, again));

  for (const LevelRun &level : run.levels) {
    std::string bad;
    CHECK(tokensUnderstood(level.tokens.c_str(), bad));
    if (level.builtIn < 0) continue;
    CourseClass course;
    CHECK(levelOfRun(level, "", course, error));
    CourseClass board = course;
    PlayState p;
    resetPlay(p, board);
    ReplayCursor c;
    startReplay(c, level.tokens.c_str(), p);
    PassInput in;
    int got = 0;
    for (long n = 0; n < PASSES && (got = nextPass(c, p, in)) == 1; n++) {
      CHECK(in.reading >= 0 && in.reading < TICKS_IN_A_DAY);
      CHECK(in.resumeAt >= -1 && in.resumeAt < TICKS_IN_A_DAY);
      if (replayPass(p, board, in) & PASS_FINISHED) break;
      CHECK(p.heroX < BOARD_W && p.heroY < BOARD_H);
    }
    CHECK(got != -1);  // the reader let no token through that the replay refuses
    releaseTitle(course);
  }
  return 0;
}
