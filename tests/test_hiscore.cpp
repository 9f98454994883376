// The best-times list and its file "score.hi": the encoding, reading whatever a file
// holds, writing without ever losing the old list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "screens/rules/hiscore.h"
#include "hiscore_rows.h"
#include "support_files.h"

namespace {

// One record as the file stores it: the name, its zero and the time, encoded.
std::string record(const std::string &name, unsigned short time) {
  std::string plain = name;
  plain += '\0';
  plain += (char)(time >> 8);
  plain += (char)(time & 0xff);
  std::string stored;
  for (char c : plain) stored += (char)encodeHiscoreByte((unsigned char)c);
  return stored;
}

std::string hex(const std::string &bytes) {
  std::string out;
  char two[3];
  for (unsigned char c : bytes) {
    snprintf(two, sizeof two, "%02x", c);
    out += two;
  }
  return out;
}

// The names of the files in a folder.
std::vector<std::string> filesIn(const std::string &dir) {
  std::vector<std::string> names;
  FILE *p = popen(("ls -A " + dir).c_str(), "r");
  char line[256];
  while (p && fgets(line, sizeof line, p)) {
    line[strcspn(line, "\n")] = '\0';
    names.push_back(line);
  }
  if (p) pclose(p);
  return names;
}

const std::string A24 = "abcdefghijklmnopqrstuvwx";  // 24 characters, the longest name

class HiscoreFile : public ::testing::Test {
 protected:
  std::string dir = scratchDir();
  std::string path = dir + "/score.hi";
  void TearDown() override { releaseList(hiscore); }
};

TEST(HiscoreEncoding, EveryByteValueDecodesBackAndKeepsItsClass) {
  bool seen[256] = {};
  int unchanged = 0;
  for (int v = 0; v < 256; v++) {
    unsigned char stored = encodeHiscoreByte((unsigned char)v);
    EXPECT_EQ(decodeHiscoreByte(stored), v);
    EXPECT_EQ(stored & 3, v & 3) << "the stored byte keeps the class of " << v;
    EXPECT_FALSE(seen[stored]) << "two values are stored as " << (int)stored;
    seen[stored] = true;
    unchanged += stored == v;
  }
  EXPECT_EQ(unchanged, 0) << "every byte is stored shifted";
}

TEST_F(HiscoreFile, AListWrittenAndReadBackIsUnchanged) {
  setList(hiscore, {{0, A24}, {59, "Anna Maria di Lorenzo"}, {600, " lead and trail "}, {6000, "x"}, {65533, "~!@#$%^&*()_+{}|:\"<>?`-="}});
  std::vector<Row> written = rowsOf(hiscore);
  ASSERT_TRUE(saveHiscoreFile(path.c_str()));
  EXPECT_EQ(readFile(path).size(), 24u + 21 + 16 + 1 + 24 + 5 * 3);
  setList(hiscore, {{1, "other"}, {2, NO_NAME}, {3, NO_NAME}, {4, NO_NAME}, {5, NO_NAME}});
  loadHiscoreFile(path.c_str());
  EXPECT_EQ(rowsOf(hiscore), written);
}

TEST_F(HiscoreFile, EmptyRowsAreWrittenAs65534WithAnEmptyName) {
  // 65535 counts as empty as well; a name in an empty row is not kept.
  setList(hiscore, {{100, "Ann"}, {65535, "ghost"}, {65534, NO_NAME}, {65535, NO_NAME}, {65534, ""}});
  ASSERT_TRUE(saveHiscoreFile(path.c_str()));
  std::vector<Row> expected = {{100, "Ann"}, {65534, ""}, {65534, ""}, {65534, ""}, {65534, ""}};
  EXPECT_EQ(rowsOf(hiscore), expected) << "the list in memory as it was written";
  EXPECT_EQ(hex(readFile(path)), hex(record("Ann", 100) + record("", 65534) + record("", 65534) +
                                     record("", 65534) + record("", 65534)));
  loadHiscoreFile(path.c_str());
  EXPECT_EQ(rowsOf(hiscore), expected);

  // A file written by someone else with 65535 in it: shown as empty, written as 65534.
  writeFile(path, record("Bo", 7) + record("Cy", 65535) + record("", 65535) + record("", 65534) + record("", 65534));
  loadHiscoreFile(path.c_str());
  EXPECT_TRUE(hiscoreRowEmpty(hiscore[1]));
  ASSERT_TRUE(saveHiscoreFile(path.c_str()));
  EXPECT_EQ(hex(readFile(path)), hex(record("Bo", 7) + record("", 65534) + record("", 65534) +
                                     record("", 65534) + record("", 65534)));
}

TEST_F(HiscoreFile, EveryByteValueSurvivesTheFile) {
  // Names made of the characters 1 to 255, times with every value in each byte.
  for (int first = 0; first < 256; first += 5) {
    std::vector<Row> rows;
    for (int r = 0; r < HISCORE_ROWS; r++) {
      int b = (first + r) % 256;
      std::string name;
      for (int i = 0; i < 24; i++) name += (char)(1 + (b + i * 11) % 255);
      rows.push_back({(unsigned short)(b << 8 | (255 - b)), name});
    }
    setList(hiscore, rows);
    ASSERT_TRUE(saveHiscoreFile(path.c_str()));
    setList(hiscore, {{1, NO_NAME}, {2, NO_NAME}, {3, NO_NAME}, {4, NO_NAME}, {5, NO_NAME}});
    loadHiscoreFile(path.c_str());
    EXPECT_EQ(rowsOf(hiscore), rows) << "rows starting with byte " << first;
  }
}

TEST_F(HiscoreFile, WithoutAFileTheListIsTheDefaultOneAndWrites23Bytes) {
  loadHiscoreFile(path.c_str());
  std::vector<Row> first = {{249, "du Vorin"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}};
  EXPECT_EQ(rowsOf(hiscore), first);
  ASSERT_TRUE(saveHiscoreFile(path.c_str()));
  std::string bytes = readFile(path);
  EXPECT_EQ(bytes.size(), 23u);
  EXPECT_EQ(hex(bytes), "c01d7c8a4fa611a25c5ca15cdf325cdf325cdf325cdf32");
  EXPECT_EQ(hex(bytes), hex(record("du Vorin", 249) + record("", 65534) + record("", 65534) + record("", 65534) +
                            record("", 65534)));
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"score.hi"}) << "no temporary file is left";
}

TEST_F(HiscoreFile, ADamagedFileKeepsTheRowsReadWhole) {
  const std::string r1 = record("Ann", 100), r2 = record("Bo", 200), r3 = record(A24, 300), r4 = record("Di", 400),
                    r5 = record("", 65534);
  const std::string whole = r1 + r2 + r3 + r4 + r5;
  const std::string noZero(25, (char)encodeHiscoreByte('z'));
  const std::vector<Row> all = {{100, "Ann"}, {200, "Bo"}, {300, A24}, {400, "Di"}, {65534, ""}};
  const struct {
    const char *name;
    std::string bytes;
    int whole;  // rows kept from `all`; the others come back empty without a name
  } cases[] = {
    {"empty file", "", 0},
    {"cut inside the first name", r1.substr(0, 2), 0},
    {"cut inside the third name", r1 + r2 + r3.substr(0, 10), 2},
    {"cut between a name and its time", r1 + r2.substr(0, 3), 1},
    {"cut between the two time bytes", r1 + r2 + r3 + r4.substr(0, 4), 3},
    {"the last byte missing", whole.substr(0, whole.size() - 1), 4},
    {"no zero within 25 bytes in the first name", noZero + r2, 0},
    {"no zero within 25 bytes in the fourth name", r1 + r2 + r3 + noZero + r5, 3},
    {"a long run of name bytes", r1 + std::string(4000, (char)encodeHiscoreByte('q')), 1},
    {"bytes left over", whole + record("Extra", 1) + "junk", 5},
    {"whole", whole, 5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.bytes);
    loadHiscoreFile(path.c_str());
    std::vector<Row> expected = all;
    for (int i = c.whole; i < HISCORE_ROWS; i++) expected[i] = {HISCORE_EMPTY, NO_NAME};
    EXPECT_EQ(rowsOf(hiscore), expected);
  }
}

// Runs saveHiscoreFile(path) in a child process after `setUp` has run there; returns
// the child's result (or -1 when it did not end normally) and what it printed on
// standard error.
int saveInChild(const std::string &path, void (*setUp)(), std::string &errors) {
  int out[2];
  if (pipe(out) != 0) return -1;
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    dup2(out[1], 2);
    setUp();
    _exit(saveHiscoreFile(path.c_str()) ? 1 : 0);
  }
  close(out[1]);
  char buf[512];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) errors.append(buf, (size_t)n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder the game may not write in; root may write anywhere, so the child gives
// up root first.
void withoutWriteRights() {
  if (geteuid() == 0) {
    const passwd *nobody = getpwnam("nobody");
    if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(99);
  }
}

// A disk that fills up after 10 bytes: the file size limit makes writes fail the way
// a full disk does (a short write, then an error).
void diskFullAfter10Bytes() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = {10, 10};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
}

TEST_F(HiscoreFile, AFailedWriteLeavesTheOldFileWhole) {
  const struct {
    const char *name;
    void (*setUp)();
    mode_t folderMode;
  } cases[] = {
    {"read-only folder and file", withoutWriteRights, 0555},
    {"full disk", diskFullAfter10Bytes, 0755},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    chmod(dir.c_str(), 0755);
    chmod(path.c_str(), 0644);
    setList(hiscore, {{100, "Old one"}, {200, A24}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
    ASSERT_TRUE(saveHiscoreFile(path.c_str()));
    // A file that may be written is written in place when its folder may not be.
    chmod(path.c_str(), 0444);
    const std::string old = readFile(path);
    setList(hiscore, {{50, "New one"}, {60, "Newer"}, {100, "Old one"}, {200, A24}, {65534, NO_NAME}});

    chmod(dir.c_str(), c.folderMode);
    std::string errors;
    int result = saveInChild(path, c.setUp, errors);
    chmod(dir.c_str(), 0755);
    ASSERT_NE(result, 99) << "the child could not set up the failure";
    EXPECT_EQ(result, 0) << "the save is reported as failed";
    EXPECT_EQ(hex(readFile(path)), hex(old)) << "the old file is whole";
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"score.hi"}) << "no temporary file is left";
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line on standard error: " << errors;
    EXPECT_NE(errors.find("score.hi"), std::string::npos) << errors;
  }
}

// A player may write the file but not its folder: no new file can be made beside it,
// so the file is written in place, and standard error says so.
TEST_F(HiscoreFile, AWritableFileInAFolderClosedToUsIsWrittenInPlace) {
  const struct {
    const char *name;
    std::string old;
  } cases[] = {
    {"a longer old file", std::string(200, 'x')},
    {"a shorter old file", std::string(3, 'x')},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    chmod(dir.c_str(), 0755);
    writeFile(path, c.old);
    chmod(path.c_str(), 0666);
    setList(hiscore, {{50, "New one"}, {60, A24}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
    std::string expected;
    hiscoreBytes(hiscore, expected);

    chmod(dir.c_str(), 0555);
    std::string errors;
    int result = saveInChild(path, withoutWriteRights, errors);
    chmod(dir.c_str(), 0755);
    ASSERT_NE(result, 99) << "the child could not give up root";
    EXPECT_EQ(result, 1) << errors;
    EXPECT_EQ(hex(readFile(path)), hex(expected)) << "the whole list and nothing of the old file";
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"score.hi"});
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line on standard error: " << errors;
    EXPECT_NE(errors.find("score.hi is written in place"), std::string::npos) << errors;
  }
}

TEST_F(HiscoreFile, ASaveReplacesTheOldFile) {
  writeFile(path, std::string(200, 'x'));
  setList(hiscore, {{100, "Ann"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
  ASSERT_TRUE(saveHiscoreFile(path.c_str()));
  EXPECT_EQ(readFile(path).size(), 6u + 4 * 3) << "nothing of the longer old file is left";
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"score.hi"});
}

}  // namespace

// Where a new time enters: under every row of less or the same time, unless a tie in
// whole seconds is told apart by the ticks of the runs behind both.
TEST(HiscoreRow, TiesAreToldApartByTicksWhereBothRunsAreKept) {
  HiscoreListEntry list[HISCORE_ROWS];
  setList(list, {{100, "A"}, {120, "B"}, {120, "C"}, {150, "D"}, {65534, NO_NAME}});
  const long long NONE = -1;
  const struct {
    const char *what;
    unsigned short time;
    long long ticks;
    long long rowTicks[HISCORE_ROWS];
    int row;
  } cases[] = {
    {"faster than all", 99, 1800, {NONE, NONE, NONE, NONE, NONE}, 0},
    {"between two times", 110, 2000, {1820, NONE, NONE, NONE, NONE}, 1},
    {"a tie without runs keeps the older rows above", 120, 2184, {NONE, NONE, NONE, NONE, NONE}, 3},
    {"a tie with fewer ticks than the first of its time", 120, 2184, {NONE, 2190, 2186, NONE, NONE}, 1},
    {"a tie with fewer ticks than the second of its time", 120, 2184, {NONE, 2180, 2186, NONE, NONE}, 2},
    {"a tie with as many ticks stays under", 120, 2186, {NONE, 2186, 2186, NONE, NONE}, 3},
    {"a tie whose own run is not kept", 120, NONE, {NONE, 2190, 2190, NONE, NONE}, 3},
    {"a tie with a row whose run is not kept", 120, 2184, {NONE, NONE, 2190, NONE, NONE}, 2},
    {"into the empty row", 151, 2800, {NONE, NONE, NONE, NONE, NONE}, 4},
    {"no tie with an empty row", 65534, 9000, {NONE, NONE, NONE, NONE, 9999}, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hiscoreRowFor(list, c.time, c.ticks, c.rowTicks), c.row);
  }
  EXPECT_EQ(hiscoreRowFor(list, 120), 3) << "without ticks, as the list always took a new time";
  EXPECT_EQ(insertHiscoreAt(list, 1, 120), 1);
  EXPECT_EQ(rowsOf(list), (std::vector<Row>{{100, "A"}, {120, NO_NAME}, {120, "B"}, {120, "C"}, {150, "D"}}));
  EXPECT_EQ(insertHiscoreAt(list, 5, 120), -1);
  releaseList(list);
}
