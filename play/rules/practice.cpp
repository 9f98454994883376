/*
 * Takes play up again at a kept rest, and keeps the solver's answers in a table. searchAt()
 * searches only from a position the table cannot answer, searchGoesOn() files the verdict, and
 * answerAt() reads it.
 */
#include "play/rules/practice.h"

void takeUpRest(const TryRests &t, Board &b, Recording &rec, long now) {
  const Rest &rest = restNow(t);
  b.level = rest.position.level;
  b.play = rest.position.play;
  rec = rest.recording;
  // The pass reads the clock where it last stood, so it counts nothing.
  PassInput in = {rest.position.play.lastTick, NO_KEYS, now};
  // The same step order as replayPass(), with which the recorder replays this pass.
  clockAndSpin(b.play, b.level, in.reading);
  resumeClock(b.play, in.resumeAt);
  moveAndArrive(b.play, b.level, in.keys);
  recordPass(rec, in, b.play, b.level);
}

void searchAt(PracticeSearch &s, const Position &at) {
  SolveResult known;
  s.undecided = false;
  s.searching = false;
  if (answerFromTable(s.table, at, known)) return;
  s.from = at;
  startCheckFrom(s.check, at, 0);
  s.searching = true;
  // Starting the check can already settle the verdict, so it is filed at once.
  searchGoesOn(s);
}

bool searchGoesOn(PracticeSearch &s) {
  if (!s.searching) return false;
  switch (s.check.verdict) {
    case CHECK_WORKING: return true;
    case CHECK_FINISHABLE: keepAnswer(s.table, s.from, s.check.job.result); break;
    case CHECK_UNFINISHABLE: {
      // A board without a gate is answered before any search.
      SolveResult none;
      none.status = SOLVE_NO_SOLUTION;
      keepAnswer(s.table, s.from, none);
      break;
    }
    // Not kept in the table, so coming back to this rest searches again.
    default: s.undecided = true; break;
  }
  s.searching = false;
  return false;
}

int answerAt(const PracticeSearch &s, const Position &at, SolveResult &answer) {
  if (answerFromTable(s.table, at, answer)) return answer.status;
  answer = SolveResult();
  // `at` is not compared with s.from, so it must be the rest last given to searchAt().
  answer.status = s.searching ? SOLVE_WORKING : SOLVE_BOUND;
  return answer.status;
}
