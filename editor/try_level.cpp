#include "editor/try_level.h"

#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

void tryLevel(const CourseClass &level, const std::string &fileName) {
  // The course's own level comes back after; its title stays with the copy.
  CourseClass course = thisCourse;
  thisCourse.title = nullptr;
  Attempt a;
  a.level = &level;
  a.title = level.title && level.title[0] ? level.title : fileName;
  a.panelLine = fileName;
  playAttempt(a);
  releaseTitle(thisCourse);
  thisCourse = course;
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
}
