#include "play/rules/hint_table.h"

#include <cstdlib>
#include <vector>

#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"

namespace {
const char DIR_LETTERS[] = "NWES";
// More passes than any slide takes; a move that has not come to rest by then never does.
const long MAX_MOVE_PASSES = 100000;

struct Move {
  int wait, dir;
};

std::vector<Move> movesOf(const std::string &solution) {
  std::vector<Move> moves;
  for (const std::string &move : solutionMoves(solution))
    moves.push_back({move[0] == 'w' ? atoi(move.c_str() + 1) : 0, (int)std::string(DIR_LETTERS).find(move.back())});
  return moves;
}

// Plays one move on from `at`: `wait` passes with no key, the key of `dir` for one pass,
// then no key until the hero is idle or the level finished (at.finished). The passes
// read the clock of `clock`, `k` counting them from there. False when the hero never
// came to rest.
bool playMove(Position &at, const Position &clock, long &k, int wait, int dir) {
  for (long n = 0; n < wait + MAX_MOVE_PASSES; n++) {
    DirKeys keys = n == wait ? dirKeysOf(dir) : NO_KEYS;
    int flags = playPass(at.play, at.level, readingAfter(clock, k++), keys);
    if (flags & PASS_FINISHED) {
      at.finished = true;
      return true;
    }
    if (n >= wait && heroIdle(at.play)) return true;
  }
  return false;
}

// Passes from the position to the sixth change of the spinpipes' beat: every moment of
// both courses of the pipes, as the solver tries them.
long waitWindow(const Position &at) {
  int beat = at.play.spinBeat, changes = 0;
  long k = 0;
  for (; changes < 6; k++) {
    int now = spinBeatOf(readingAfter(at, k));
    if (now != beat) changes++;
    beat = now;
  }
  return k;
}
}  // namespace

std::string restStateOf(const Position &at) {
  std::string state(reinterpret_cast<const char *>(at.level.map), BOARD_CELLS);
  if (at.play.spinBeat)
    for (char &code : state)
      if (isSpinpipe((unsigned char)code)) code = (char)turnSpinpipe((unsigned char)code);
  state += (char)at.play.heroX;
  state += (char)at.play.heroY;
  state += (char)(at.play.keysTaken & 0xff);
  state += (char)(at.play.keysTaken >> 8);
  return state;
}

void keepAnswer(HintTable &table, const Position &at, const SolveResult &result) {
  if (at.finished) return;
  if (result.status == SOLVE_NO_SOLUTION) {
    table.known[restStateOf(at)] = {-1, -1, ""};
    return;
  }
  if (result.status != SOLVE_SOLVED) return;
  Position here = at;
  long k = 0;
  for (const Move &move : movesOf(result.solution)) {
    Position next = here;
    if (!playMove(next, at, k, move.wait, move.dir)) return;
    int left = result.moves - (here.play.moves - at.play.moves);
    table.known[restStateOf(here)] = {left, move.dir, next.finished ? "" : restStateOf(next)};
    if (next.finished) return;
    here = next;
  }
}

bool answerFromTable(const HintTable &table, const Position &at, SolveResult &result) {
  if (at.finished) {
    result = SolveResult();
    result.status = SOLVE_SOLVED;
    return true;
  }
  auto found = table.known.find(restStateOf(at));
  if (found == table.known.end()) return false;
  const HintTable::Answer &answer = found->second;
  if (answer.movesLeft < 0) {
    result = SolveResult();
    result.status = SOLVE_NO_SOLUTION;
    return true;
  }
  // Without spinpipes every wait ends the same.
  long window = hasSpinpipes(at.level) ? waitWindow(at) : 1;
  for (int wait = 0; wait < window; wait++) {
    Position next = at;
    long k = 0;
    if (!playMove(next, at, k, wait, answer.nextDir)) return false;
    bool same = answer.nextState.empty()
                    ? next.finished && next.play.moves - at.play.moves == answer.movesLeft
                    : !next.finished && restStateOf(next) == answer.nextState;
    if (!same) continue;
    result = SolveResult();
    result.status = SOLVE_SOLVED;
    result.moves = answer.movesLeft;
    result.nextDir = answer.nextDir;
    result.nextWait = wait;
    result.solution = std::string(1, DIR_LETTERS[answer.nextDir]);
    if (wait > 0) result.solution = "w" + std::to_string(wait) + " " + result.solution;
    return true;
  }
  return false;
}
