// The letter picker: the characters a text field takes, in rows under the day or night
// picture, for the gamepad to type with (presentation/text_input). The pad moves the
// mark over the cells and picks the marked one; the last two cells delete and take
// the line.
#pragma once
#include <string>

// The cells after the characters: delete the character before the cursor ("Del"), and
// take the line as Enter does ("OK").
const char PICK_DELETE = '\b';
const char PICK_DONE = '\n';

const int PICKER_COLUMNS = 13;
const int PICKER_CELL_W = 32;
const int PICKER_CELL_H = 20;

// The cells of a field's picker: the letters A to Z and a to z, the digits and the
// underscore, as a file name takes them; with `freeText` the blank and every other
// printable character after them; then PICK_DELETE and PICK_DONE.
std::string pickerCells(bool freeText);

// The mark after a move by (dx, dy): across one cell, on from the end of a row to the
// start of the next (and from the last cell to the first), or up or down one row in the
// same column, round from the top row to the bottom one; below the end of a short last
// row it lands on the last cell.
int pickerMarkMoved(const std::string &cells, int mark, int dx, int dy);

// Where the picker of `cells` stands: centred under the day or night picture.
struct PickerArea {
  int x, y, w, h;
};
PickerArea pickerArea(const std::string &cells);

// Draws the cells, each in colour 18, the marked one in the cursor's colour 254 with a
// frame round it, over what the area shows (the caller puts it back first).
void drawPicker(const std::string &cells, int mark);
