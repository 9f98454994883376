#include "screens/enter_hiscore.h"

#include "platform/allegro.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "screens/rules/hiscore.h"

void enterHiscore(const Course &course, HiscoreListEntry list[], short newTime, const RunFile &run) {
  int row = insertHiscoreAt(list, courseRowFor(course, list, (unsigned short)newTime, run), (unsigned short)newTime);
  if (row < 0) return;
  textprintf(screen, pfont, 160, 256, COLOUR_HIGHLIGHT, "Enter your name:");
  unsigned char length = HISCORE_NAME_MAX;
  char *name = kinput(296, 256, "", length, 1, 0, nullptr, true);
  list[row].name = name ? name : newHiscoreName("");
  const char *fileName = course.hiscoreFile.c_str();
  // Written at once, so that a game that ends any other way keeps it too.
  keepHiscoreFile(fileName, list);
  // The runs beside a file that is not ours to write stay as they are.
  if (course.runCourse.empty() || hiscoreFileUnread(fileName)) return;
  RunFile rowRun = run;
  rowRun.player = list[row].name;
  keepRowRun(fileName, row, wholeCourseRun(course, run) ? &rowRun : nullptr);
}
