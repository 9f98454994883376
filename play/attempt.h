// One attempt at a level, as the game plays every level: the title banner, play with
// the clock and the pause screen, "Restart level" as often as the player chooses it,
// and the level-end banner. The course, an own level and the editor's try all play
// their levels through playAttempt(); what follows a finished level is theirs.
#pragma once
#include <cstdint>
#include <string>

#include "play/rules/course.h"
#include "platform/waits.h"
#include "play/rules/level_check.h"
#include "play/play_loop.h"

// An attempt's fewestMoves that the level check works out while the first title
// banner waits (and the banners of restarts, until it has decided).
const short FEWEST_MOVES_CHECKED = -1;

// What is played, and what the screens around it show.
struct Attempt {
  // The level as designed: every try starts from a fresh copy of its map and start in
  // thisCourse, with its keys counted afresh. Its own title and bestMoves are not read.
  // Never thisCourse itself, which play changes.
  const CourseClass *level = nullptr;
  std::string title;      // on the title banner
  std::string panelLine;  // on the panel where a built-in level's number stands
  short fewestMoves = 0;  // "out of N necessary" on the panel; 0 shows no line; or FEWEST_MOVES_CHECKED
  bool banners = true;    // the title banner and " You made it! "; without them play starts in full colour
};

// How an attempt ended.
struct AttemptEnd {
  PlayOutcome outcome;  // PLAY_FINISHED, or PLAY_QUIT: "Quit playing" or a quit request
  short moves;          // of the last try: its moves and the seconds its clock showed
  int32_t seconds;
  std::string tokens;   // a finished try as recorded (play/recording.h), to play it again
};

// Plays `attempt` until the level is finished or play is quit; "Restart level" starts
// the level afresh after a tenth of a second on the cleared screen. Draws nothing when
// a quit is already requested. A finished level is left washed out, the level-end
// banner's text on the screen; thisCourse holds the level as play left it.
AttemptEnd playAttempt(const Attempt &attempt);

// Plays the recorded try `tokens` of `attempt` as it was played, at its pace, with the
// banners, each shown for a while (a key goes on at once). Returns PLAY_FINISHED when
// the try finished the level, PLAY_QUIT when Esc or a quit stopped it or the tokens
// ended first; the moves and seconds the panel showed at the end.
AttemptEnd watchAttempt(const Attempt &attempt, const char *tokens);

// The steps of one try, for callers that run the play loop's passes themselves (the
// tests, the bench). drawAttempt: thisCourse a fresh copy of the level, the play state
// reset, and under the washed-out palette the frame, the board and the panel with the
// attempt's line and fewest moves. setUpAttempt: the same, then the title banner,
// which waits for a key (or `wait`) and fades to full colour; returns the tick reading
// the spinpipes' beat is taken from. endAttempt: a finished level fades to the
// washed-out palette and the level-end banner waits for a key (or `wait`); returns how
// the try ended. `check`: the check of the fewest moves of an attempt whose fewestMoves
// is FEWEST_MOVES_CHECKED, worked on at the banner; without it, no line shows for them.
void drawAttempt(PlayState &p, const Attempt &attempt, const LevelCheck *check = nullptr);
long setUpAttempt(PlayState &p, const Attempt &attempt, LevelCheck *check = nullptr, int (*wait)() = waitKey);
AttemptEnd endAttempt(PlayOutcome outcome, const PlayState &p, const Attempt &attempt, int (*wait)() = waitKey);
