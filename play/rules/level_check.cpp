#include "play/rules/level_check.h"

namespace {
const char NO_WAY[] = "No way to finish from here";

void decide(LevelCheck &check, int verdict, const std::string &answer) {
  check.verdict = verdict;
  check.answer = answer;
}

bool hasGate(const CourseClass &level) {
  for (unsigned char code : level.map)
    if (code == TILE_GATE_CLOSED || code == TILE_GATE_OPEN) return true;
  return false;
}

// The plainest reason the search found: a key no way leads to comes before keys that
// cannot all be had in one go, and those before gates out of reach.
std::string whyNot(const SolveResult &result) {
  if (result.keysNeverTaken > 0) return "a key that cannot be reached";
  if (!result.gatesOpened) return "the keys cannot all be taken";
  return "no way to any gate";
}

// Sets `check` up to start at `nowNs`; false when the answer is plain at once.
bool setUp(LevelCheck &check, const CourseClass &level, bool fromPosition, long long nowNs) {
  check.startNs = nowNs;
  check.verdict = CHECK_WORKING;
  check.moves = 0;
  check.states = 0;
  check.workedNs = 0;
  check.answer.clear();
  check.fromPosition = fromPosition;
  if (hasGate(level)) return true;
  decide(check, CHECK_UNFINISHABLE, fromPosition ? NO_WAY : "Cannot be finished: no gate on the board");
  return false;
}
}  // namespace

void startCheck(LevelCheck &check, const CourseClass &level, long long nowNs) {
  if (setUp(check, level, false, nowNs)) startSolve(check.job, level, SOLVE_DEFAULT_MAX_STATES);
}

void startCheckFrom(LevelCheck &check, const Position &at, long long nowNs) {
  if (setUp(check, at.level, true, nowNs)) startSolveFrom(check.job, at, SOLVE_DEFAULT_MAX_STATES);
}

int checkSlice(LevelCheck &check, long long nowNs) {
  if (check.verdict != CHECK_WORKING) return check.verdict;
  if (nowNs - check.startNs >= CHECK_TIME_LIMIT_NS) {
    decide(check, CHECK_UNDECIDED, "Not decided in time");
    return check.verdict;
  }
  int status = continueSolve(check.job, CHECK_SLICE_WORK);
  const SolveResult &result = check.job.result;
  check.states = result.states;
  switch (status) {
    case SOLVE_WORKING: break;
    case SOLVE_SOLVED:
      check.moves = result.moves;
      decide(check, CHECK_FINISHABLE,
             (check.fromPosition ? "Moves left: " : "Fewest moves: ") + std::to_string(result.moves));
      break;
    case SOLVE_NO_SOLUTION:
      decide(check, CHECK_UNFINISHABLE, check.fromPosition ? NO_WAY : "Cannot be finished: " + whyNot(result));
      break;
    default: decide(check, CHECK_UNDECIDED, "Not decided in time"); break;  // the bound on places
  }
  return check.verdict;
}
