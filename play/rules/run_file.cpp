/*
 * Turns a run into text and back. Writing puts out header lines, one block for each level and a
 * closing "end" line; reading walks the lines once, tracking where it is with a few flags and a
 * bit mask, and checks tokens and course order after the walk. Errors found on a line carry its
 * number through Reader, later ones name the level. The file functions wrap these two conversions,
 * and levelHash() gives the value that ties a run to a level's title and cells.
 */
#include "play/rules/run_file.h"

#include <cstdio>

#include "editor/rules/level_file.h"
#include "platform/rules/file_read.h"
#include "platform/rules/file_replace.h"
#include "play/rules/replay.h"

namespace {
const char FIRST_LINE[] = "brumo2 run";
const size_t TOKEN_LINE = 100;  // a token line is wrapped before this many characters

// A value on one line: a control character is shown as '?'.
std::string oneLine(const std::string &text) {
  // A line break left in a title would start a new line in the file, and runFromText() refuses
  // control characters. The cast keeps bytes from 128 up, as in UTF-8, from counting as negative.
  std::string line = text;
  for (char &c : line)
    if ((unsigned char)c < 32) c = '?';
  return line;
}

std::string hashText(uint64_t hash) {
  // 16 digits and the terminating zero.
  char text[17];
  snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
  return text;
}

bool hashOf(const std::string &text, uint64_t &hash) {
  // Sixteen digits of 4 bits fill the 64 exactly, so the shift loses nothing. Only lower case is
  // accepted, as hashText() writes it.
  if (text.size() != 16) return false;
  hash = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    hash = hash << 4 | (uint64_t)digit;
  }
  return true;
}

// A whole number from 0 to `high`, digits only.
bool numberOf(const std::string &text, long high, long &value) {
  // Nine digits stay below 2^31, so the sum cannot overflow even a 32-bit long. `value` may be
  // changed although the result is false.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= high;
}

// The pieces of `text` between its `separator`s; a separator at the very end starts
// no piece.
std::vector<std::string> piecesOf(const std::string &text, char separator) {
  // Empty pieces in the middle are kept, so "a\n\nb\n" gives "a", "" and "b", and the reader's
  // line count stays right.
  std::vector<std::string> pieces;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

// Appends the tokens, wrapped over lines that start with a blank.
void appendTokens(std::string &text, const std::string &tokens) {
  std::string line = "tokens:";
  for (const std::string &token : piecesOf(tokens, ' ')) {
    if (token.empty()) continue;
    // At 95 characters a token of 4 still fits (100), one of 5 wraps (101). The last two tests
    // keep a line from being put out with no token on it, so an overlong token stands whole on its
    // own line.
    if (line.size() + 1 + token.size() > TOKEN_LINE && line != "tokens:" && line != " ") {
      text += line + "\n";
      line = " ";
    }
    if (line != " ") line += ' ';
    line += token;
  }
  text += line + "\n";
}

// Where the reading stands, for messages. fail() returns false so that a caller can report and
// leave in one statement.
struct Reader {
  RunFile &run;
  std::string &error;
  int line = 0;
  bool fail(const std::string &what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }
};

// What a level's block has had so far.
enum { HAS_TITLE = 1, HAS_HASH = 2, HAS_MOVES = 4, HAS_TIME = 8, HAS_TOKENS = 16, HAS_ALL = 31 };

// Built-in levels count from 1 in the file and from 0 in memory: "3" gives builtIn 2. A number out
// of range goes on to the file name test.
bool readLevelName(Reader &r, const std::string &value, LevelRun &level) {
  long number;
  if (numberOf(value, NUM_LEVELS, number) && number >= 1) {
    level.builtIn = (int)number - 1;
    return true;
  }
  if (!isLevelFileName(value)) return r.fail("\"" + value + "\" is neither a built-in level (1 to 11) nor a level file name");
  level.file = value;
  return true;
}

// Has to run before a new level is added, as the message takes the level's number from the size of
// the list. It names the first field missing: with title, hash and time (11) that is "moves".
bool blockWhole(Reader &r, int has) {
  if (has == HAS_ALL) return true;
  const char *missing = !(has & HAS_TITLE) ? "title" : !(has & HAS_HASH) ? "hash" : !(has & HAS_MOVES) ? "moves"
                        : !(has & HAS_TIME) ? "time" : "tokens";
  return r.fail(std::string("cut short: level ") + std::to_string(r.run.levels.size()) + " has no " + missing);
}
}  // namespace

uint64_t levelHash(const CourseClass &level) {
  // This is 64-bit FNV-1a, XOR before multiply. Any change to the constants, the order or the
  // bytes fed in changes the hashes, and runs already kept would no longer match their levels.
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (const char *c = level.title ? level.title : ""; *c; c++) add((unsigned char)*c);
  add(0);
  // The start cell is hashed as a start tile with its direction, whatever the map holds there, so
  // start position and direction count too.
  int start = level.startY * BOARD_W + level.startX;
  for (int cell = 0; cell < BOARD_CELLS; cell++)
    add(cell == start ? (unsigned char)(TILE_START_N + level.startDir) : level.map[cell]);
  return hash;
}

// Minutes grow past two digits instead of turning into hours: 75 gives "01:15", 6000 gives
// "100:00".
std::string runTimeText(int32_t seconds) {
  char text[32];
  snprintf(text, sizeof text, "%02ld:%02ld", (long)(seconds / 60), (long)(seconds % 60));
  return text;
}

bool runTimeOf(const std::string &text, int32_t &seconds) {
  size_t colon = text.find(':');
  long minutes, secs;
  // At least two digits before the colon and exactly two after it. With minutes up to 99999 the
  // seconds stay under 6 million, well inside int32_t.
  if (colon == std::string::npos || colon < 2 || text.size() - colon != 3) return false;
  if (!numberOf(text.substr(0, colon), 99999, minutes) || !numberOf(text.substr(colon + 1), 59, secs)) return false;
  seconds = (int32_t)(minutes * 60 + secs);
  return true;
}

// A course run states player and total even when they are empty or zero; other runs leave those
// out.
std::string runFileText(const RunFile &run) {
  std::string text = std::string(FIRST_LINE) + "\n";
  if (!run.course.empty()) text += "course: " + oneLine(run.course) + "\n";
  if (!run.course.empty() || !run.player.empty()) text += "player: " + oneLine(run.player) + "\n";
  if (!run.course.empty() || run.total != 0) text += "total: " + runTimeText(run.total) + "\n";
  for (const LevelRun &level : run.levels) {
    text += "\n";
    text += "level: " + (level.builtIn >= 0 ? std::to_string(level.builtIn + 1) : level.file) + "\n";
    text += "title: " + oneLine(level.title) + "\n";
    text += "hash: " + hashText(level.hash) + "\n";
    text += "moves: " + std::to_string(level.moves) + "\n";
    text += "time: " + runTimeText(level.seconds) + "\n";
    appendTokens(text, level.tokens);
  }
  text += "end\n";
  return text;
}

// `run` is filled as the lines are read, so after a false result it may hold part of a run.
bool runFromText(const std::string &text, RunFile &run, std::string &error) {
  run = RunFile();
  Reader r{run, error};
  int has = HAS_ALL;  // what the level being read has; nothing is missing before the first
  bool header = true, ended = false, inTokens = false;
  for (std::string line : piecesOf(text, '\n')) {
    r.line++;
    // Files with CRLF line ends are accepted; this must come before the control character test,
    // which would refuse the '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char c : line)
      if ((unsigned char)c < 32) return r.fail("not a run file: a control character in the line");
    if (r.line == 1) {
      if (line != FIRST_LINE) return r.fail("not a run file: it starts with \"brumo2 run\"");
      continue;
    }
    bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (ended) {
      if (blank) continue;
      return r.fail("something after the end line");
    }
    // Must come before the key tests, since a token line has no key. Its leading blank is kept and
    // parts its first token from the last one before: "a b" and " c" give "a b c". A blank or '#'
    // line ends the tokens.
    if (inTokens && line[0] == ' ' && !blank) {
      run.levels.back().tokens += line;
      continue;
    }
    inTokens = false;
    if (blank || line[0] == '#') continue;
    if (line == "end") {
      if (!blockWhole(r, has)) return false;
      ended = true;
      continue;
    }
    size_t colon = line.find(": ");
    // An empty value may have lost its trailing blank, as in "player:". Otherwise the first ": "
    // divides the line, so a title may contain more of them.
    if (colon == std::string::npos && line.back() == ':') colon = line.size() - 1;
    if (colon == std::string::npos) return r.fail("not understood: " + line.substr(0, 40));
    std::string key = line.substr(0, colon);
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    long number;
    if (key == "level") {
      // Closes the block before; at the first level `has` is still HAS_ALL and passes.
      if (!blockWhole(r, has)) return false;
      header = false;
      has = 0;
      run.levels.emplace_back();
      if (!readLevelName(r, value, run.levels.back())) return false;
      continue;
    }
    if (header) {
      if (key == "course" && !value.empty()) {
        run.course = value;
      } else if (key == "player") {
        run.player = value;
      } else if (key == "total") {
        if (!runTimeOf(value, run.total)) return r.fail("the total is not a time (MM:SS): " + value.substr(0, 20));
      } else {
        return r.fail("not understood before the first level: " + line.substr(0, 40));
      }
      continue;
    }
    // Fetched anew for each line, because adding a level can move the vector's elements.
    LevelRun &level = run.levels.back();
    int field = key == "title" ? HAS_TITLE : key == "hash" ? HAS_HASH : key == "moves" ? HAS_MOVES
                : key == "time" ? HAS_TIME : key == "tokens" ? HAS_TOKENS : 0;
    if (!field) return r.fail("not understood: " + line.substr(0, 40));
    if (has & field) return r.fail("the level has its " + key + " twice");
    has |= field;
    if (field == HAS_TITLE) {
      level.title = value;
    } else if (field == HAS_HASH) {
      if (!hashOf(value, level.hash)) return r.fail("the hash is not 16 hexadecimal digits: " + value.substr(0, 20));
    } else if (field == HAS_MOVES) {
      // The limit is the highest value of a 16-bit short, the type PlayState counts moves in.
      if (!numberOf(value, 32767, number)) return r.fail("the moves are not a number from 0 to 32767: " + value.substr(0, 20));
      level.moves = (int)number;
    } else if (field == HAS_TIME) {
      if (!runTimeOf(value, level.seconds)) return r.fail("the time is not a time (MM:SS): " + value.substr(0, 20));
    } else {
      level.tokens = value;
      inTokens = true;
    }
  }
  // A missing field is reported ahead of the missing end line, as it tells more closely where the
  // text stops.
  if (!ended) {
    if (!blockWhole(r, has)) return false;
    return r.fail("cut short: no end line");
  }
  if (run.levels.empty()) return r.fail("no level in the run");
  // Tokens can be checked only now, when their continuation lines have been joined.
  for (size_t i = 0; i < run.levels.size(); i++) {
    std::string bad;
    if (run.levels[i].tokens.find_first_not_of(' ') == std::string::npos) {
      error = "level " + std::to_string(i + 1) + ": no tokens";
      return false;
    }
    if (!tokensUnderstood(run.levels[i].tokens.c_str(), bad)) {
      error = "level " + std::to_string(i + 1) + ": token \"" + bad.substr(0, 20) + "\" is not understood";
      return false;
    }
  }
  // A run of the built-in course must have all its levels, in order; runs of other courses are not
  // held to a list here.
  if (run.course == BUILT_IN_COURSE) {
    if (run.levels.size() != (size_t)NUM_LEVELS) {
      error = "cut short: the course has 11 levels, the run " + std::to_string(run.levels.size());
      return false;
    }
    for (size_t i = 0; i < run.levels.size(); i++) {
      if (run.levels[i].builtIn != (int)i) {
        error = "level " + std::to_string(i + 1) + " of the course run is not built-in level " + std::to_string(i + 1);
        return false;
      }
    }
  }
  return true;
}

bool readRunFile(const char *fileName, RunFile &run, std::string &error) {
  std::string text;
  PlainFileRead read = readPlainFile(fileName, RUN_FILE_MAX, text);
  switch (read.status) {
    case PLAIN_FILE_READ: return runFromText(text, run, error);
    case PLAIN_FILE_FOLDER: error = "is a folder, not a run file"; break;
    case PLAIN_FILE_NOT_PLAIN: error = "is not a plain file"; break;
    case PLAIN_FILE_TOO_LARGE: error = "larger than 1 MiB: no run is that long"; break;
    default: error = "cannot be read: " + plainFileReason(read);
  }
  return false;
}

int writeRunFile(const char *fileName, const RunFile &run) { return replaceFile(fileName, runFileText(run)); }
