#include "screens/enter_hiscore.h"

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "screens/hiscore.h"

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
}
