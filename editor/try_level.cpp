/*
 * Hands the editor's level to playAttempt, may keep the finished run, then clears the screen and
 * sets the palette again for the editor.
 */
#include "editor/try_level.h"

#include "platform/allegro.h"
#include "platform/key_roles.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

void tryLevel(const CourseClass &level, const std::string &fileName, bool saved) {
  // The try plays as the course does, with the player's keys and the gamepad.
  KeysFor playing(KEYS_OF_THE_PLAYER);
  Attempt a;
  a.level = &level;
  a.title = level.title && level.title[0] ? level.title : fileName;
  a.panelLine = fileName;
  AttemptEnd end = playAttempt(a);
  // Edits not yet saved, a level without a file name, an unfinished try or an empty token record
  // keep no run.
  if (saved && !fileName.empty() && end.outcome == PLAY_FINISHED && !end.tokens.empty())
    keepBestRun(finishedLevelRun(level, -1, fileName, end.moves, end.seconds, end.tokens));
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
}
