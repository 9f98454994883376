// The editor's message line across the board, and the prompts on it.
#pragma once
#include <string>

// The message line, and the fields of the prompts behind their words.
const int MESSAGE_X = 24;
const int MESSAGE_Y = 200;
const int FILE_NAME_FIELD_X = 128;  // behind "Open file:" and "Save file:"
const int TITLE_FIELD_X = 96;       // behind "Title:"

// Shows " text " at (24, 200) in colour 18 over the text background in force (the
// editor keeps colour 11). Restores nothing: the editor's next redraw covers it.
void message(const char *text);

// Shows `prompt` on the message line and reads a file name of up to 8 letters, digits
// or underscores in the field behind it; Up and Down step through the names of the
// level files in the current folder. Returns the name as typed, without its
// extension; empty when the player gave up with Esc.
std::string askFileName(const char *prompt);
