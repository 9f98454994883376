// brumo2-level: the level designer's tool. Writes built-in levels as level files,
// shows what a level holds, finds its fewest moves and replays solutions.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/level_file.h"
#include "play/course.h"
#include "play/course_data.h"
#include "editor/course_file.h"
#include "play/levels.h"
#include "play/level_text.h"
#include "play/replay.h"
#include "play/solver.h"

namespace {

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
    "  replay LEVEL \"SOLUTION\"    play the tokens (N W E S, wK) and print the outcome\n"
    "  course FILE.brc            check every level of a course: it reads, it can be\n"
    "                             finished, its fewest moves and the ones stored\n"
    "  --help                     this text\n"
    "\n"
    "Exit status: 0 done (solved, replay finished, every level of the course sound); 1 no\n"
    "solution, or the replay did not finish, or a level of the course cannot be finished\n"
    "or its stored fewest moves differ; 2 bad arguments, a level or course that cannot be\n"
    "read or a file that cannot be written (reason on stderr); 3 solve stopped at its\n"
    "bound on states.\n";

const char *const FACING[4] = {"north", "west", "east", "south"};
const int EXIT_OK = 0, EXIT_NO = 1, EXIT_BAD = 2, EXIT_BOUND = 3;

int usageError(const char *what) {
  fprintf(stderr, "brumo2-level: %s\n(brumo2-level --help lists the commands)\n", what);
  return EXIT_BAD;
}

bool allDigits(const char *text) {
  if (!*text) return false;
  for (const char *c = text; *c; c++)
    if (*c < '0' || *c > '9') return false;
  return true;
}

// Reads `text` as a whole number from `low` to `high`: digits only, no sign, no
// blanks, no overflow. Returns false for anything else.
bool parseNumber(const char *text, long low, long high, long &value) {
  if (!allDigits(text)) return false;
  errno = 0;
  long n = strtol(text, nullptr, 10);
  if (errno == ERANGE || n < low || n > high) return false;
  value = n;
  return true;
}

// A level as the tool works on it; `builtIn` is its index or -1.
struct Level {
  CourseClass course;
  int builtIn = -1;
  std::string name;
  ~Level() { releaseTitle(course); }
};

// Loads built-in level `text`, a number from 1 to 11.
bool loadBuiltIn(const char *text, Level &level) {
  long number;
  if (!parseNumber(text, 1, NUM_LEVELS, number)) {
    fprintf(stderr, "brumo2-level: there is no built-in level %s (1 to %d)\n", text, NUM_LEVELS);
    return false;
  }
  // loadCourse fills thisCourse; the tool takes the level over, title and all.
  loadCourse((short)(number - 1));
  level.course = thisCourse;
  thisCourse.title = nullptr;
  level.builtIn = (int)number - 1;
  level.name = "level " + std::to_string(number);
  return true;
}

bool loadGrid(const char *fileName, Level &level) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    fprintf(stderr, "brumo2-level: cannot open %s: %s\n", fileName, strerror(errno));
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> rows = rowsOfText(text);
  std::string error;
  level.course.bestMoves = 0;
  if (!courseFromRows(rows, level.course, error)) {
    fprintf(stderr, "brumo2-level: %s: %s\n", fileName, error.c_str());
    return false;
  }
  replaceTitle(level.course, "");
  level.name = fileName;
  return true;
}

bool loadLevelFile(const char *fileName, Level &level) {
  level.course.bestMoves = 0;
  if (!loadFromFile(level.course, fileName)) {
    FILE *f = fopen(fileName, "rb");
    if (!f) {
      fprintf(stderr, "brumo2-level: cannot open %s: %s\n", fileName, strerror(errno));
    } else {
      fclose(f);
      fprintf(stderr, "brumo2-level: %s is not a level file (cut short, a byte outside 95 to 127, or no start)\n",
              fileName);
    }
    return false;
  }
  level.name = fileName;
  return true;
}

// Reads the LEVEL argument at argv[at] (two words for --grid); advances `at`.
bool loadLevel(int argc, char **argv, int &at, Level &level) {
  if (at >= argc) {
    usageError("a level is missing");
    return false;
  }
  const char *arg = argv[at++];
  if (strcmp(arg, "--grid") == 0) {
    if (at >= argc) {
      usageError("--grid needs a file name");
      return false;
    }
    return loadGrid(argv[at++], level);
  }
  if (allDigits(arg)) return loadBuiltIn(arg, level);
  return loadLevelFile(arg, level);
}

int commandExport(int argc, char **argv) {
  if (argc != 4) return usageError("usage: brumo2-level export N FILE");
  Level level;
  if (!loadBuiltIn(argv[2], level)) return EXIT_BAD;
  if (!writeLevelFile(level.course, argv[3])) {
    fprintf(stderr, "brumo2-level: cannot write %s: %s\n", argv[3], strerror(errno));
    return EXIT_BAD;
  }
  return EXIT_OK;
}

int commandInfo(int argc, char **argv) {
  int at = 2;
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  if (at != argc) return usageError("usage: brumo2-level info LEVEL");
  const CourseClass &c = level.course;
  printf("title: %s\n", c.title ? c.title : "");
  printf("keys: %d\n", c.keys);
  if (level.builtIn >= 0 && c.bestMoves > 0)
    printf("best moves: %d\n", c.bestMoves);
  else
    printf("best moves: none\n");
  printf("start: %d %d %s\n", c.startX, c.startY, FACING[c.startDir & 3]);
  return EXIT_OK;
}

int commandGrid(int argc, char **argv) {
  int at = 2;
  Level level;
  if (!loadLevel(argc, argv, at, level)) return EXIT_BAD;
  if (at != argc) return usageError("usage: brumo2-level grid LEVEL");
  for (const std::string &row : rowsOfCourse(level.course)) printf("%s\n", row.c_str());
  return EXIT_OK;
}

int commandSolve(int argc, char **argv) {
  int at = 2;
  long maxStates = SOLVE_DEFAULT_MAX_STATES;
  bool everyWait = false;
  for (;;) {
    if (at < argc && strcmp(argv[at], "--max-states") == 0) {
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

  auto started = std::chrono::steady_clock::now();
  SolveResult result;
  solveLevel(level.course, maxStates, result, everyWait);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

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
  if (at + 1 != argc) return usageError("usage: brumo2-level replay LEVEL \"SOLUTION\"");
  ReplayResult result;
  int outcome = replaySolution(level.course, argv[at], result);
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

// One line of the course check's table.
void printCourseRow(size_t number, const CourseLevel &level, const char *fewest, const char *places,
                    const std::string &result) {
  char stored[16] = "-";
  if (level.fewestMoves > 0) snprintf(stored, sizeof stored, "%d", level.fewestMoves);
  printf("%5zu  %-8s  %6s  %6s  %8s  %s\n", number, level.name.c_str(), fewest, stored, places, result.c_str());
}

int commandCourse(int argc, char **argv) {
  if (argc != 3) return usageError("usage: brumo2-level course FILE.brc");
  const char *fileName = argv[2];
  CourseFile course;
  std::string error;
  if (readCourseFile(fileName, course, error) != COURSE_FILE_READ) {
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
    Level level;
    level.course.bestMoves = 0;
    if (!loadFromFile(level.course, file.c_str())) {
      FILE *f = fopen(file.c_str(), "rb");
      std::string why = f ? "not a level file" : strerror(errno);
      if (f) fclose(f);
      printCourseRow(i + 1, entry, "-", "-", "cannot be read: " + file + ": " + why);
      unreadable++;
      continue;
    }
    SolveResult result;
    solveLevel(level.course, SOLVE_DEFAULT_MAX_STATES, result);
    std::string places = std::to_string(result.states);
    if (result.status == SOLVE_SOLVED) {
      std::string moves = std::to_string(result.moves);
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
  printf("%zu levels: %d sound, %d cannot be read, %d cannot be finished, %d with other fewest moves stored, "
         "%d not decided\n",
         course.levels.size(), sound, unreadable, unfinishable, differing, undecided);
  if (unreadable) return EXIT_BAD;
  if (unfinishable || differing) return EXIT_NO;
  return undecided ? EXIT_BOUND : EXIT_OK;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return usageError("a command is missing");
  std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    fputs(USAGE, stdout);
    return EXIT_OK;
  }
  if (command == "export") return commandExport(argc, argv);
  if (command == "info") return commandInfo(argc, argv);
  if (command == "grid") return commandGrid(argc, argv);
  if (command == "solve") return commandSolve(argc, argv);
  if (command == "replay") return commandReplay(argc, argv);
  if (command == "course") return commandCourse(argc, argv);
  return usageError(("unknown command " + command).c_str());
}
