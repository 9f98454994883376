/*
 * Takes the palette, font, tiles and hero frames from the data file, and recognises the game's own
 * files by name. openGameData() checks the file, opens it into dfil and hands over to
 * takeGameData(), which points basePal and pfont into the open datafile, so both last only until
 * dfil is unloaded. The name tests serve the clean-up of leftovers at start-up.
 */
#include "shell/game_data.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "editor/rules/level_file.h"
#include "editor/rules/course_file.h"
#include "platform/allegro.h"
#include "platform/rules/file_read.h"
#include "play/board_draw.h"
#include "play/rules/kept_runs.h"
#include "play/tile_table.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/rules/hiscore.h"

int openGameData(const char *fileName) {
  // A data file that is there but no file of ours to read is said on standard error;
  // every failure then ends with the same farewell.
  PlainFileRead check = checkPlainFile(fileName, DATA_FILE_MAX_BYTES);
  if (check.status != PLAIN_FILE_READ && check.status != PLAIN_FILE_MISSING)
    fprintf(stderr, "%s cannot be read: %s\n", fileName, plainFileReason(check).c_str());
  dfil = openDataFile(fileName, BRUMO_DATA_PASSWORD);
  if (!dfil) return -1;
  takeGameData();
  return 0;
}

void takeGameData() {
  basePal = (RGB *)dfil[OBJ_PALETTE].dat;
  makeLightPal(basePal, lightPal);
  pfont = (FONT *)dfil[OBJ_FONT].dat;
  for (int code = 0; code < NUM_TILES; code++) loadTile(code);
  for (int direction = 0; direction < 4; direction++) {
    for (int frame = 0; frame < HERO_FRAMES; frame++) loadBrumoImage(direction, frame);
  }
}

// The best times of a course: its file's name with COURSE_HISCORE_SUFFIX added.
static bool isCourseHiscoreFile(const std::string &name) {
  const std::string tail = std::string(COURSE_FILE_EXTENSION) + COURSE_HISCORE_SUFFIX;
  // The strict size test refuses a bare suffix with no course name before it, and keeps the
  // subtraction from wrapping below zero.
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
         isFileStem(name.substr(0, name.size() - tail.size()));
}

bool isGameFile(const std::string &name) {
  return name == HISCORE_FILE_NAME || isLevelFileName(name) || isRunFileName(name) || isCourseHiscoreFile(name);
}

std::string shippedCoursesFolder() {
  char data[PATH_MAX];
  if (!realpath(DATA_FILE_NAME, data)) return "";
  std::string folder = data;
  // realpath() gives an absolute path, so a slash is there to find: /a/b/x.dat is cut to /a/b/ and
  // becomes /a/b/courses.
  folder.resize(folder.rfind('/') + 1);
  folder += "courses";
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : "";
}
