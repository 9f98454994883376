#include "editor/try_level.h"

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/key_roles.h"
#include "platform/keys.h"
#include "platform/retrace.h"
#include "play/play_loop.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "screens/level_end.h"
#include "screens/title_banner.h"

void tryLevel(const CourseClass &level, const std::string &fileName) {
  // The try plays as the course does, with the player's keys and the gamepad.
  KeysFor playing(KEYS_OF_THE_PLAYER);
  // The course's own level, whose title the banner has released, comes back after.
  CourseClass course = thisCourse;
  PlayState p;
  PlayOutcome outcome;
  do {
    thisCourse = level;
    thisCourse.title = nullptr;
    replaceTitle(thisCourse, level.title && level.title[0] ? level.title : fileName.c_str());
    thisCourse.keys = keysOnBoard(level);
    thisCourse.bestMoves = 0;
    drawPlayScreen(p);
    textprintf(screen, pfont, PANEL_X, 32, COLOUR_TEXT, "%s", fileName.c_str());
    printLevelTitle();
    p.spinBeat = spinBeatOf(rawclock());
    outcome = playLoop(p);
    if (outcome == PLAY_FINISHED) {
      fadeFrom(basePal, lightPal, 4);
      endOfLevel();
    }
  } while (outcome == PLAY_RESTART && !quitRequested());
  releaseTitle(thisCourse);
  thisCourse = course;
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
}
