#include "screens/ending.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"
#include "screens/enter_hiscore.h"
#include "screens/rules/hiscore.h"
#include "screens/results_screen.h"

namespace {
// The title, then the four roles, each with its names under it.
const struct {
  short x, y;
  bool accent;  // a heading in the accent colour; names in colour 18
  const char *text;
} CREDITS[] = {
  {0, 0, true, "Brumo 2"},
  {256, 0, true, "Programming"},
  {512, 0, true, "Graphics"},
  {768, 0, true, "Game design"},
  {1024, 0, true, "Level design"},
  {256, 32, false, " du Vorin"},
  {512, 32, false, " du Vorin"},
  {768, 32, false, " du Vorin"},
  {1024, 32, false, " du Vorin"},
  {1024, 64, false, " Ilka Brennmoor"},
  {1024, 96, false, " Juno Fellwright"},
  {1024, 128, false, " Pavel Ostranek"},
};

// Copies the piece of the strip that step `step` shows.
void showCreditsStep(BITMAP *credits, int step) {
  const int x = CREDITS_WINDOW_X, y = CREDITS_WINDOW_Y, w = CREDITS_WINDOW_W;
  if (step < CREDITS_ENTRY_STEPS) {
    // The strip's left end comes in at the right edge; left of it nothing is drawn.
    int k = w - 2 * step;
    blit(credits, screen, 0, 0, x + k, y, w - k, CREDITS_H);
    return;
  }
  // Then the strip passes, until its blank end narrows from the right up to column
  // 1278; what it leaves at the right is blank as well.
  int from = 2 * (step - CREDITS_ENTRY_STEPS);
  blit(credits, screen, from, 0, x, y, std::min(w, CREDITS_W - 1 - from), CREDITS_H);
}
}  // namespace

void scrollCredits(int accent) {
  BITMAP *credits = create_bitmap(CREDITS_W, CREDITS_H);
  if (!credits) return;
  clear_to_color(credits, COLOUR_BACKGROUND);
  text_mode(-1);
  for (const auto &c : CREDITS) {
    textprintf(credits, pfont, c.x, c.y, c.accent ? accent : COLOUR_HIGHLIGHT, "%s", c.text);
  }
  for (int step = 0; step < CREDITS_STEPS && !quitRequested(); step++) {
    waitRetrace();
    restMs(delayTime);
    showCreditsStep(credits, step);
  }
  destroy_bitmap(credits);
}

// The full-colour screen of the ending with the picture of the time of day; returns
// its accent colour.
static int drawEndingScreen() {
  set_pallete(basePal);
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  return drawTimeOfDayPicture(isDay());
}

// The washed-out screen after the credits: "You finished" the course "in" the total,
// then a new best time goes into `list`, the course's best times, and the list is
// shown, or a total of 8 minutes or more is commented on.
static void showTotal(const Course &course, short totalSeconds, HiscoreListEntry list[], const RunFile &run) {
  set_pallete(lightPal);
  text_mode(-1);
  std::string line = "You finished " + endingCourseName(course.title, totalSeconds) + " in " + clockText(totalSeconds);
  textprintf_centre(screen, pfont, 320, 200, COLOUR_HIGHLIGHT, "%s", line.c_str());

  if (courseRowFor(course, list, (unsigned short)totalSeconds, run) >= 0) {
    textprintf_centre(screen, pfont, 320, 224, COLOUR_HIGHLIGHT, "You made it into the Top 5!");
    waitKey();
    enterHiscore(course, list, totalSeconds, run);
    showHiscore(course, list);
    return;
  }
  if (totalSeconds >= 8 * 60) textprintf_centre(screen, pfont, 320, 224, COLOUR_HIGHLIGHT, "That's not too impressive...");
  waitKey();
}

void ending(const Course &course, short totalSeconds, const RunFile &run) {
  int accent = drawEndingScreen();
  if (course.credits) scrollCredits(accent);
  // A course whose best times are not kept in memory has them read from its file.
  HiscoreListEntry read[HISCORE_ROWS];
  if (!course.list) readHiscoreFile(read, course.hiscoreFile.c_str());
  showTotal(course, totalSeconds, course.list ? course.list : read, run);
  emptyHiscore(read);
}

std::string endingCourseName(const std::string &title, short totalSeconds) {
  const size_t room = ENDING_LINE_MAX - strlen("You finished  in ") - clockText(totalSeconds).size();
  if (title.size() <= room) return title;
  return title.substr(0, room - 3) + "...";
}
