/*
 * Replays a kept run on its own board, one recorded pass at a time, as far as the player's level
 * clock allows. startGhost() must come first, and stepGhost() then carries on from the pass left
 * waiting in the ghost.
 */
#include "play/rules/ghost.h"

void startGhost(Ghost &g, const CourseClass &level, const std::string &tokens) {
  g.board.level = level;
  g.board.level.title = nullptr;
  g.tokens = tokens;
  resetPlay(g.board.play, g.board.level);
  startReplay(g.cursor, g.tokens.c_str(), g.board.play);
  g.hasNext = false;
  g.started = false;
  g.done = false;
}

// The ticks the ghost's level clock counts once its next pass has come.
static long long ticksAtNext(const Ghost &g) {
  const PlayState &p = g.board.play;
  if (!p.clockRunning) return 0;
  long elapsed = g.next.reading - p.lastTick;
  if (elapsed < 0) elapsed += MIDNIGHT_CORRECTION;
  return (long long)p.levelTicks + (elapsed < 0 ? 0 : elapsed);
}

bool stepGhost(Ghost &g, const PlayState &player) {
  if (g.done || !player.clockRunning) return false;
  PlayState &p = g.board.play;
  const PlayState before = p;
  bool wasShown = ghostShown(g);
  g.started = true;
  for (;;) {
    if (!g.hasNext) {
      if (g.cursor.pass >= REPLAY_MAX_PASSES || nextPass(g.cursor, p, g.next) != 1) {
        g.done = true;
        break;
      }
      g.hasNext = true;
    }
    // A pass that is not due stays in g.next with hasNext set, so the cursor is not read twice for
    // it. At 10 level ticks and a reading 3 later, it waits while the player has 12 and is played
    // at 13.
    if (p.clockRunning && ticksAtNext(g) > (long long)player.levelTicks) break;
    g.hasNext = false;
    if (replayPass(p, g.board.level, g.next) & PASS_FINISHED) {
      g.done = true;
      break;
    }
  }
  return ghostShown(g) != wasShown || p.heroX != before.heroX || p.heroY != before.heroY || p.step != before.step ||
         p.heroDir != before.heroDir;
}
