/*
 * Holds five best times in memory and moves them to and from an encoded file. Reading turns the
 * file's bytes into rows through hiscoreFromBytes; saving goes through writeList, which encodes
 * the rows and replaces the file. The rows own their names, so filling, shifting or emptying a
 * list also hands over or releases name arrays. A read notes a file it could not read, and
 * writeList consults that note, so the read has to come before the save.
 */
#include "screens/rules/hiscore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/rules/file_read.h"
#include "platform/rules/file_replace.h"

HiscoreListEntry hiscore[HISCORE_ROWS];

// The offset of each byte class; the reader and the writer share them.
static const unsigned char CLASS_OFFSET[4] = {92, 168, 52, 224};

// A record is at most a 24-character name, its zero and two time bytes.
static const size_t NAME_BUFFER = HISCORE_NAME_MAX + 1;

// The files whose list could not be read although something stands there (a named
// pipe, a folder, a file too large or closed to us): what stands there is not ours to
// write over.
static std::vector<std::string> unreadFiles;

// For the time 249 the low byte is of class 1: 249 + 168 is 417, stored as 161. 161 is again of
// class 1, and 161 - 168 wraps back to 249.
unsigned char encodeHiscoreByte(unsigned char v) { return (unsigned char)(v + CLASS_OFFSET[v & 3]); }

unsigned char decodeHiscoreByte(unsigned char stored) {
  return (unsigned char)(stored - CLASS_OFFSET[stored & 3]);
}

char *newHiscoreName(const char *text) {
  char *name = new char[strlen(text) + 1];
  strcpy(name, text);
  return name;
}

static void emptyRows(HiscoreListEntry list[], int from) {
  for (int i = from; i < HISCORE_ROWS; i++) {
    delete[] list[i].name;
    list[i].name = nullptr;
    list[i].time = HISCORE_EMPTY;
  }
}

void emptyHiscore(HiscoreListEntry list[HISCORE_ROWS]) { emptyRows(list, 0); }

void defaultHiscore(HiscoreListEntry list[HISCORE_ROWS]) {
  emptyRows(list, 0);
  list[0].name = newHiscoreName("du Vorin");
  list[0].time = 249;
}

int hiscoreFromBytes(HiscoreListEntry list[HISCORE_ROWS], const unsigned char *bytes, size_t size) {
  emptyRows(list, 0);
  size_t at = 0;
  for (int row = 0; row < HISCORE_ROWS; row++) {
    char name[NAME_BUFFER];
    size_t length = 0;
    bool ended = false;
    while (!ended && length < NAME_BUFFER && at < size) {
      name[length] = (char)decodeHiscoreByte(bytes[at++]);
      ended = name[length++] == '\0';
    }
    // The loop leaves at no greater than size, so the subtraction cannot wrap. Returning before
    // the row is filled leaves it and the rows below as emptyRows set them.
    if (!ended || size - at < 2) return row;
    list[row].name = newHiscoreName(name);
    list[row].time = (unsigned short)(decodeHiscoreByte(bytes[at]) << 8 | decodeHiscoreByte(bytes[at + 1]));
    at += 2;
  }
  return HISCORE_ROWS;
}

void hiscoreBytes(HiscoreListEntry list[HISCORE_ROWS], std::string &bytes) {
  bytes.clear();
  for (int row = 0; row < HISCORE_ROWS; row++) {
    HiscoreListEntry &e = list[row];
    if (hiscoreRowEmpty(e)) {
      e.time = HISCORE_EMPTY;
      delete[] e.name;
      e.name = newHiscoreName("");
    }
    size_t length = e.name ? strnlen(e.name, HISCORE_NAME_MAX) : 0;
    for (size_t i = 0; i < length; i++) bytes += (char)encodeHiscoreByte((unsigned char)e.name[i]);
    bytes += (char)encodeHiscoreByte(0);
    bytes += (char)encodeHiscoreByte((unsigned char)(e.time >> 8));
    bytes += (char)encodeHiscoreByte((unsigned char)(e.time & 0xff));
  }
}

int hiscoreRowFor(const HiscoreListEntry list[HISCORE_ROWS], unsigned short t, long long ticks,
                  const long long rowTicks[HISCORE_ROWS]) {
  for (int at = 0; at < HISCORE_ROWS; at++) {
    // An empty row's 65534 is greater than a time up to 65533, so a new time can take the first
    // empty row here. With 249 in row 0 and the rest empty, a new 249 gets row 1, or row 0 if its
    // run took 9000 ticks against the row's 9100.
    if (list[at].time > t) return at;
    bool bothKept = ticks >= 0 && rowTicks && rowTicks[at] >= 0;
    if (list[at].time == t && !hiscoreRowEmpty(list[at]) && bothKept && rowTicks[at] > ticks) return at;
  }
  return -1;
}

int insertHiscore(HiscoreListEntry list[HISCORE_ROWS], unsigned short t) {
  return insertHiscoreAt(list, hiscoreRowFor(list, t), t);
}

int insertHiscoreAt(HiscoreListEntry list[HISCORE_ROWS], int at, unsigned short t) {
  if (at < 0 || at >= HISCORE_ROWS) return -1;
  // Only the name that drops off is freed; the others move down by pointer. The new row must then
  // give up its old pointer, or two rows would own the same array.
  delete[] list[HISCORE_ROWS - 1].name;
  for (int row = HISCORE_ROWS - 1; row > at; row--) list[row] = list[row - 1];
  list[at].time = t;
  list[at].name = nullptr;
  return at;
}

bool readHiscoreFile(HiscoreListEntry list[HISCORE_ROWS], const char *fileName) {
  emptyRows(list, 0);
  unreadFiles.erase(std::remove(unreadFiles.begin(), unreadFiles.end(), fileName), unreadFiles.end());
  std::string bytes;
  PlainFileRead read = readPlainFile(fileName, HISCORE_FILE_MAX_BYTES, bytes);
  if (read.status == PLAIN_FILE_MISSING) return false;
  if (read.status != PLAIN_FILE_READ) {
    unreadFiles.push_back(fileName);
    fprintf(stderr, "The best times in %s could not be read (%s): they are not saved there.\n", fileName,
            plainFileReason(read).c_str());
    return false;
  }
  hiscoreFromBytes(list, (const unsigned char *)bytes.data(), bytes.size());
  return true;
}

void loadHiscoreFile(const char *fileName) {
  // A file that was read but holds no whole row still counts as read, so it gives five empty rows
  // and not the default list.
  if (!readHiscoreFile(hiscore, fileName)) defaultHiscore(hiscore);
}

static int saveFailed(const char *fileName, int error) {
  fprintf(stderr, "The best times could not be saved to %s: %s\n", fileName, strerror(error));
  return 0;
}

// Names are matched by their exact text, so the read and the save have to spell the file name
// alike.
bool hiscoreFileUnread(const char *fileName) {
  return std::find(unreadFiles.begin(), unreadFiles.end(), fileName) != unreadFiles.end();
}

static int writeList(const char *fileName, HiscoreListEntry list[HISCORE_ROWS]) {
  // Said when the list was read.
  if (hiscoreFileUnread(fileName)) return 0;
  std::string bytes;
  hiscoreBytes(list, bytes);
  // A full disk or a crash never costs the old list.
  if (!replaceFile(fileName, bytes)) return saveFailed(fileName, errno);
  return 1;
}

int saveHiscoreFile(const char *fileName) { return writeList(fileName, hiscore); }

int keepHiscoreFile(const char *fileName, const HiscoreListEntry list[HISCORE_ROWS]) {
  // hiscoreBytes frees and replaces the names of empty rows, so it gets copies of the names; with
  // shared pointers the caller's rows would be left holding freed arrays.
  HiscoreListEntry copy[HISCORE_ROWS];
  for (int row = 0; row < HISCORE_ROWS; row++) {
    copy[row].time = list[row].time;
    copy[row].name = list[row].name ? newHiscoreName(list[row].name) : nullptr;
  }
  int written = writeList(fileName, copy);
  emptyRows(copy, 0);
  return written;
}

void loadHiscore() { loadHiscoreFile(HISCORE_FILE_NAME); }

void saveHiscore() { saveHiscoreFile(HISCORE_FILE_NAME); }

void keepHiscore() { keepHiscoreFile(HISCORE_FILE_NAME); }
