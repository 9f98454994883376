// One attempt at a level, as the game plays every level: the title banner, play with
// the clock and the pause screen, "Restart level" as often as the player chooses it,
// and the level-end banner. The course, an own level and the editor's try all play
// their levels through playAttempt(), and a kept run is watched through it; what
// follows a finished level is theirs.
#pragma once
#include <cstdint>
#include <string>

#include "play/rules/course.h"
#include "play/rules/level_check.h"
#include "play/play_loop.h"
#include "screens/rules/splits.h"

// What is played, and what the screens around it show.
struct Attempt {
  // The level as designed: every try plays a fresh copy of it on a board of its own,
  // its keys counted afresh. Its own title and bestMoves are not read.
  const CourseClass *level = nullptr;
  std::string title;      // on the title banner
  std::string panelLine;  // on the panel where a built-in level's number stands
  short fewestMoves = 0;  // "out of N necessary" on the panel; 0 shows no line; or FEWEST_MOVES_CHECKED
  bool banners = true;    // the title banner and " You made it! "; without them play starts in full colour
  // The tokens of a run to watch (play/rules/replay.h): the passes come from them at
  // their pace, each banner stands WATCH_BANNER_NS or until a key, and Esc stops the
  // watch. Null: the player plays, and every try is recorded.
  const char *runTokens = nullptr;
  // What the watcher chooses and the panel says of the run watched (its player and
  // time, the speed); null: the run plays at its pace, and the panel says nothing of it.
  WatchControls *watching = nullptr;
  // The tokens of the level's best run kept, played as a ghost beside the player's
  // tries (drawn while its switch is on); empty for none.
  std::string ghostTokens;
  // A course raced against its kept runs: the level-end banner shows the split of
  // level `splitLevel`, the course's levels before it having taken `ticksBefore`.
  // Null: nothing shows.
  const CourseSplits *splits = nullptr;
  size_t splitLevel = 0;
  long long ticksBefore = 0;
  // Practice (play/practice_play.h): the panel says so, and undo, redo and the hint are
  // at hand. The attempt writes nothing either way; what is kept is its caller's.
  bool practice = false;
};

// How long a banner stands while a run is watched.
const long long WATCH_BANNER_NS = 3000000000LL;

// How an attempt ended.
struct AttemptEnd {
  PlayOutcome outcome;  // PLAY_FINISHED, or PLAY_QUIT: "Quit playing", a watch stopped or a quit request
  short moves;          // of the last try: its moves and the seconds its clock showed
  int32_t seconds;
  std::string tokens;
  long ticks = 0;       // the ticks the last try's clock counted   // a finished try as recorded (play/recording.h), to play it again
};

// Plays `attempt` until the level is finished or play is quit; "Restart level" starts
// the level afresh after a tenth of a second on the cleared screen. A watched run is
// played once, as it was played: PLAY_FINISHED when it finished the level, PLAY_QUIT
// when Esc or a quit stopped it or its tokens ended first. Draws nothing when a quit is
// already requested. A finished level is left washed out, the level-end banner's text
// on the screen.
AttemptEnd playAttempt(const Attempt &attempt);

// The steps of one try, for callers that run the play loop's passes themselves (the
// tests, the bench). drawAttempt: `board` a fresh copy of the level, the play state
// reset, and under the washed-out palette the frame, the board and the panel with the
// attempt's line and fewest moves. setUpAttempt: the same, then the title banner,
// which waits for a key and fades to full colour; returns the tick reading the
// spinpipes' beat is taken from, or -1 when Esc at the banner stopped a watched run.
// endAttempt: a finished level fades to the washed-out palette and the level-end
// banner, with the split where the attempt races kept runs, waits for a key; returns
// how the try ended. `check`: the check of the fewest
// moves of an attempt whose fewestMoves is FEWEST_MOVES_CHECKED, worked on at the
// banner; without it, no line shows for them.
void drawAttempt(Board &board, const Attempt &attempt, const LevelCheck *check = nullptr);
long setUpAttempt(Board &board, const Attempt &attempt, LevelCheck *check = nullptr);
AttemptEnd endAttempt(PlayOutcome outcome, const Board &board, const Attempt &attempt);
