/*
 * Prints messages over the board and asks for a file name there, offering the stems of the level
 * files in the current folder through steppedName.
 */
#include "editor/message.h"

#include "editor/rules/level_file.h"
#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"

void message(const char *text) { textprintf(screen, pfont, MESSAGE_X, MESSAGE_Y, COLOUR_HIGHLIGHT, " %s ", text); }

std::string askFileName(const char *prompt) {
  message(prompt);
  std::vector<std::string> names;
  addFileStems(".", LEVEL_FILE_EXTENSION, names);
  unsigned char length = LEVEL_NAME_MAX;
  char *typed = kinput(FILE_NAME_FIELD_X, MESSAGE_Y, "", length, 0, 1,
                       [&](const std::string &text, int step) { return steppedName(names, text, step); });
  // Copied before the buffer is freed; a null result becomes an empty name.
  std::string name = typed ? typed : "";
  delete[] typed;
  return name;
}
