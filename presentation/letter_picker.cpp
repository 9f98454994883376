/*
 * Builds the picker's cells as one string, in which a cell's index is also its place on the grid,
 * row by row. Moving, measuring and drawing all work from that string and PICKER_COLUMNS, so they
 * agree as long as the caller passes the same cells to each.
 */
#include "presentation/letter_picker.h"

#include "platform/allegro.h"
#include "presentation/colours.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"

std::string pickerCells(bool freeText) {
  std::string cells;
  for (char c = 'A'; c <= 'Z'; c++) cells += c;
  for (char c = 'a'; c <= 'z'; c++) cells += c;
  for (char c = '0'; c <= '9'; c++) cells += c;
  cells += '_';
  if (freeText) {
    // The blank and the marks a name is most often written with first.
    cells += " .,-'!?";
    // Skips what is already in the string, so each of the 95 printable characters gets one cell.
    for (char c = 33; c <= 126; c++)
      if (cells.find(c) == std::string::npos) cells += c;
  }
  // PICK_DONE must stay last: the text field marks the last cell to offer taking the line.
  return cells + PICK_DELETE + PICK_DONE;
}

int pickerMarkMoved(const std::string &cells, int mark, int dx, int dy) {
  const int count = (int)cells.size();
  // Adding count first keeps a step left from cell 0 from giving a negative remainder.
  if (dx) return (mark + dx + count) % count;
  if (!dy) return mark;
  const int rows = (count + PICKER_COLUMNS - 1) / PICKER_COLUMNS;
  int row = (mark / PICKER_COLUMNS + dy + rows) % rows;
  int moved = row * PICKER_COLUMNS + mark % PICKER_COLUMNS;
  // With free text there are 97 cells and the eighth row holds six: down from cell 88 aims at 101
  // and lands on 96.
  return moved < count ? moved : count - 1;
}

PickerArea pickerArea(const std::string &cells) {
  const int rows = ((int)cells.size() + PICKER_COLUMNS - 1) / PICKER_COLUMNS;
  const int w = PICKER_COLUMNS * PICKER_CELL_W;
  return {320 - w / 2, PICKER_Y, w, rows * PICKER_CELL_H};
}

// What a cell shows: its character, or a word for the blank and the two actions.
static std::string label(char c) {
  if (c == ' ') return "Spc";
  if (c == PICK_DELETE) return "Del";
  if (c == PICK_DONE) return "OK";
  return std::string(1, c);
}

void drawPicker(const std::string &cells, int mark) {
  const PickerArea area = pickerArea(cells);
  for (int i = 0; i < (int)cells.size(); i++) {
    int x = area.x + PICKER_CELL_W * (i % PICKER_COLUMNS);
    int y = area.y + PICKER_CELL_H * (i / PICKER_COLUMNS);
    int colour = i == mark ? COLOUR_CURSOR : COLOUR_HIGHLIGHT;
    if (i == mark) rect(screen, x + 1, y, x + PICKER_CELL_W - 2, y + PICKER_CELL_H - 1, COLOUR_CURSOR);
    std::string text = label(cells[i]);
    textprintf_ex(screen, pfont, x + (PICKER_CELL_W - 8 * (int)text.size()) / 2, y + 2, colour, -1, "%s",
                  text.c_str());
  }
}
