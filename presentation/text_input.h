// The one line of text input: level file names, level titles and the player's name.
#pragma once
#include <string>
#include <vector>

// Reads a line in a field at (x, y), `length` characters wide and 16 pixels high,
// starting with `initial` (cut to `length` characters) and the cursor before its first
// character. With `freeText` any printable character 32 to 126 can be typed, without
// it only letters, digits and the underscore. Left, Right, Home and End move the
// cursor; Backspace and Del delete; Enter accepts a line of one character or more; Esc
// gives up when `escapable`. The text is drawn in colour 18 in the text mode the
// caller has set, the cursor in colour 254, which is set to the accent colour of the
// time of day and stays so.
//
// Returns the text as a new array (the caller frees it with delete[]), or null when
// the input was given up (or the game is asked to quit). On return `length` holds the
// number of characters in the field plus one, and the field shows what it showed
// before the call.
//
// With `names` (sorted by fileStemBefore), Down puts the name after the field's text
// in the field and Up the one before it, each as if typed, the cursor behind it.
char *kinput(short x, short y, const char *initial, unsigned char &length, unsigned char freeText,
             unsigned char escapable, const std::vector<std::string> *names = nullptr);

// The name that Up (step -1) or Down (step 1) brings into a field holding `text`: of
// `names`, sorted by fileStemBefore, the first one after `text` (after the last, the
// first) or the last one before it (before the first, the last). Empty when there
// are no names.
std::string steppedName(const std::vector<std::string> &names, const std::string &text, int step);
