// The best-times reader on any bytes: it never reads past what it is given, no name
// it reads is longer than 24 characters, the rows after the whole ones are empty,
// and a list read and written again reads back as the same rows, every empty row
// then an empty name with the time 65534; writing that list once more gives the same
// bytes. Every name is released at the end, so a leak shows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screens/rules/hiscore.h"

#define CHECK(condition) \
  if (!(condition)) abort()

static void release(HiscoreListEntry list[]) {
  for (int i = 0; i < HISCORE_ROWS; i++) {
    delete[] list[i].name;
    list[i].name = nullptr;
  }
}

static bool sameRow(const HiscoreListEntry &a, const HiscoreListEntry &b) {
  return a.time == b.time && a.name && b.name && strcmp(a.name, b.name) == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The reader releases the names a list held: start from a list with names.
  HiscoreListEntry list[HISCORE_ROWS];
  defaultHiscore(list);
  list[3].name = newHiscoreName("held before");

  // A copy of exactly the given bytes, so that a read past their end shows.
  unsigned char *bytes = new unsigned char[size];
  memcpy(bytes, data, size);
  int whole = hiscoreFromBytes(list, bytes, size);
  delete[] bytes;

  CHECK(whole >= 0 && whole <= HISCORE_ROWS);
  for (int i = 0; i < HISCORE_ROWS; i++) {
    if (i < whole) {
      CHECK(list[i].name && strlen(list[i].name) <= (size_t)HISCORE_NAME_MAX);
    } else {
      CHECK(list[i].name == nullptr && list[i].time == HISCORE_EMPTY);
    }
  }

  // What the list's rows were, for the non-empty ones.
  HiscoreListEntry before[HISCORE_ROWS];
  for (int i = 0; i < HISCORE_ROWS; i++) {
    before[i].time = list[i].time;
    if (list[i].name) before[i].name = newHiscoreName(list[i].name);
  }

  std::string written;
  hiscoreBytes(list, written);
  CHECK(written.size() <= (size_t)HISCORE_ROWS * (HISCORE_NAME_MAX + 3));

  HiscoreListEntry again[HISCORE_ROWS];
  CHECK(hiscoreFromBytes(again, (const unsigned char *)written.data(), written.size()) == HISCORE_ROWS);
  for (int i = 0; i < HISCORE_ROWS; i++) {
    // The written list is the one read, its empty rows as they are stored.
    CHECK(sameRow(again[i], list[i]));
    if (hiscoreRowEmpty(before[i])) {
      CHECK(again[i].time == HISCORE_EMPTY && again[i].name[0] == '\0');
    } else {
      CHECK(sameRow(again[i], before[i]));
    }
  }
  std::string rewritten;
  hiscoreBytes(again, rewritten);
  CHECK(rewritten == written);

  release(list);
  release(before);
  release(again);
  return 0;
}
