/*
 * Holds a try's rests in one vector with an index that steps by one, after a bounds check when
 * undoing or redoing.
 */
#include "play/rules/rests.h"

void startRests(TryRests &t, const Position &start, const Recording &recording) {
  t.rests.assign(1, Rest{start, recording});
  t.at = 0;
}

void noteRest(TryRests &t, const Position &rest, const Recording &recording) {
  t.rests.resize(t.at + 1);
  t.rests.push_back(Rest{rest, recording});
  t.at++;
}

bool undoRest(TryRests &t) {
  if (t.at == 0) return false;
  t.at--;
  return true;
}

bool redoRest(TryRests &t) {
  // Written as a sum so an empty list cannot wrap below zero.
  if (t.at + 1 >= t.rests.size()) return false;
  t.at++;
  return true;
}

const Rest &restNow(const TryRests &t) { return t.rests[t.at]; }
