#include "screens/enter_hiscore.h"

#include "platform/allegro.h"
#include "play/rules/kept_runs.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "screens/rules/hiscore.h"

void enterHiscore(short newTime) { enterHiscore(newTime, hiscore, HISCORE_FILE_NAME); }

void enterHiscore(short newTime, HiscoreListEntry list[], const char *fileName) {
  int row = insertHiscore(list, (unsigned short)newTime);
  if (row < 0) return;
  textprintf(screen, pfont, 160, 256, COLOUR_HIGHLIGHT, "Enter your name:");
  unsigned char length = HISCORE_NAME_MAX;
  char *name = kinput(296, 256, "", length, 1, 0);
  list[row].name = name ? name : newHiscoreName("");
  // Written at once, so that a game that ends any other way keeps it too.
  keepHiscoreFile(fileName, list);
  // The built-in course's run beside its row, when every level of it was recorded;
  // the runs beside a file that is not ours to write stay as they are.
  if (list != hiscore || hiscoreFileUnread(fileName)) return;
  courseRun.player = list[row].name;
  bool whole = courseRun.course == BUILT_IN_COURSE && courseRun.levels.size() == (size_t)NUM_LEVELS;
  keepRowRun(HISCORE_FILE_NAME, row, whole ? &courseRun : nullptr);
}
