/*
 * Saves the level in steps that can each end the save with 0: title check, file name, overwrite
 * question, write. No file is touched before the last step.
 */
#include "editor/save_dialogue.h"

#include <string>

#include "editor/rules/level_file.h"
#include "editor/message.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

short save2File(CourseClass course, std::string *savedAs) {
  text_mode(COLOUR_BACKGROUND);
  if (!course.title || !course.title[0]) {
    message("The level needs a title before it can be saved.");
    waitKey();
    return 0;
  }

  std::string name = askFileName("Save file:");
  if (name.empty()) return 0;
  // The name stays in sight while the next question is asked.
  textprintf(screen, pfont, FILE_NAME_FIELD_X, MESSAGE_Y, COLOUR_HIGHLIGHT, "%s", name.c_str());
  std::string fileName = name + LEVEL_FILE_EXTENSION;

  if (levelFileExists(fileName.c_str())) {
    textprintf(screen, pfont, MESSAGE_X, MESSAGE_Y + 16, COLOUR_HIGHLIGHT,
               " File already exists! Want to overwrite? (y/n) ");
    // N and Esc both keep the old file.
    if (waitKeyOf({KEY_Y, KEY_N, KEY_ESC}) != KEY_Y) return 0;
  }

  if (!writeLevelFile(course, fileName.c_str())) {
    message("Couldn't save file.");
    waitKey();
    return 0;
  }
  // Set only after a successful write; otherwise the caller's string keeps its old value.
  if (savedAs) *savedAs = fileName;
  return 1;
}
