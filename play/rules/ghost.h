// A ghost: the best run kept of a level played again beside the player, pass for pass,
// on a board and play state of its own, so that it never changes play. Its clock keeps
// with the player's: it sets out with the player's first direction key, and each of
// its passes comes once the player's level clock has counted as many ticks as its own
// had at that pass.
#pragma once
#include <string>

#include "play/rules/replay.h"
#include "play/rules/rules.h"

struct Ghost {
  Ghost() = default;
  Ghost(const Ghost &) = delete;  // its cursor reads its own tokens
  Ghost &operator=(const Ghost &) = delete;

  Board board;              // the level as the run plays it (its title not its own)
  ReplayCursor cursor;
  std::string tokens;       // the run's tokens, which the cursor reads
  PassInput next;           // the pass that comes next, read from the state it is played on
  bool hasNext = false;
  bool started = false;     // the player's clock has started
  bool done = false;        // the run finished its level or its tokens ended
};

// Sets up `ghost` to play `tokens` on a copy of `level`.
void startGhost(Ghost &ghost, const CourseClass &level, const std::string &tokens);

// Plays the ghost's passes that are due by the player's play state: none before the
// player's clock runs; then at once every pass up to the run's first direction key,
// and after it each pass whose level clock comes to no more ticks than the player's.
// Returns whether the ghost's hero moved, turned, or finished (and so is gone).
bool stepGhost(Ghost &ghost, const PlayState &player);

// Whether the ghost's hero stands on the board: from the player's first key until its
// run finishes.
inline bool ghostShown(const Ghost &ghost) { return ghost.started && !ghost.done; }
