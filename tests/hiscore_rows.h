// Best-times lists as plain rows, for the tests of the list, its file and its screens.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "screens/rules/hiscore.h"

const char *const NO_NAME = "(null)";  // a row without a name

struct Row {
  unsigned short time;
  std::string name;
  bool operator==(const Row &o) const { return time == o.time && name == o.name; }
};
std::ostream &operator<<(std::ostream &out, const Row &r);

// Gives `list` these five rows (freeing the names it held), and reads its rows back.
void setList(HiscoreListEntry list[], const std::vector<Row> &rows);
std::vector<Row> rowsOf(const HiscoreListEntry list[]);
// Frees every name of `list`.
void releaseList(HiscoreListEntry list[]);
// The rows of a best-times file as the game reads them (empty rows when it cannot).
std::vector<Row> rowsInFile(const char *fileName);
