// The one line of text input: level file names, level titles and the player's name.
#pragma once
#include <functional>
#include <string>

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
// With `step`, Up and Down put step(text, -1) and step(text, 1) in the field, as if
// typed, the cursor behind it; an empty answer changes nothing.
//
// With `picker`, the gamepad types too: its first press in the field (or the field
// opened just after a screen took a press of the pad's) shows the letter picker
// (presentation/letter_picker) under the day or night picture, with the characters
// the field takes. There the directional pad moves the mark (Up and Down step the
// names instead where `step` does), the first button types the marked character or
// does the marked cell's action, the second deletes the character before the cursor
// (on an empty field it gives up as Esc does, when `escapable`), and start takes the
// line as Enter does. A button pressed before the picker shows only shows it. The keys
// work beside it as without it; the picker's area shows what it showed before once the
// field goes. Without `picker` the gamepad is not heard.
using TextStep = std::function<std::string(const std::string &text, int step)>;
char *kinput(short x, short y, const char *initial, unsigned char &length, unsigned char freeText,
             unsigned char escapable, const TextStep &step = nullptr, bool picker = false);
