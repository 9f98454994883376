// brumo2-level: the level designer's tool. Writes built-in levels as level files,
// shows what a level holds, finds its fewest moves and replays solutions.
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/rules/level_file.h"
#include "play/rules/course.h"
#include "play/rules/course_data.h"
#include "editor/rules/course_file.h"
#include "platform/rules/file_read.h"
#include "play/rules/levels.h"
#include "play/rules/level_text.h"
#include "play/rules/replay.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "play/rules/solver.h"

namespace {

// Printed by --help. The level range and the exit statuses are spelled out by hand here, so a
// change to NUM_LEVELS, to the EXIT_ values or to a command's options has to be repeated in this
// text.
const char *const USAGE =
    "usage: brumo2-level COMMAND ...\n"
    "\n"
    "A LEVEL is one of:\n"
    "  N               built-in level N, 1 to 11\n"
    "  FILE            a level file (.bru); write ./N for a file named with digits only\n"
    "  --grid FILE     a text file of 20 lines of 20 letters in the legend of\n"
    "                  play/level_text.h (plus F f for pipe floors, n w s e for tree\n"
    "                  overhangs); lines starting with # are skipped\n"
    "\n"
    "Commands:\n"
    "  export N FILE              write built-in level N as a level file\n"
    "  info LEVEL                 print title, keys, best moves and start\n"
    "  grid LEVEL                 print the level as 20 lines of letters\n"
    "  solve [--max-states M] [--every-wait] LEVEL\n"
    "                             print the fewest moves and one shortest solution\n"
    "                             (default bound: 1000000 rest states); --every-wait\n"
    "                             tries every wait before every move of a level with\n"
    "                             spinpipes (slow; a check of the quicker search)\n"
    "  replay LEVEL \"SOLUTION\"    play the tokens (N W E S, wK; recordings also NK, @T,\n"
    "                             tK, pT) and print the outcome\n"
    "  verify [--course] [FILE...]\n"
    "                             replay each run file without a display and say whether\n"
    "                             it holds; with no FILE, every run kept in the player's\n"
    "                             folder (--course alone: only the course's solutions);\n"
    "                             --course: the course's recorded solutions against their\n"
    "                             stored fewest moves\n"
    "  course FILE.brc            check every level of a course: it reads, it can be\n"
    "                             finished, its fewest moves and the ones stored\n"
    "  --help                     this text\n"
    "\n"
    "Exit status: 0 done (solved, replay finished, every level of the course sound); 1 no\n"
    "solution, or the replay did not finish, or a level of the course cannot be finished\n"
    "or its stored fewest moves differ; 2 bad arguments, a level or course that cannot be\n"
    "read or a file that cannot be written (reason on stderr); 3 solve stopped at its\n"
    "bound on states. verify: the number of runs that fail (at most 125), 0 when all hold.\n";

// Indexed by a course's startDir, so the order is part of the meaning: 0 north, 1 west, 2 east, 3
// south. It does not run clockwise.
const char *const FACING[4] = {"north", "west", "east", "south"};
// A grid is 20 lines of 20 letters with comments around them; a file larger than this
// is no grid.
const size_t GRID_FILE_MAX_BYTES = 64 * 1024;
// The statuses the commands return to the shell. commandVerify differs: once its arguments are
// accepted, it returns a count of failures instead.
const int EXIT_OK = 0, EXIT_NO = 1, EXIT_BAD = 2, EXIT_BOUND = 3;

// Hands back EXIT_BAD so that a command can print its complaint and leave in one return statement.
// loadLevel calls it for the message alone and returns false.
int usageError(const char *what) {
  fprintf(stderr, "brumo2-level: %s\n(brumo2-level --help lists the commands)\n", what);
  return EXIT_BAD;
}

// Also decides how loadLevel takes a LEVEL word: "7" is a built-in level, while "./7" has other
// characters and is a file name.
bool allDigits(const char *text) {
  // The loop finds nothing to object to in an empty word, which would then pass as a number.
  if (!*text) return false;
  for (const char *c = text; *c; c++)
    if (*c < '0' || *c > '9') return false;
  return true;
}

// Reads `text` as a whole number from `low` to `high`: digits only, no sign, no
// blanks, no overflow. Returns false for anything else.
bool parseNumber(const char *text, long low, long high, long &value) {
  // strtol alone would skip leading blanks, accept a sign and stop quietly at trailing letters.
  // With those ruled out here, its end pointer is not needed.
  if (!allDigits(text)) return false;
  // strtol sets errno on overflow but does not clear it on success, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  long n = strtol(text, nullptr, 10);
  // On overflow strtol returns LONG_MAX, which would pass the range test when `high` is LONG_MAX,
  // as it is for --max-states; only errno tells the two apart. `value` keeps its old content on
  // every refusal.
  if (errno == ERANGE || n < low || n > high) return false;
  value = n;
  return true;
}

// A level as the tool works on it; `builtIn` is its index or -1.
struct Level {
  CourseClass course;
  // Counted from 0, so level 1 has index 0. commandInfo reads it to decide whether best moves may
  // be shown.
  int builtIn = -1;
  std::string name;
  // The title belongs to the Level, so each early return in a command releases it without further
  // code.
  ~Level() { releaseTitle(course); }
};

// Loads built-in level `text`, a number from 1 to 11.
bool loadBuiltIn(const char *text, Level &level) {
  long number;
  // The user counts from 1 and the course index from 0: "3" loads index 2.
  if (!parseNumber(text, 1, NUM_LEVELS, number)) {
    fprintf(stderr, "brumo2-level: there is no built-in level %s (1 to %d)\n", text, NUM_LEVELS);
    return false;
  }
  // loadCourse fills thisCourse; the tool takes the level over, title and all.
  loadCourse((short)(number - 1));
  level.course = thisCourse;
  // After the assignment both courses point at the same title. Clearing this one leaves the Level
  // as the only owner; otherwise ~Level would release a title that thisCourse still points to.
  thisCourse.title = nullptr;
  level.builtIn = (int)number - 1;
  level.name = "level " + std::to_string(number);
  return true;
}

// Goes from file to text to rows to course, and stops at the first step that fails with the reason
// on stderr.
bool loadGrid(const char *fileName, Level &level) {
  std::string text;
  PlainFileRead read = readPlainFile(fileName, GRID_FILE_MAX_BYTES, text);
  if (read.status != PLAIN_FILE_READ) {
    fprintf(stderr, "brumo2-level: cannot open %s: %s\n", fileName, plainFileReason(read).c_str());
    return false;
  }
  std::vector<std::string> rows = rowsOfText(text);
  std::string error;
  // Grid text has no place for best moves; 0 stands for "none stored", which is how the checks for
  // bestMoves > 0 read it.
  level.course.bestMoves = 0;
  if (!courseFromRows(rows, level.course, error)) {
    fprintf(stderr, "brumo2-level: %s: %s\n", fileName, error.c_str());
    return false;
  }
  replaceTitle(level.course, "");
  level.name = fileName;
  return true;
}

// Serves as a marker as well as a message: loadLevelFile compares the reason with it to pick its
// longer explanation, while commandCourse prints it as it is.
const char NOT_A_LEVEL_FILE[] = "not a level file";

// Reads the level file `fileName` into `level`; false with the reason in `why`: the
// file's own, or NOT_A_LEVEL_FILE for one that reads but holds no level.
bool readLevelFile(const char *fileName, Level &level, std::string &why) {
  // Set before anything can fail, so the level does not carry a number of best moves that was
  // never read.
  level.course.bestMoves = 0;
  std::string bytes;
  PlainFileRead read = readPlainFile(fileName, LEVEL_FILE_MAX_BYTES, bytes);
  if (read.status != PLAIN_FILE_READ) {
    why = plainFileReason(read);
    return false;
  }
  if (!levelFromBytes(level.course, (const unsigned char *)bytes.data(), bytes.size())) {
    why = NOT_A_LEVEL_FILE;
    return false;
  }
  level.name = fileName;
  return true;
}

bool loadLevelFile(const char *fileName, Level &level) {
  std::string why;
  if (readLevelFile(fileName, level, why)) return true;
  // Compares the characters, not the addresses, because `why` is a std::string.
  if (why == NOT_A_LEVEL_FILE)
    fprintf(stderr, "brumo2-level: %s is not a level file (cut short, a byte outside 95 to 127, or no start)\n",
            fileName);
  else
    fprintf(stderr, "brumo2-level: cannot open %s: %s\n", fileName, why.c_str());
  return false;
}

// Reads the LEVEL argument at argv[at] (two words for --grid); advances `at`.
bool loadLevel(int argc, char **argv, int &at, Level &level) {
  if (at >= argc) {
    usageError("a level is missing");
    return false;
  }
  // `at` ends just past the level, whether that took one word or two, and the caller then checks
  // what is left. For "info --grid F" argc is 4 and `at` goes from 2 to 4, so nothing is left
  // over.
  const char *arg = argv[at++];
  if (strcmp(arg, "--grid") == 0) {
    if (at >= argc) {
      usageError("--grid needs a file name");
      return false;
    }
    return loadGrid(argv[at++], level);
  }
  // A word of digits is not tried as a file when there is no such level: "99" is reported as a
  // missing built-in level.
  if (allDigits(arg)) return loadBuiltIn(arg, level);
  return loadLevelFile(arg, level);
}

int commandExport(int argc, char **argv) {
  if (argc != 4) return usageError("usage: brumo2-level export N FILE");
  Level level;
  // Calls loadBuiltIn directly instead of loadLevel, so this command takes neither a level file
  // nor a grid.
  if (!loadBuiltIn(argv[2], level)) return EXIT_BAD;
  if (!writeLevelFile(level.course, argv[3])) {
    // The reason comes from errno as the failed write left it, so no other library call may come
    // between the two.
    fprintf(stderr, "brumo2-level: cannot write %s: %s\n", argv[3], strerror(errno));
    return EXIT_BAD;
  }
  return EXIT_OK;
}

int commandInfo(int argc, char **argv) {
  int at = 2;
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  // Can only be checked after loading, since a LEVEL may be one word or two.
  if (at != argc) return usageError("usage: brumo2-level info LEVEL");
  const CourseClass &c = level.course;
  printf("title: %s\n", c.title ? c.title : "");
  printf("keys: %d\n", c.keys);
  // Level files and grids are loaded with best moves of 0 and a `builtIn` of -1, so they print
  // "none".
  if (level.builtIn >= 0 && c.bestMoves > 0)
    printf("best moves: %d\n", c.bestMoves);
  else
    printf("best moves: none\n");
  // The mask keeps the index within the four names whatever number the course holds.
  printf("start: %d %d %s\n", c.startX, c.startY, FACING[c.startDir & 3]);
  return EXIT_OK;
}

int commandGrid(int argc, char **argv) {
  int at = 2;
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  if (at != argc) return usageError("usage: brumo2-level grid LEVEL");
  // Prints the rows from the loaded course, not from the source text, so the # lines of a --grid
  // file do not come back.
  for (const std::string &row : rowsOfCourse(level.course)) printf("%s\n", row.c_str());
  return EXIT_OK;
}

int commandSolve(int argc, char **argv) {
  int at = 2;
  long maxStates = SOLVE_DEFAULT_MAX_STATES;
  bool everyWait = false;
  // Takes options in any order until the first word that is neither; a repeated --max-states
  // overrides the earlier one. For "solve --max-states 500 7", `at` moves from 2 to 4 and the
  // level is argv[4]. An option after the level is left over and ends in the usage message.
  for (;;) {
    if (at < argc && strcmp(argv[at], "--max-states") == 0) {
      // The test for a following word comes first, so parseNumber is not handed the null that ends
      // argv.
      if (at + 1 >= argc || !parseNumber(argv[at + 1], 1, LONG_MAX, maxStates)) {
        std::string what = "--max-states needs a whole number from 1 to " + std::to_string(LONG_MAX);
        if (at + 1 < argc) what += std::string(", not ") + argv[at + 1];
        return usageError(what.c_str());
      }
      at += 2;
    } else if (at < argc && strcmp(argv[at], "--every-wait") == 0) {
      everyWait = true;
      at++;
    } else {
      break;
    }
  }
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  if (at != argc) return usageError("usage: brumo2-level solve [--max-states M] [--every-wait] LEVEL");

  // A steady clock is not moved by changes to the system time. It starts after loading, so the
  // seconds printed are those of the search alone.
  auto started = std::chrono::steady_clock::now();
  SolveResult result;
  solveLevel(level.course, maxStates, result, everyWait);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The three cases return by themselves; any other status drops out of the switch to the message
  // below it.
  switch (result.status) {
    case SOLVE_SOLVED:
      printf("fewest moves: %d\n", result.moves);
      printf("solution: %s\n", result.solution.c_str());
      printf("states: %ld, %.2f s\n", result.states, seconds);
      return EXIT_OK;
    case SOLVE_NO_SOLUTION:
      printf("no solution\n");
      printf("states: %ld, %.2f s\n", result.states, seconds);
      return EXIT_NO;
    // Reaching the bound says nothing about whether the level can be solved, so it has a status of
    // its own, apart from "no solution".
    case SOLVE_BOUND:
      printf("stopped at the bound of %ld states: nothing proven\n", maxStates);
      printf("states: %ld, %.2f s\n", result.states, seconds);
      return EXIT_BOUND;
  }
  fprintf(stderr, "brumo2-level: the search could not follow a change of the board\n");
  return EXIT_BAD;
}

int commandReplay(int argc, char **argv) {
  int at = 2;
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  // Exactly one word must remain, so a solution with blanks in it has to be quoted in the shell.
  if (at + 1 != argc) return usageError("usage: brumo2-level replay LEVEL \"SOLUTION\"");
  ReplayResult result;
  int outcome = replaySolution(level.course, argv[at], result);
  // A negative outcome means a token could not be read, and no result is printed. Otherwise
  // result.finished decides the exit status.
  if (outcome < 0) {
    fprintf(stderr, "brumo2-level: token \"%s\" is not N, W, E, S or wK\n", result.badToken.c_str());
    return EXIT_BAD;
  }
  printf("%s\n", result.finished ? "finished" : "not finished");
  printf("moves: %d\n", result.moves);
  printf("passes: %ld\n", result.passes);
  if (result.tokensLeft > 0) printf("tokens after the finish: %d (ignored)\n", result.tokensLeft);
  return result.finished ? EXIT_OK : EXIT_NO;
}

// The player's folder, where the game keeps its runs when the launcher starts it.
std::string playerFolder() {
  const char *data = getenv("XDG_DATA_HOME");
  // The XDG rules ask for an absolute path here, so a relative one is ignored and the folder under
  // HOME is used.
  if (data && *data == '/') return std::string(data) + "/brumo2";
  const char *home = getenv("HOME");
  return std::string(home ? home : "") + "/.local/share/brumo2";
}

// The run files in `folder`, by name.
std::vector<std::string> runFilesIn(const std::string &folder) {
  std::vector<std::string> files;
  DIR *dir = opendir(folder.c_str());
  // A folder that cannot be opened counts as one without runs; verify then reports 0 runs and
  // exits with 0.
  if (!dir) return files;
  const size_t extension = strlen(RUN_FILE_EXTENSION);
  while (dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    // The length test keeps the subtraction of unsigned sizes from wrapping round, and also passes
    // over a file whose whole name is the extension.
    if (name.size() > extension && name.compare(name.size() - extension, extension, RUN_FILE_EXTENSION) == 0)
      files.push_back(folder + "/" + name);
  }
  closedir(dir);
  // readdir promises no order, so sorting keeps the report the same from one call to the next. The
  // order is by character: a name with 10 comes before one with 2.
  std::sort(files.begin(), files.end());
  return files;
}

std::string quoted(const std::string &title) { return "\"" + title + "\""; }

std::string levelName(const LevelRun &level) {
  return "level " + (level.builtIn >= 0 ? std::to_string(level.builtIn + 1) : level.file);
}

// What a run is: "course run (built-in) of Ada, 11 levels, 201 moves, 04:09" or
// "level 1 \"Welcome ...\", 8 moves, 00:12".
std::string whatRunIs(const RunFile &run) {
  // Only a run without a course name and with exactly one level is described as a level; all
  // others are summed up as a course run.
  if (run.course.empty() && run.levels.size() == 1) {
    const LevelRun &level = run.levels[0];
    return levelName(level) + " " + quoted(level.title) + ", " + std::to_string(level.moves) + " moves, " +
           runTimeText(level.seconds);
  }
  // The moves are added up from the levels, but the time shown is the run's own total, which
  // verifyFile reports when checkRun finds that it differs.
  int moves = 0;
  for (const LevelRun &level : run.levels) moves += level.moves;
  std::string what = "course run";
  if (!run.course.empty()) what += " (" + run.course + ")";
  if (!run.player.empty()) what += " of " + run.player;
  return what + ", " + std::to_string(run.levels.size()) + " levels, " + std::to_string(moves) + " moves, " +
         runTimeText(run.total);
}

// Checks one run file; prints its line and returns whether it holds.
bool verifyFile(const std::string &fileName) {
  RunFile run;
  std::string error;
  // A run file that cannot be read gets its line too and counts as a failure.
  if (!readRunFile(fileName.c_str(), run, error)) {
    printf("%s: %s\n", fileName.c_str(), error.c_str());
    return false;
  }
  // A run names its own levels' files as they lie beside it.
  size_t slash = fileName.rfind('/');
  // "x" gives an empty folder, "/x" gives "/" and "/runs/x" gives "/runs". The root needs its own
  // case because cutting at position 0 would leave nothing.
  std::string folder = slash == std::string::npos ? "" : slash == 0 ? "/" : fileName.substr(0, slash);
  RunCheck check = checkRun(run, folder);
  std::string verdict = runVerdictText(check.verdict);
  if (check.verdict == RUN_NO_LEVEL) verdict = check.detail;
  // check.level is an index into the run's levels, negative when the verdict concerns no single
  // level. The level is named only where there are several to choose from.
  if (check.level >= 0 && run.levels.size() > 1) verdict = levelName(run.levels[check.level]) + ": " + verdict;
  if (check.level < 0 && check.verdict == RUN_TIME_DIFFERS) verdict += " (the total is not the sum of the levels' times)";
  printf("%s: %s: %s\n", fileName.c_str(), whatRunIs(run).c_str(), verdict.c_str());
  return check.verdict == RUN_HOLDS;
}

// Replays each recorded solution of the course and holds its moves against the
// level's stored fewest moves; prints a line for each and returns how many fail.
int verifyCourse(int &runs) {
  // The count of replays is added to `runs`, so the caller can go on counting run files in the
  // same total.
  int failed = 0;
  for (int index = 0; index < NUM_LEVELS; index++) {
    CourseClass level;
    loadCourseLevel(level, (short)index);
    ReplayResult result;
    int outcome = replaySolution(level, COURSE_SOLUTIONS[index], result);
    std::string verdict = "holds";
    // Only 1 counts as finished, so a recorded solution with an unreadable token fails here as
    // well.
    if (outcome != 1) {
      verdict = "does not finish";
    } else if (level.bestMoves > 0 && result.moves != level.bestMoves) {
      verdict = "moves differ";
    }
    std::string fewest = level.bestMoves > 0 ? "fewest " + std::to_string(level.bestMoves) : "no fewest stored";
    printf("course level %d %s: solution of %d moves, %s: %s\n", index + 1, quoted(level.title).c_str(), result.moves,
           fewest.c_str(), verdict.c_str());
    // This is a bare CourseClass, not a Level, so its title has to be released by hand, and only
    // after the line above has printed it.
    releaseTitle(level);
    runs++;
    // The verdict's text doubles as the result: rewording "holds" above without changing it here
    // would count every level as failed.
    if (verdict != "holds") failed++;
  }
  return failed;
}

int commandVerify(int argc, char **argv) {
  bool course = false;
  std::vector<std::string> files;
  for (int at = 2; at < argc; at++) {
    if (strcmp(argv[at], "--course") == 0) {
      course = true;
    } else if (strncmp(argv[at], "--", 2) == 0) {
      // Other words starting with -- are refused, not taken as files; a file with such a name can
      // be given as ./--name.
      return usageError("usage: brumo2-level verify [--course] [FILE...]");
    } else {
      files.push_back(argv[at]);
    }
  }
  int runs = 0, failed = 0;
  if (course) failed += verifyCourse(runs);
  // The player's folder is searched only when the command line asks for nothing else, so --course
  // alone leaves the player's runs out.
  if (files.empty() && !course) files = runFilesIn(playerFolder());
  for (const std::string &file : files) {
    runs++;
    if (!verifyFile(file)) failed++;
  }
  printf("%d runs, %d hold, %d fail\n", runs, runs - failed, failed);
  // An exit status keeps only eight bits, so 256 failures would read as 0, and shells use values
  // above 125 for their own reports.
  return std::min(failed, 125);
}

// One line of the course check's table.
void printCourseRow(size_t number, const CourseLevel &level, const char *fewest, const char *places,
                    const std::string &result) {
  // Room for any positive int, which has at most 10 digits, and its end mark; the dash stays when
  // no fewest moves are stored.
  char stored[16] = "-";
  if (level.fewestMoves > 0) snprintf(stored, sizeof stored, "%d", level.fewestMoves);
  // The widths match the heading printed by commandCourse, so the two have to be changed together.
  // Level names have at most 8 characters, which fits their column.
  printf("%5zu  %-8s  %6s  %6s  %8s  %s\n", number, level.name.c_str(), fewest, stored, places, result.c_str());
}

int commandCourse(int argc, char **argv) {
  if (argc != 3) return usageError("usage: brumo2-level course FILE.brc");
  const char *fileName = argv[2];
  CourseFile course;
  std::string error;
  int read = readCourseFile(fileName, course, error);
  if (read == COURSE_FILE_UNREADABLE) {
    fprintf(stderr, "brumo2-level: cannot open %s: %s\n", fileName, error.c_str());
    return EXIT_BAD;
  }
  // The file could be opened but does not hold a course, so the message explains the format; the
  // exit status is the same as for a file that cannot be opened.
  if (read != COURSE_FILE_READ) {
    fprintf(stderr,
            "brumo2-level: %s is not a course: %s\n(a course file is its title on a line, then one level a line:\n"
            "the level file's name without .bru, 1 to 8 letters, digits or underscores, perhaps\n"
            "followed by its fewest moves; blank lines and lines starting with # are skipped)\n",
            fileName, error.c_str());
    return EXIT_BAD;
  }
  printf("course: %s, %zu level%s\n", course.title.c_str(), course.levels.size(),
         course.levels.size() == 1 ? "" : "s");
  printf("level  file      fewest  stored    places  result\n");
  int unreadable = 0, unfinishable = 0, differing = 0, undecided = 0, sound = 0;
  for (size_t i = 0; i < course.levels.size(); i++) {
    const CourseLevel &entry = course.levels[i];
    std::string file = courseLevelFile(fileName, entry.name);
    // Declared inside the loop so that each level's title is released before the next is read,
    // also on `continue`.
    Level level;
    std::string why;
    // One bad level does not end the check: it is counted, the table goes on, and the exit status
    // is settled after the last row.
    if (!readLevelFile(file.c_str(), level, why)) {
      printCourseRow(i + 1, entry, "-", "-", "cannot be read: " + file + ": " + why);
      unreadable++;
      continue;
    }
    SolveResult result;
    solveLevel(level.course, SOLVE_DEFAULT_MAX_STATES, result);
    std::string places = std::to_string(result.states);
    if (result.status == SOLVE_SOLVED) {
      std::string moves = std::to_string(result.moves);
      // 0 means the course stores no number for this level, so there is nothing to compare and
      // being finishable is enough.
      if (entry.fewestMoves == 0) {
        printCourseRow(i + 1, entry, moves.c_str(), places.c_str(), "finishable, no fewest moves stored");
        sound++;
      } else if (entry.fewestMoves != result.moves) {
        printCourseRow(i + 1, entry, moves.c_str(), places.c_str(), "the stored fewest moves differ");
        differing++;
      } else {
        printCourseRow(i + 1, entry, moves.c_str(), places.c_str(), "ok");
        sound++;
      }
    } else if (result.status == SOLVE_NO_SOLUTION) {
      printCourseRow(i + 1, entry, "-", places.c_str(), "cannot be finished");
      unfinishable++;
    } else {
      printCourseRow(i + 1, entry, "-", places.c_str(), "not decided: the search stopped at its bound");
      undecided++;
    }
  }
  // Each level adds to exactly one of the five counters, so together they make up the number of
  // levels.
  printf("%zu levels: %d sound, %d cannot be read, %d cannot be finished, %d with other fewest moves stored, "
         "%d not decided\n",
         course.levels.size(), sound, unreadable, unfinishable, differing, undecided);
  // The gravest finding decides: one unreadable level and two with differing moves give 2,
  // differing moves and an undecided level give 1, and undecided levels alone give 3.
  if (unreadable) return EXIT_BAD;
  if (unfinishable || differing) return EXIT_NO;
  return undecided ? EXIT_BOUND : EXIT_OK;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return usageError("a command is missing");
  std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    // Help that was asked for goes to stdout with status 0, unlike usageError, which writes to
    // stderr. fputs prints the text as it stands, without looking for % formats.
    fputs(USAGE, stdout);
    return EXIT_OK;
  }
  // Commands receive the whole argv, so their own arguments start at argv[2].
  if (command == "export") return commandExport(argc, argv);
  if (command == "info") return commandInfo(argc, argv);
  if (command == "grid") return commandGrid(argc, argv);
  if (command == "solve") return commandSolve(argc, argv);
  if (command == "replay") return commandReplay(argc, argv);
  if (command == "verify") return commandVerify(argc, argv);
  if (command == "course") return commandCourse(argc, argv);
  // The joined string lives until the call has returned, so the pointer from c_str stays valid
  // while the message is printed.
  return usageError(("unknown command " + command).c_str());
}
