// The five best times of the built-in course and their file "score.hi". Plain data
// and files: nothing here draws or reads keys (the name prompt is enterHiscore).
//
// The file is five records in list order, each the name's characters, a zero byte,
// then the time's high and low byte, every byte stored encoded: a byte is shifted by
// the offset of its class (its two lowest bits), modulo 256. The offsets are
// multiples of four, so a stored byte keeps its class and decodes back.
#pragma once
#include <cstddef>
#include <string>

const int HISCORE_ROWS = 5;
const int HISCORE_NAME_MAX = 24;               // characters of a name, its zero not counted
const unsigned short HISCORE_EMPTY = 65534;    // the time of an empty row as the game stores it
const char HISCORE_FILE_NAME[] = "score.hi";   // in the current directory
// Five records are 135 bytes at most, and bytes behind them are never looked at; a
// file larger than this is no list of best times.
const size_t HISCORE_FILE_MAX_BYTES = 16 * 1024;

// One row: a total time in whole seconds and the name of the player who made it.
struct HiscoreListEntry {
  unsigned short time;  // any time above 65533 marks an empty row
  char *name;           // owned by the row (array new), or null
  HiscoreListEntry() : name(nullptr) {}
};

// The list, best time first; empty rows stand at the end. Among equal times the one
// entered earlier stands higher.
extern HiscoreListEntry hiscore[HISCORE_ROWS];

inline bool hiscoreRowEmpty(const HiscoreListEntry &row) { return row.time > 65533; }

unsigned char encodeHiscoreByte(unsigned char v);
unsigned char decodeHiscoreByte(unsigned char stored);

// The list a first run starts with: "du Vorin" in 04:09, four empty rows with no
// name. Releases the names the list held.
void defaultHiscore(HiscoreListEntry list[HISCORE_ROWS]);
// Five empty rows with no name. Releases the names the list held.
void emptyHiscore(HiscoreListEntry list[HISCORE_ROWS]);

// Reads the list from the bytes of a file. Rows are read as long as they are whole:
// a name ends with its zero within 25 bytes and two time bytes follow. The rows after
// the first one that is not whole (the file cut short, a name with no zero) are
// empty, with no name; bytes behind the fifth record are ignored. Releases the names
// the list held. Returns the number of whole rows read, 0 to 5.
int hiscoreFromBytes(HiscoreListEntry list[HISCORE_ROWS], const unsigned char *bytes, size_t size);

// The bytes of the file for the list. Empty rows are first set to 65534 with an empty
// name, as they are stored. A name is written up to its 24th character.
void hiscoreBytes(HiscoreListEntry list[HISCORE_ROWS], std::string &bytes);

// Puts the time `t` into the list at the first row whose time is greater: that row
// and the ones under it move one place down, and the fifth row drops off with its
// name. The new row's name is null, for the caller to fill. Returns the new row's
// index, or -1 when no row's time is greater (the list is left as it was).
int insertHiscore(HiscoreListEntry list[HISCORE_ROWS], unsigned short t);

// The row a new time `t` enters: the first whose time is greater, or whose time is
// the same in whole seconds but whose run took more ticks than the new one (`ticks`,
// and `rowTicks` for the rows, -1 where no run is kept or none is given). A tie that
// the ticks cannot tell apart keeps the older row above. -1 when no row gives way.
int hiscoreRowFor(const HiscoreListEntry list[HISCORE_ROWS], unsigned short t, long long ticks = -1,
                  const long long rowTicks[HISCORE_ROWS] = nullptr);

// Puts the time `t` into the list at row `at` as insertHiscore() does; returns `at`,
// or -1 (the list as it was) when `at` is no row.
int insertHiscoreAt(HiscoreListEntry list[HISCORE_ROWS], int at, unsigned short t);

// A new name array holding `text`.
char *newHiscoreName(const char *text);

// Fills `list` from the file `fileName` as hiscoreFromBytes reads it, without ever
// waiting on it (platform/rules/file_read). Returns false, the list empty, when the
// file is missing or cannot be read. Something that stands there and cannot be read
// (a named pipe, a folder or anything but a plain file, a file larger than
// HISCORE_FILE_MAX_BYTES, one closed to us) is said in one line on standard error and
// is never written over afterwards: the saves below leave it as it is until a read of
// the same name succeeds or finds nothing there.
bool readHiscoreFile(HiscoreListEntry list[HISCORE_ROWS], const char *fileName);
// Whether the last read of `fileName` found something there that it could not read:
// the saves leave it alone.
bool hiscoreFileUnread(const char *fileName);
// Fills hiscore from the file `fileName`; a file that is missing or cannot be read
// gives the default list, a damaged one what hiscoreFromBytes makes of it.
void loadHiscoreFile(const char *fileName);
// Writes hiscore to `fileName` without ever leaving a half-written file: the bytes go
// to a new file in the same folder, which replaces the old one only when every write
// and the close succeeded. On a failure the old file stays as it was, one line on
// standard error says why, and 0 is returned; nonzero on success. A file that the
// last read of its name could not read is left as it is, and 0 is returned.
int saveHiscoreFile(const char *fileName);
// Writes the same bytes as saveHiscoreFile() would for `list`, but leaves the rows in
// memory as they are (an empty row keeps a null name until the end).
int keepHiscoreFile(const char *fileName, const HiscoreListEntry list[HISCORE_ROWS] = hiscore);

// The same for "score.hi": read once at start-up, written at the end and as soon as a
// new best time has its name (keepHiscore()).
void loadHiscore();
void saveHiscore();
void keepHiscore();
