// The rests of one try, for undo and redo: where play stood at the start and each time a
// move came to rest, with the index of where it stands now. Undo and redo move the index;
// a move made after an undo drops the rests after it. Each rest keeps the try's
// recording as it was there, so its tokens replay to that very position.
#pragma once
#include <vector>

#include "play/rules/position.h"
#include "play/rules/recording.h"

struct Rest {
  Position position;    // where play stood
  Recording recording;  // the try's recording up to there
};

struct TryRests {
  std::vector<Rest> rests;  // the start, then the rest after each move
  size_t at = 0;            // where play stands
};

// Starts the list with the start of the try.
void startRests(TryRests &t, const Position &start, const Recording &recording);

// A move has come to rest at `rest`: the rests after the one play stood at are dropped,
// and play stands at the new one.
void noteRest(TryRests &t, const Position &rest, const Recording &recording);

// Back to the rest before the one play stands at; false at the start, which changes nothing.
bool undoRest(TryRests &t);

// On to the rest after the one play stands at; false at the last one.
bool redoRest(TryRests &t);

// The rest play stands at. The list must have been started.
const Rest &restNow(const TryRests &t);
