/*
 * Turns best-times lists into rows and back, a null name becoming NO_NAME and NO_NAME a null name,
 * so that tests can compare and print them.
 */
#include "hiscore_rows.h"

std::ostream &operator<<(std::ostream &out, const Row &r) { return out << "{" << r.time << ", \"" << r.name << "\"}"; }

// `rows` must hold at least HISCORE_ROWS entries.
void setList(HiscoreListEntry list[], const std::vector<Row> &rows) {
  for (int i = 0; i < HISCORE_ROWS; i++) {
    delete[] list[i].name;
    list[i].name = rows[i].name == NO_NAME ? nullptr : newHiscoreName(rows[i].name.c_str());
    list[i].time = rows[i].time;
  }
}

std::vector<Row> rowsOf(const HiscoreListEntry list[]) {
  std::vector<Row> rows;
  for (int i = 0; i < HISCORE_ROWS; i++) rows.push_back({list[i].time, list[i].name ? list[i].name : NO_NAME});
  return rows;
}

void releaseList(HiscoreListEntry list[]) {
  for (int i = 0; i < HISCORE_ROWS; i++) {
    delete[] list[i].name;
    list[i].name = nullptr;
  }
}

std::vector<Row> rowsInFile(const char *fileName) {
  HiscoreListEntry list[HISCORE_ROWS];
  readHiscoreFile(list, fileName);
  // Each row has its own copy of the name, so the rows outlive the release below.
  std::vector<Row> rows = rowsOf(list);
  releaseList(list);
  return rows;
}
