// The game's timings, each against what it has to keep up with, printed as the rows of
// a table: the start-up of the real game to its window and first frame, its intro and
// its title menu's answer to keys, a gamepad plugged in and out; one engine pass, the solver on every built-in
// level, full and dirty board redraws on the display and on a memory bitmap, a key's
// way into the game's wait, the slide's pace and the credits' scroll in the real loops
// on the real 60 Hz beat. Runs on an X display of 640 x 480 x 8 (bench/run.sh starts
// an Xvfb); the CPU of the waiting screens is measured by bench/run.sh.
// Usage: brumo2_bench BUILD_DIR
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "play/board_draw.h"
#include "play/attempt.h"
#include "play/check_run.h"
#include "play/rules/course.h"
#include "play/rules/hint_table.h"
#include "play/rules/level_check.h"
#include "play/rules/levels.h"
#include "play/rules/position.h"
#include "play/play_loop.h"
#include "play/practice_play.h"
#include "play/rules/replay.h"
#include "play/rules/course_data.h"
#include "play/rules/rules.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "play/rules/solver.h"
#include "presentation/colours.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/ending.h"
#include "shell/course_sequence.h"
#include "shell/game_data.h"

// The library's own flush of its display connection (XSync under its lock), exported
// by its X driver: after it the X server has put on the display what was drawn.
extern "C" void _xwin_flush_buffers(void);

namespace {

const double FRAME_MS = 1000.0 / 60.0;
const double CELL_MS = 200.0;  // a slide's pace: 12 steps of 2 pixels, one a retrace
const double CREDITS_MS = 15000.0;
const double SECOND_MS = 1000.0;
// The intro: 59 retraces of the measurement, 52 fade-in steps of 50 ms, 52 fade-out
// steps of 25 ms.
const double INTRO_MS = 59 * FRAME_MS + 52 * 50.0 + 52 * 25.0;

double msSince(long long startNs) { return (steadyNs() - startNs) / 1e6; }

struct Figure {
  double median, p95;
};

Figure figureOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  size_t n = ms.size();
  double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  return {median, ms[std::min(n - 1, (size_t)std::ceil(0.95 * n) - 1)]};
}

// Runs `body` `runs` times, each after `setUp` (not timed); milliseconds of each run.
std::vector<double> timeRuns(int runs, const std::function<void()> &setUp, const std::function<void()> &body) {
  std::vector<double> ms;
  for (int i = 0; i < runs; i++) {
    setUp();
    long long start = steadyNs();
    body();
    ms.push_back(msSince(start));
  }
  return ms;
}

std::string duration(double ms) {
  char text[32];
  if (ms < 0.001) snprintf(text, sizeof text, "%.0f ns", ms * 1e6);
  else if (ms < 1) snprintf(text, sizeof text, "%.2f µs", ms * 1e3);
  else if (ms < 1000) snprintf(text, sizeof text, "%.2f ms", ms);
  else snprintf(text, sizeof text, "%.3f s", ms / 1000);
  return text;
}

// Two significant digits, without an exponent.
std::string ratio(double r) {
  if (r <= 0) return "0";
  int decimals = r >= 1 ? 2 : std::min(12, 1 - (int)std::floor(std::log10(r)));
  char text[32];
  snprintf(text, sizeof text, "%.*f", decimals, r);
  return text;
}

void row(const std::string &what, Figure f, const std::string &reference, double referenceMs, bool single = false) {
  printf("| %s | %s | %s | %s | %s |\n", what.c_str(), duration(f.median).c_str(),
         single ? "" : duration(f.p95).c_str(), reference.c_str(), ratio(f.median / referenceMs).c_str());
  fflush(stdout);
}

const char *const DIR_NAMES[4] = {"north", "west", "east", "south"};

// The level loaded into thisCourse with the hero idle on his start, as play begins.
PlayState idleStart(CourseClass &course, long &pass) {
  PlayState p;
  resetPlay(p, course);
  p.spinBeat = spinBeatOf(tickOfPass(0));
  while (!heroIdle(p)) playPass(p, course, tickOfPass(pass++), NO_KEYS);
  return p;
}

// The longest slide from the start of built-in level `level`: its direction and cells.
int longestSlide(short level, int &cells) {
  loadCourse(level);
  int best = -1;
  cells = 0;
  for (int dir = 0; dir < 4; dir++) {
    CourseClass course = thisCourse;
    long pass = 0;
    PlayState p = idleStart(course, pass);
    int x = p.heroX, y = p.heroY;
    playPass(p, course, tickOfPass(pass++), dirKeysOf(dir));
    while (!heroIdle(p)) playPass(p, course, tickOfPass(pass++), NO_KEYS);
    int length = std::abs(p.heroX - x) + std::abs(p.heroY - y);
    if (length > cells) cells = length, best = dir;
  }
  return best;
}

// One pass of the rules while a slide is under way: every pass of the longest slide of
// level 1, from the key to the rest, timed together and divided by their number.
void enginePass() {
  int cells;
  int dir = longestSlide(0, cells);
  CourseClass course;
  PlayState p;
  long pass = 0;
  int passes = 0;
  std::vector<double> perPass;
  for (int run = 0; run < 2000; run++) {
    course = thisCourse;
    pass = 0;
    p = idleStart(course, pass);
    long long start = steadyNs();
    int n = 1;
    playPass(p, course, tickOfPass(pass++), dirKeysOf(dir));
    while (!heroIdle(p)) playPass(p, course, tickOfPass(pass++), NO_KEYS), n++;
    perPass.push_back(msSince(start) / n);
    passes = n;
  }
  char what[128];
  snprintf(what, sizeof what, "Engine pass (`playPass`, level 1, a slide of %d cells %s: %d passes)", cells,
           DIR_NAMES[dir], passes);
  row(what, figureOf(perPass), "60 Hz frame (16.7 ms)", FRAME_MS);
}

// The solver's medians before it was made faster, five runs a level as below, built
// as the bench is and measured on the machine of the README's table: each level's row
// is set against its old figure, and the whole course against the quarter second in
// which the editor's check is to answer it.
const double SOLVER_BEFORE_MS[NUM_LEVELS] = {0.135, 0.296, 0.831, 1.31, 0.0653, 2.02,
                                             0.138, 3.84, 1.03, 2.05, 256.6};
const double SOLVER_COURSE_MS = 250.0;

void solver() {
  std::vector<double> course(5, 0.0);
  for (short level = 0; level < NUM_LEVELS; level++) {
    loadCourse(level);
    SolveResult result;
    std::vector<double> ms = timeRuns(5, [] {}, [&] { solveLevel(thisCourse, SOLVE_DEFAULT_MAX_STATES, result); });
    for (size_t run = 0; run < ms.size(); run++) course[run] += ms[run];
    char what[128], before[64];
    snprintf(what, sizeof what, "Solver (`solveLevel`), level %d: %d moves, %ld states%s", level + 1, result.moves,
             result.states, result.status == SOLVE_SOLVED ? "" : " (NOT SOLVED)");
    snprintf(before, sizeof before, "%s (the solver before)", duration(SOLVER_BEFORE_MS[level]).c_str());
    row(what, figureOf(ms), before, SOLVER_BEFORE_MS[level]);
  }
  row("Solver, the eleven levels one after another", figureOf(course), "250 ms (the editor's check)",
      SOLVER_COURSE_MS);
}

// The open-file prompt's names in a folder of many files: read and sorted once when
// the prompt opens, then one step of Up or Down.
void promptNames() {
  char pattern[] = "/tmp/brumo2-bench.XXXXXX";
  if (!mkdtemp(pattern)) return;
  const std::string dir = pattern;
  std::vector<std::string> files;
  for (int i = 0; i < 600; i++) files.push_back(dir + "/lvl" + std::to_string((i * 7919) % 1000) + ".bru");
  for (int i = 0; i < 100; i++) files.push_back(dir + "/course" + std::to_string(i) + ".brc");
  for (int i = 0; i < 300; i++) files.push_back(dir + "/other" + std::to_string(i) + ".txt");
  for (const std::string &f : files) close(open(f.c_str(), O_CREAT | O_WRONLY, 0644));
  std::vector<std::string> names;
  std::vector<double> listed = timeRuns(50, [&] { names.clear(); }, [&] {
    addFileStems(dir.c_str(), LEVEL_FILE_EXTENSION, names);
    addFileStems(dir.c_str(), COURSE_FILE_EXTENSION, names);
  });
  std::string text = "lvl5";
  std::vector<double> stepped = timeRuns(1000, [] {}, [&] { text = steppedName(names, text, 1); });
  char what[160];
  snprintf(what, sizeof what, "Open-file prompt, the names of a folder of %zu files read and sorted (%zu levels and courses)",
           files.size(), names.size());
  row(what, figureOf(listed), "60 Hz frame (16.7 ms)", FRAME_MS);
  row("Open-file prompt, one step of Up or Down through them (`steppedName`)", figureOf(stepped),
      "60 Hz frame (16.7 ms)", FRAME_MS);
  for (const std::string &f : files) unlink(f.c_str());
  rmdir(dir.c_str());
}

// The check of the last level as the editor and an own level's banner run it: stretches
// of slices with a rest of a millisecond between them, in which the picture is shown
// and the display handled, against the same search in one go.
void checkInStretches() {
  CourseClass last;
  loadCourseLevel(last, NUM_LEVELS - 1);
  SolveResult result;
  Figure whole = figureOf(timeRuns(5, [] {}, [&] { solveLevel(last, SOLVE_DEFAULT_MAX_STATES, result); }));
  int stretches = 0;
  std::vector<double> ms = timeRuns(5, [&] { stretches = 0; }, [&] {
    LevelCheck check;
    startCheckRun(check, last);
    while (workOnCheck(check) == CHECK_WORKING) stretches++;
    stretches++;
  });
  char what[160];
  snprintf(what, sizeof what,
           "The check of level 11 between the display's rests (`workOnCheck`), to its answer: %d stretches", stretches);
  row(what, figureOf(ms), duration(whole.median) + " (the search in one go)", whole.median);
  releaseTitle(last);
}

// The hint and the dead-end word of practice: the solver from a position, run as the
// game runs the editor's check (stretches between the display's rests, workOnCheck),
// on the dearest level of each course that comes with the game (the one whose solve
// from the start takes longest): from its start, from the middle of a shortest
// solution, from the dearest rest of seeded random tries (the check runs after every
// move that comes to rest, with a way left or none), from the dearest dead end those
// tries met, and the dearest dead end the level can have: the level with its gates
// walled in, where the search goes through every place it can reach. Each against the
// quarter second in which the answer is to show.
const double HINT_MS = 250.0;

struct BenchLevel {
  std::string name;
  CourseClass level;
};

// The time to the check's answer from `at`, five runs; its verdict and places in the
// last two.
Figure checkFrom(const Position &at, int &verdict, long &states) {
  std::vector<double> ms = timeRuns(5, [] {}, [&] {
    LevelCheck check;
    startCheckFrom(check, at, 0);
    while (workOnCheck(check) == CHECK_WORKING) {
    }
    verdict = check.verdict;
    states = check.states;
  });
  return figureOf(ms);
}

void hintRow(const std::string &what, const Position &at) {
  int verdict;
  long states;
  Figure f = checkFrom(at, verdict, states);
  char text[256];
  snprintf(text, sizeof text, "%s: %s, %ld places", what.c_str(),
           verdict == CHECK_FINISHABLE ? "a way left" : verdict == CHECK_UNFINISHABLE ? "no way left" : "NOT DECIDED",
           states);
  row(text, f, "250 ms (an answer on the panel)", HINT_MS);
}

// Practice on the screen, from Brumo come to rest at `at`: the rest met (startPractice()
// starts the search from it) to its answer on the panel, through the play loop's passes,
// each running a stretch of the search (practiceWork()) with the display's rest of a
// millisecond after it, as the game runs between a move and the word or the hint.
void practiceRow(const std::string &what, const Position &at) {
  Attempt a;
  a.level = &at.level;
  a.banners = false;
  a.practice = true;
  Board b;
  Recording record;
  PracticeSearch search;
  Practice practice;
  PassSource source;
  int passes = 0, status = SOLVE_WORKING;
  std::vector<double> ms = timeRuns(5,
      [&] {
        drawAttempt(b, a);
        set_pallete(basePal);
        b.level = at.level;
        b.level.title = nullptr;
        b.play = at.play;
        long now = rawclock();
        b.play.spinBeat = spinBeatOf(now);
        b.play.lastTick = now;
        drawBoard(b.play, b.level);
        showPictureNow();
        search.table.known.clear();  // nothing known: each run searches
        startRecording(record, b.level, now);
        source.record = &record;
        source.practice = &practice;
      },
      [&] {
        startPractice(practice, search, b, record, rawclock());
        for (passes = 0; search.searching; passes++) playLoopPass(b, source);
        SolveResult answer;
        status = answerAt(search, positionInPlay(b.level, b.play, rawclock()), answer);
      });
  char text[300];
  snprintf(text, sizeof text, "%s: %s, %d passes", what.c_str(),
           status == SOLVE_SOLVED ? "a way left" : status == SOLVE_NO_SOLUTION ? "the word shown" : "NOT DECIDED", passes);
  row(text, figureOf(ms), "250 ms (an answer on the panel)", HINT_MS);
}

std::string tokensOfMove(int wait, int dir) {
  std::string move(1, "NWES"[dir]);
  return wait > 0 ? "w" + std::to_string(wait) + " " + move : move;
}

void hints(const std::string &build) {
  std::vector<BenchLevel> courses[2];
  for (short i = 0; i < NUM_LEVELS; i++) {
    courses[0].push_back({"level " + std::to_string(i + 1), CourseClass()});
    loadCourseLevel(courses[0].back().level, i);
  }
  const std::string wildwood = build + "/courses/wildwood.brc";
  CourseFile course;
  std::string error;
  if (readCourseFile(wildwood.c_str(), course, error) != COURSE_FILE_READ || readCourseLevels(wildwood, course) >= 0) {
    fprintf(stderr, "brumo2_bench: %s cannot be read: %s\n", wildwood.c_str(), error.c_str());
    return;
  }
  for (const CourseLevel &entry : course.levels) {
    courses[1].push_back({"The Wildwood's " + entry.name, CourseClass()});
    courses[1].back().level.bestMoves = 0;
    levelFromBytes(courses[1].back().level, (const unsigned char *)entry.bytes.data(), entry.bytes.size());
  }
  std::mt19937 random(32);
  for (std::vector<BenchLevel> &levels : courses) {
    const BenchLevel *dearest = nullptr;
    double dearestMs = -1;
    for (const BenchLevel &l : levels) {
      SolveResult result;
      long long start = steadyNs();
      solveLevel(l.level, SOLVE_DEFAULT_MAX_STATES, result);
      if (msSince(start) > dearestMs) dearestMs = msSince(start), dearest = &l;
    }
    const CourseClass &level = dearest->level;
    SolveResult whole;
    solveLevel(level, SOLVE_DEFAULT_MAX_STATES, whole);
    std::string bad;
    Position start, middle;
    positionAfter(level, "", start, bad);
    hintRow("Hint from the start of " + dearest->name, start);
    // The middle: the first half of the moves of the shortest solution.
    std::string half;
    int moves = 0;
    for (size_t at = 0; at < whole.solution.size() && moves < whole.moves / 2; at++) {
      half += whole.solution[at];
      if (whole.solution[at] >= 'A' && whole.solution[at] <= 'Z') moves++;
    }
    positionAfter(level, half.c_str(), middle, bad);
    hintRow("Hint from the middle of " + dearest->name + " (" + std::to_string(middle.play.moves) + " of " +
                std::to_string(whole.moves) + " moves made)",
            middle);
    // Ten tries of 40 random moves, some after a wait; the search after each, once.
    Position dearestRest, dearestDeadEnd;
    double restMs = -1, deadEndMs = -1;
    int rests = 0, deadEnds = 0;
    for (int tryNumber = 0; tryNumber < 10; tryNumber++) {
      std::string tokens;
      for (int move = 0; move < 40; move++) {
        int wait = random() % 3 == 0 ? (int)(random() % 90) : 0;
        std::string next = (tokens.empty() ? "" : tokens + " ") + tokensOfMove(wait, random() % 4);
        Position at;
        positionAfter(level, next.c_str(), at, bad);
        if (at.finished) break;
        tokens = next;
        SolveResult result;
        long long searched = steadyNs();
        int status = solveFrom(at, SOLVE_DEFAULT_MAX_STATES, result);
        double ms = msSince(searched);
        rests++;
        if (ms > restMs) restMs = ms, dearestRest = at;
        if (status == SOLVE_NO_SOLUTION) {
          deadEnds++;
          if (ms > deadEndMs) deadEndMs = ms, dearestDeadEnd = at;
          break;
        }
      }
    }
    hintRow("The check after a move, the dearest rest of " + std::to_string(rests) + " in 10 random tries on " +
                dearest->name,
            dearestRest);
    if (deadEnds > 0) {
      hintRow("The check at the dearest of " + std::to_string(deadEnds) + " dead ends met in those tries", dearestDeadEnd);
    }
    // One key more than the board holds: the gates never open, and the search goes
    // through every place the level lets the hero reach before it says so.
    CourseClass locked = level;
    locked.keys = keysOnBoard(level) + 1;
    Position everywhere;
    positionAfter(locked, "", everywhere, bad);
    hintRow("A dead end's check at its dearest: " + dearest->name + " with gates that never open", everywhere);
    practiceRow("Practice on the screen, the rest to the answer through the play loop's passes, the dearest rest of "
                "those tries on " + dearest->name, dearestRest);
    practiceRow("Practice on the screen, the same for the dead end at its dearest on " + dearest->name, everywhere);
    // The answers along the way of the search from the start, kept in the table of
    // the try: the hint from the middle again, without a search.
    HintTable table;
    keepAnswer(table, start, whole);
    SolveResult answer;
    bool known = false;
    Figure fromTable = figureOf(timeRuns(100, [] {}, [&] { known = answerFromTable(table, middle, answer); }));
    char what[200];
    snprintf(what, sizeof what, "Hint from the table of the try, the middle of %s again (`answerFromTable`)%s",
             dearest->name.c_str(), known ? "" : ": NOT KNOWN");
    row(what, fromTable, "250 ms (an answer on the panel)", HINT_MS);
  }
  for (std::vector<BenchLevel> &levels : courses)
    for (BenchLevel &l : levels) releaseTitle(l.level);
}

// Checking runs: the eleven recorded solutions of the course against their fewest
// moves, and a course run kept from real play (bench/course.run, recorded by the
// whole-course end-to-end test) read and replayed, as brumo2-level verify does; each
// level alone, and all of it together against the second it may take.
void checkingRuns(const std::string &source) {
  const std::string runFile = source + "/bench/course.run";
  RunFile kept;
  std::string error;
  if (!readRunFile(runFile.c_str(), kept, error)) {
    printf("| Checking runs: %s %s | | | | |\n", runFile.c_str(), error.c_str());
    return;
  }
  std::vector<CourseClass> levels(NUM_LEVELS);
  for (int i = 0; i < NUM_LEVELS; i++) loadCourseLevel(levels[i], (short)i);
  const int RUNS = 20;
  std::vector<double> together(RUNS, 0.0);
  for (int i = 0; i < NUM_LEVELS; i++) {
    ReplayResult result;
    bool holds = true;
    std::vector<double> ms = timeRuns(RUNS, [] {}, [&] {
      holds = replaySolution(levels[i], COURSE_SOLUTIONS[i], result) == 1 &&
              (levels[i].bestMoves == 0 || result.moves == levels[i].bestMoves);
    });
    for (int r = 0; r < RUNS; r++) together[r] += ms[r];
    char what[160];
    snprintf(what, sizeof what, "Checking the course's solution of level %d: %ld passes%s", i + 1, result.passes,
             holds ? "" : " (DOES NOT HOLD)");
    row(what, figureOf(ms), "1 s / 22 (all of it in a second)", SECOND_MS / 22);
  }
  for (size_t i = 0; i < kept.levels.size(); i++) {
    const CourseClass &level = levels[kept.levels[i].builtIn];
    ReplayResult result;
    replaySolution(level, kept.levels[i].tokens.c_str(), result);
    int verdict = RUN_HOLDS;
    std::vector<double> ms = timeRuns(RUNS, [] {}, [&] { verdict = checkLevelRun(kept.levels[i], level); });
    char what[160];
    snprintf(what, sizeof what, "Checking level %zu of a kept course run (%s, %ld passes): %s", i + 1,
             runTimeText(kept.levels[i].seconds).c_str(), result.passes, runVerdictText(verdict));
    row(what, figureOf(ms), "1 s / 22 (all of it in a second)", SECOND_MS / 22);
  }
  // The whole kept run as the level tool checks it: read from its file, then checked.
  std::vector<double> ms = timeRuns(RUNS, [] {}, [&] {
    RunFile run;
    readRunFile(runFile.c_str(), run, error);
    checkRun(run, "");
  });
  for (int r = 0; r < RUNS; r++) together[r] += ms[r];
  row("Checking a kept course run (`readRunFile`, `checkRun`)", figureOf(ms), "1 s / 2", SECOND_MS / 2);
  row("Checking the eleven solutions and one kept course run, together", figureOf(together), "1 s", SECOND_MS);
  for (CourseClass &level : levels) releaseTitle(level);
}

// --- The real game started under the display ------------------------------------

int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

// The pixel value at (x, y) of window `w`, or -1 when it cannot be read yet.
long pixelAt(Display *d, Window w, int x, int y) {
  XImage *image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return -1;
  long value = (long)XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return value;
}

void pauseMs(double ms) { sleepUntilNs(steadyNs() + (long long)(ms * 1e6)); }

struct StartUp {
  double mapped, firstFrame, intro;  // ms; negative when not seen
  std::vector<double> keyResponses;  // ms from a key sent to the menu's marks moving
};

// A key going down or up as the keyboard makes it (through the display's test
// extension, as xdotool does), to the window that has the focus: the game's.
void sendKey(Display *d, KeySym sym, bool down) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), down, CurrentTime);
  XFlush(d);
}

// The title menu's answer to Down and Up in turn, each a while after the last, so that
// the menu sleeps in its wait for a key: from the key sent to the mark above the first
// entry (row 320, drawn while the first entry is marked) seen changed.
void keyResponses(Display *d, Window w, long background, std::vector<double> &ms) {
  long long start = steadyNs();
  while (pixelAt(d, w, 300, 320) == background && msSince(start) < 5000) pauseMs(1);
  pauseMs(300);
  for (int i = 0; i < 4; i++) {
    KeySym sym = i % 2 == 0 ? XK_Down : XK_Up;
    long before = pixelAt(d, w, 300, 320);
    long long sent = steadyNs();
    sendKey(d, sym, true);
    while (pixelAt(d, w, 300, 320) == before && msSince(sent) < 1000) pauseMs(0.1);
    if (msSince(sent) < 1000) ms.push_back(msSince(sent));
    sendKey(d, sym, false);
    pauseMs(300);
  }
}

// Starts the game in `folder`, as a player's exec does, and watches the display: the
// game's window mapped, the intro's first frame (the screen cleared to the
// background, read at a point the intro never draws on), and the title menu (its
// stem drawn where the intro showed background); then times the menu's answer to
// keys, and asks the game to end.
StartUp startGame(const std::string &game, const std::string &folder) {
  StartUp s = {-1, -1, -1, {}};
  Display *d = XOpenDisplay(nullptr);
  if (!d) return s;
  XSetErrorHandler(ignoreXErrors);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  long long start = steadyNs();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(game.c_str(), game.c_str(), (char *)nullptr);
    _exit(127);
  }

  Window window = 0;
  while (!window && msSince(start) < 10000) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      XWindowAttributes a;
      if (e.type == MapNotify && XGetWindowAttributes(d, e.xmap.window, &a) && a.width == 640 && a.height == 480) {
        window = e.xmap.window;
        s.mapped = msSince(start);
      }
    }
    if (!window) {
      pollfd fd = {ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, 1);
    }
  }
  if (window) {
    // The window's first content: the library clears the screen to colour 0 when it
    // sets the mode, and the intro clears it to the background.
    long blank = -1, background = -1;
    while (background < 0 && msSince(start) < 10000) {
      long v = pixelAt(d, window, 320, 120);
      if (blank < 0) blank = v;
      else if (v >= 0 && v != blank) background = v, s.firstFrame = msSince(start);
      pauseMs(0.25);
    }
    long long shown = steadyNs();
    while (background >= 0 && msSince(start) < 20000) {
      long v = pixelAt(d, window, 244, 400);
      if (v >= 0 && v != background) {
        s.intro = msSince(shown);
        break;
      }
      pauseMs(1);
    }
    if (s.intro >= 0) keyResponses(d, window, background, s.keyResponses);
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; i++) pauseMs(100);
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  XCloseDisplay(d);
  return s;
}

void startUp(const std::string &build) {
  char folderTemplate[] = "/tmp/brumo2-bench.XXXXXX";
  std::string folder = mkdtemp(folderTemplate);
  std::string data = folder + "/brumo2.dat";
  if (symlink((build + "/brumo2.dat").c_str(), data.c_str()) != 0) return;
  std::vector<double> mapped, first, intro, keys;
  for (int run = 0; run < 5; run++) {
    StartUp s = startGame(build + "/brumo2", folder);
    if (s.mapped >= 0) mapped.push_back(s.mapped);
    if (s.firstFrame >= 0) first.push_back(s.firstFrame);
    if (s.intro >= 0) intro.push_back(s.intro);
    keys.insert(keys.end(), s.keyResponses.begin(), s.keyResponses.end());
  }
  unlink(data.c_str());
  unlink((folder + "/score.hi").c_str());
  rmdir(folder.c_str());
  if (mapped.empty() || first.empty() || intro.empty() || keys.empty()) {
    printf("| Start-up: the game's window or intro was not seen | | | | |\n");
    return;
  }
  row("Start-up, exec to the window mapped", figureOf(mapped), "1 s", SECOND_MS);
  row("Start-up, exec to the intro's first frame drawn", figureOf(first), "1 s", SECOND_MS);
  row("Intro, its first frame to the title menu (not skipped)", figureOf(intro), "59 retraces + 52 x 50 ms + 52 x 25 ms",
      INTRO_MS);
  char what[128];
  snprintf(what, sizeof what, "Key response of the waiting title menu, key sent to its mark moved (%zu keys)",
           keys.size());
  row(what, figureOf(keys), "60 Hz frame (16.7 ms)", FRAME_MS);
}

// --- A gamepad plugged in and out ----------------------------------------------------

// Whether process `pid` has a descriptor open on `path` (also once it is removed).
bool hasOpen(pid_t pid, const std::string &path) {
  std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR *dir = opendir(fds.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent *e = readdir(dir)) {
    char link[PATH_MAX];
    ssize_t n = readlink((fds + "/" + e->d_name).c_str(), link, sizeof link - 1);
    if (n > 0 && std::string(link, n).rfind(path, 0) == 0) found = true;
  }
  closedir(dir);
  return found;
}

// The switches of a process's main thread so far: each is a wake-up.
long switchesOf(pid_t pid) {
  FILE *f = fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!f) return -1;
  long total = 0, n;
  char line[256];
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1 || sscanf(line, "nonvoluntary_ctxt_switches: %ld", &n) == 1)
      total += n;
  fclose(f);
  return total;
}

// The real game at its title menu, asleep in its wait for a key, with the end-to-end
// tests' stand-in gamepad (a named pipe that tests/brumo2_fake_joystick.so answers for)
// as its device: each time a new device is moved in, the time until the game has it
// open; each time it is removed, until the game has closed it. The game finds out
// through the watch on the device's folder, which its wait sleeps on.
void padPlugIn(const std::string &build) {
  char folderTemplate[] = "/tmp/brumo2-bench-pad.XXXXXX";
  std::string folder = mkdtemp(folderTemplate);
  std::string input = folder + "/input", device = input + "/js0", made = input + "/new";
  std::string config = folder + "/config/brumo2";
  if (symlink((build + "/brumo2.dat").c_str(), (folder + "/brumo2.dat").c_str()) != 0 || mkdir(input.c_str(), 0755) != 0 ||
      system(("mkdir -p " + config).c_str()) != 0)
    return;
  FILE *settings = fopen((config + "/settings.cfg").c_str(), "w");
  if (!settings) return;
  fprintf(settings, "[display]\nfullscreen = no\n\n[gamepad]\ndevice = %s\n", device.c_str());
  fclose(settings);

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("LD_PRELOAD", (build + "/tests/brumo2_fake_joystick.so").c_str(), 1);
    setenv("BRUMO_FAKE_JOYSTICK", device.c_str(), 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl((build + "/brumo2").c_str(), "brumo2", (char *)nullptr);
    _exit(127);
  }
  // The intro runs to the title menu, which sleeps until a key comes: no wake-up for
  // half a second.
  long long start = steadyNs();
  long before = -2;
  for (long now; msSince(start) < 20000 && (now = switchesOf(pid)) != before; before = now) pauseMs(500);

  std::vector<double> opened, closed;
  for (int i = 0; i < 10 && before >= 0; i++) {
    if (mkfifo(made.c_str(), 0600) != 0) break;
    int writer = open(made.c_str(), O_RDWR | O_CLOEXEC);
    long long plugged = steadyNs();
    if (writer < 0 || rename(made.c_str(), device.c_str()) != 0) break;
    while (!hasOpen(pid, device) && msSince(plugged) < 2000) pauseMs(0.1);
    if (msSince(plugged) < 2000) opened.push_back(msSince(plugged));
    pauseMs(200);
    long long unplugged = steadyNs();
    unlink(device.c_str());
    close(writer);
    while (hasOpen(pid, device) && msSince(unplugged) < 2000) pauseMs(0.1);
    if (msSince(unplugged) < 2000) closed.push_back(msSince(unplugged));
    pauseMs(200);
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; i++) pauseMs(100);
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string remove = "rm -rf " + folder;
  if (system(remove.c_str()) != 0) fprintf(stderr, "brumo2_bench: %s left behind\n", folder.c_str());
  if (opened.empty() || closed.empty()) {
    printf("| Gamepad: the game did not open or close the stand-in pad | | | | |\n");
    return;
  }
  char what[160];
  snprintf(what, sizeof what, "Gamepad plugged in at the waiting title menu, device made to the game's pad open (%zu times)",
           opened.size());
  row(what, figureOf(opened), "1 s", SECOND_MS);
  snprintf(what, sizeof what, "Gamepad unplugged there, device removed to the game's pad closed (%zu times)", closed.size());
  row(what, figureOf(closed), "1 s", SECOND_MS);
}

// --- Drawing, on the display and on a memory bitmap --------------------------------

// A level set up on the screen as the course sequence does it (frame, board, panel),
// in full colour, as after its title banner.
void setUpLevel(short level, Board &b) {
  Course course = builtInCourse();
  courseState.levelIndex = level;
  CourseClass designed;
  loadLevelOf(course, level, designed);
  drawAttempt(b, courseAttempt(course, designed));
  releaseTitle(designed);
  set_pallete(basePal);
  b.play.spinBeat = spinBeatOf(rawclock());
}

void redraws(const char *where, bool display) {
  Board b;
  setUpLevel(0, b);
  auto flush = [display] {
    if (display) _xwin_flush_buffers();
  };
  std::string on = std::string(" on ") + where;

  std::vector<double> full = timeRuns(300, flush, [&] { drawBoard(b.play, b.level); });
  row("Full board redraw (`drawBoard`)" + on, figureOf(full), "60 Hz frame (16.7 ms)", FRAME_MS);
  if (display) {
    // The board cleared and shown first, so that the redraw has all of it to show.
    auto cleared = [] {
      rectfill(screen, 0, 0, 479, 479, COLOUR_BACKGROUND);
      showPictureNow();
      _xwin_flush_buffers();
    };
    std::vector<double> shown = timeRuns(300, cleared, [&] {
      drawBoard(b.play, b.level);
      showPictureNow();
      _xwin_flush_buffers();
    });
    row("Full board redraw" + on + ", until the X server has shown it", figureOf(shown), "60 Hz frame (16.7 ms)",
        FRAME_MS);
  }

  // The cells one step of the longest slide of level 1 marks.
  int cells;
  int dir = longestSlide(0, cells);
  CourseClass course = thisCourse;
  long pass = 0;
  PlayState slide = idleStart(course, pass);
  playPass(slide, course, tickOfPass(pass++), dirKeysOf(dir));
  for (int i = 0; i < 4; i++) playPass(slide, course, tickOfPass(pass++), NO_KEYS);
  memset(slide.dirty, 0, sizeof slide.dirty);
  playPass(slide, course, tickOfPass(pass++), NO_KEYS);
  bool marked[BOARD_CELLS];
  memcpy(marked, slide.dirty, sizeof marked);
  int count = (int)std::count(marked, marked + BOARD_CELLS, true);
  auto mark = [&] {
    flush();
    memcpy(slide.dirty, marked, sizeof marked);
    slide.redraw = true;
  };
  // The marked cells blanked and shown first, so that the redraw has them to show.
  auto markBlanked = [&] {
    for (int c = 0; c < BOARD_CELLS; c++)
      if (marked[c]) rectfill(screen, 24 * (c % 20), 24 * (c / 20), 24 * (c % 20) + 23, 24 * (c / 20) + 23, 0);
    showPictureNow();
    mark();
  };
  char what[160];
  snprintf(what, sizeof what, "Dirty redraw (`redrawBoard`, the %d cells of a slide step)%s", count, on.c_str());
  row(what, figureOf(timeRuns(3000, mark, [&] { redrawBoard(slide, course); })), "60 Hz frame (16.7 ms)", FRAME_MS);
  if (display) {
    snprintf(what, sizeof what, "Dirty redraw%s, until the X server has shown it", on.c_str());
    row(what, figureOf(timeRuns(3000, markBlanked, [&] {
          redrawBoard(slide, course);
          showPictureNow();
          _xwin_flush_buffers();
        })),
        "60 Hz frame (16.7 ms)", FRAME_MS);
  }
}

// --- A key's way into the game's wait --------------------------------------------

std::atomic<long long> handlerNs{0};
void (*gameHandler)(int) = nullptr;

// Notes when the library's keyboard handler tells of a key going down, then tells
// the game's own handler (watchKeyboard) as before.
void timedHandler(int scancode) {
  if (!(scancode & 0x80)) handlerNs = steadyNs();
  gameHandler(scancode);
}

// Keys sent through the display to this program's window while it sleeps in the
// game's readKey(): from the key sent to the library's keyboard handler (which the
// wait runs once the display has the key), and from the handler to readKey()
// returning.
void keyWake() {
  Display *d = XOpenDisplay(nullptr);
  if (!d) return;
  gameHandler = keyboard_lowlevel_callback;
  keyboard_lowlevel_callback = timedHandler;
  std::vector<double> pickup, wake;
  for (int i = 0; i < 20; i++) {
    pauseMs(100);
    clear_keybuf();
    handlerNs = 0;
    long long sent = steadyNs();
    sendKey(d, XK_Down, true);
    readKey();
    long long returned = steadyNs();
    sendKey(d, XK_Down, false);
    if (handlerNs == 0) continue;
    pickup.push_back((handlerNs - sent) / 1e6);
    wake.push_back((returned - handlerNs) / 1e6);
  }
  keyboard_lowlevel_callback = gameHandler;
  XCloseDisplay(d);
  if (pickup.empty()) {
    printf("| Key wake: no key reached the keyboard handler | | | | |\n");
    return;
  }
  row("Key wake, the key sent through the display to the library's keyboard handler", figureOf(pickup),
      "60 Hz frame (16.7 ms)", FRAME_MS);
  row("Key wake, the keyboard handler to the game's `readKey()` returning", figureOf(wake), "60 Hz frame (16.7 ms)",
      FRAME_MS);
}

// The play loop itself on the display and the 60 Hz beat: the direction key held for
// the pass that starts the longest slide of the course, then passes until the hero
// rests. Milliseconds a cell.
void slidePace() {
  short bestLevel = 0;
  int bestDir = 0, longest = 0;
  for (short level = 0; level < NUM_LEVELS; level++) {
    int cells;
    int dir = longestSlide(level, cells);
    if (cells > longest) longest = cells, bestDir = dir, bestLevel = level;
  }
  const int keyCode[4] = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN};
  std::vector<double> perCell;
  int cells = 0;
  for (int run = 0; run < 5; run++) {
    Board b;
    PassSource player;
    setUpLevel(bestLevel, b);
    while (!heroIdle(b.play)) playLoopPass(b, player);
    int x = b.play.heroX, y = b.play.heroY;
    long long start = steadyNs();
    key[keyCode[bestDir]] = 1;
    PlayOutcome outcome = playLoopPass(b, player);
    key[keyCode[bestDir]] = 0;
    while (outcome == PLAY_ON && !heroIdle(b.play)) outcome = playLoopPass(b, player);
    double ms = msSince(start);
    // The spinpipes follow the real clock here, so the slide is measured as it went.
    cells = std::abs(b.play.heroX - x) + std::abs(b.play.heroY - y);
    if (cells > 0) perCell.push_back(ms / cells);
  }
  char what[160];
  snprintf(what, sizeof what, "Slide pace, the real play loop (level %d, %d cells %s), a cell", bestLevel + 1,
           cells, DIR_NAMES[bestDir]);
  row(what, figureOf(perCell), "200 ms a cell", CELL_MS);
}

void creditsScroll() {
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  int accent = drawTimeOfDayPicture(isDay());
  std::vector<double> ms = timeRuns(1, [] {}, [&] { scrollCredits(accent); });
  row("Credits scroll, the real loop (`scrollCredits`, 900 steps)", figureOf(ms), "15 s", CREDITS_MS, true);
}

// --- Showing the picture at each scale ------------------------------------------

// The processor time of the game's own thread; the X server's work is not in it.
long long threadCpuNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The figures of showing a frame as the display is opened now, each way the picture can
// take (a way the display does not offer has none).
struct Showing {
  bool offered[3];
  std::vector<double> whole[3], wholeCpu[3], step[3];
};
const PictureWay WAYS[3] = {PICTURE_PLAIN, PICTURE_DIRECT, PICTURE_BY_SERVER};
const char *const WAY_WORDS[3] = {"the rows scaled into a bitmap, then blitted (the plain way)",
                                  "the rows scaled straight into the window's image (the direct way)",
                                  "the picture scaled by the X server (the way by the server)"};

// Times the whole picture (as after a palette change: every step of a fade) `wholeRuns`
// times and the rows of one slide step (two cells) five times as often, each way the
// display offers, run by run in turn, so that all meet the same load, into `shown`; the
// whole picture also in the game's own processor time. With `bytes` given, a `memcpy`
// of that many bytes among them, into `copy`.
void timeShowing(int wholeRuns, Showing &shown, size_t bytes = 0, std::vector<double> *copy = nullptr) {
  for (int way = 0; way < 3; way++) {
    askPictureWay(WAYS[way]);
    shown.offered[way] = pictureWay() == WAYS[way];
  }
  std::vector<char> from(bytes ? bytes : 1, 1), to(bytes ? bytes : 1, 2);
  int shows = 0;  // every whole picture shown in the other palette than the one before
  BITMAP *saved = create_bitmap(48, 24);
  blit(screen, saved, 240, 240, 0, 0, 48, 24);
  for (int run = 0; run < wholeRuns * 4; run++) {
    int way = run % 4;
    if (way == 3) {
      if (!bytes) continue;
      long long start = steadyNs();
      memcpy(to.data(), from.data(), bytes);
      asm volatile("" : : "r"(to.data()) : "memory");  // the copy is never left out
      copy->push_back(msSince(start));
      from[run % bytes]++;
      continue;
    }
    if (!shown.offered[way]) continue;
    askPictureWay(WAYS[way]);
    set_palette_range(shows++ % 2 ? basePal : lightPal, 0, PAL_SIZE - 1, FALSE);
    long long start = steadyNs(), cpu = threadCpuNs();
    showPictureNow();
    _xwin_flush_buffers();
    shown.whole[way].push_back(msSince(start));
    shown.wholeCpu[way].push_back((threadCpuNs() - cpu) / 1e6);
  }
  for (int run = 0; run < wholeRuns * 15; run++) {
    int way = run % 3;
    if (!shown.offered[way]) continue;
    askPictureWay(WAYS[way]);
    rectfill(screen, 240, 240, 287, 263, 0);
    showPictureNow();
    _xwin_flush_buffers();
    blit(saved, screen, 0, 0, 240, 240, 48, 24);
    long long start = steadyNs();
    showPictureNow();
    _xwin_flush_buffers();
    shown.step[way].push_back(msSince(start));
  }
  destroy_bitmap(saved);
  askPictureWay(PICTURE_BY_SERVER);
}

// Opens the display and sets up level 1 on it.
bool openWithLevel(const DisplayChoice &choice) {
  if (openVideo(choice) < 0) return false;
  Board b;
  setUpLevel(0, b);
  showPictureNow();
  return true;
}

// The cost of showing a frame in a window at scales 1 to 4, on a display of the
// desktop's colour depth: the whole picture and the rows of a slide step, each way the
// picture can take, and beside them a `memcpy` of the whole picture's bytes at the
// scale; the whole picture also in the game's own processor time, which leaves out the
// X server's. Then the picture scaled sharp as fullscreen shows it on 1366 x 768 and
// 1280 x 800, against the whole picture and the slide step at scale 2 (1280 x 960, more
// pixels than either) by the way the game takes there.
int showingFrames(const std::string &build) {
  set_uformat(U_ASCII);
  if (allegro_init() != 0) return 1;
  set_color_depth(8);
  DisplayChoice window;
  window.fullscreen = false;
  window.scale = 1;
  if (openVideo(window) < 0 || openGameData((build + "/brumo2.dat").c_str()) < 0) return 1;
  for (int scale = 1; scale <= 4; scale++) {
    window.scale = scale;
    if (!openWithLevel(window)) return 1;
    // The bytes of the whole picture at this scale in the display's pixels, copied once.
    const size_t bytes = (size_t)PICTURE_W * scale * PICTURE_H * scale * (desktop_color_depth() > 16 ? 4 : 2);
    std::vector<double> copy;
    Showing shown;
    timeShowing(150, shown, bytes, &copy);
    Figure copied = figureOf(copy);
    char what[300], reference[120];
    snprintf(what, sizeof what, "`memcpy` of the whole picture's bytes at scale %d (%.1f MB)", scale, bytes / 1e6);
    row(what, copied, "60 Hz frame (16.7 ms)", FRAME_MS);
    snprintf(reference, sizeof reference, "`memcpy` of its %.1f MB (%s)", bytes / 1e6, duration(copied.median).c_str());
    for (int way = 0; way < 3; way++) {
      if (!shown.offered[way]) {
        printf("| Showing a frame at scale %d, %s: not offered by this display | | | | |\n", scale, WAY_WORDS[way]);
        continue;
      }
      snprintf(what, sizeof what,
               "Showing a frame at scale %d (%d x %d, %d-bit display), %s: the whole picture, a palette change", scale,
               PICTURE_W * scale, PICTURE_H * scale, desktop_color_depth(), WAY_WORDS[way]);
      row(what, figureOf(shown.whole[way]), reference, copied.median);
      snprintf(what, sizeof what, "Showing a frame at scale %d, %s: the whole picture, the game's own processor time",
               scale, WAY_WORDS[way]);
      row(what, figureOf(shown.wholeCpu[way]), reference, copied.median);
      snprintf(what, sizeof what, "Showing a frame at scale %d, %s: a slide step (two cells, 24 rows)", scale,
               WAY_WORDS[way]);
      row(what, figureOf(shown.step[way]), "60 Hz frame (16.7 ms)", FRAME_MS);
    }
  }
  // Scaled sharp as fullscreen shows it on 1366 x 768 and 1280 x 800, batch after batch
  // in turn with the same at scale 2, so that both meet the same load.
  const int desktops[2][2] = {{1366, 768}, {1280, 800}};
  for (const int *desktop : desktops) {
    DisplayChoice full;
    Showing sharp, atScale2;
    window.scale = 2;
    for (int batch = 0; batch < 10; batch++) {
      if (!openWithLevel(window)) return 1;
      timeShowing(15, atScale2);
      takeDesktopAs(desktop[0], desktop[1]);
      bool opened = openWithLevel(full);
      takeDesktopAs(0, 0);
      if (!opened) return 1;
      timeShowing(15, sharp);
    }
    // The way the game takes at scale 2: the first offered of the server's, the direct
    // and the plain way.
    int taken = atScale2.offered[2] ? 2 : atScale2.offered[1] ? 1 : 0;
    Figure whole2 = figureOf(atScale2.whole[taken]), step2 = figureOf(atScale2.step[taken]);
    PictureFrame frame = fullscreenFrame(desktop[0], desktop[1], false);
    char what[300], reference[200], stepReference[200];
    snprintf(reference, sizeof reference, "the whole picture at scale 2 (1280 x 960), %s, in turn (%s)", WAY_WORDS[taken],
             duration(whole2.median).c_str());
    snprintf(stepReference, sizeof stepReference, "a slide step at scale 2, %s, in turn (%s)", WAY_WORDS[taken],
             duration(step2.median).c_str());
    for (int way = 0; way < 3; way++) {
      if (!sharp.offered[way]) {
        printf("| Showing a frame scaled sharp to %d x %d (fullscreen on %d x %d), %s: not offered | | | | |\n",
               frame.width, frame.height, desktop[0], desktop[1], WAY_WORDS[way]);
        continue;
      }
      snprintf(what, sizeof what,
               "Showing a frame scaled sharp to %d x %d (fullscreen on %d x %d), %s: the whole picture, a palette "
               "change",
               frame.width, frame.height, desktop[0], desktop[1], WAY_WORDS[way]);
      row(what, figureOf(sharp.whole[way]), reference, whole2.median);
      snprintf(what, sizeof what, "Showing a frame scaled sharp to %d x %d, %s: the whole picture, the game's own "
               "processor time", frame.width, frame.height, WAY_WORDS[way]);
      row(what, figureOf(sharp.wholeCpu[way]), reference, whole2.median);
      snprintf(what, sizeof what, "Showing a frame scaled sharp to %d x %d, %s: a slide step (two cells, 24 rows)",
               frame.width, frame.height, WAY_WORDS[way]);
      row(what, figureOf(sharp.step[way]), stepReference, step2.median);
    }
  }
  unload_datafile(dfil);
  allegro_exit();
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && !(argc == 3 && strcmp(argv[2], "--scales") == 0)) {
    fprintf(stderr,
            "usage: brumo2_bench BUILD_DIR (on an X display of 640 x 480 x 8)\n"
            "       brumo2_bench BUILD_DIR --scales (on one of 2560 x 1920 x 24)\n");
    return 2;
  }
  char *absolute = realpath(argv[1], nullptr);
  if (!absolute) {
    fprintf(stderr, "brumo2_bench: no folder %s\n", argv[1]);
    return 2;
  }
  std::string build = absolute;
  free(absolute);
  printf("| Measure | Median | 95th percentile | Reference | Median / reference |\n");
  printf("|---|---|---|---|---|\n");
  fflush(stdout);
  if (argc == 3) return showingFrames(build);

  // The real game first, while no other window stands on the display.
  startUp(build);
  padPlugIn(build);

  set_uformat(U_ASCII);
  if (allegro_init() != 0) {
    fprintf(stderr, "brumo2_bench: no display\n");
    return 1;
  }
  // As the game starts: 640 x 480 in 256 colours, the keyboard with the game's waits
  // woken by it, the data file, the display handled in the game's waits.
  set_color_depth(8);
  if (openVideo(DisplayChoice()) < 0 || openGameData((build + "/brumo2.dat").c_str()) < 0) {
    allegro_exit();
    fprintf(stderr, "brumo2_bench: no video mode, or no data file in %s\n", build.c_str());
    return 1;
  }
  install_keyboard();
  watchKeyboard();
  takeDisplayInput();

  enginePass();
  solver();
  promptNames();
  checkInStretches();
  hints(build);
  checkingRuns(BRUMO_SOURCE_DIR);
  redraws("the game's picture, shown on the display (X11 under Xvfb)", true);
  BITMAP *display = screen;
  screen = create_bitmap(SCREEN_W, SCREEN_H);
  redraws("a memory bitmap", false);
  destroy_bitmap(screen);
  screen = display;
  keyWake();
  slidePace();
  creditsScroll();

  unload_datafile(dfil);
  allegro_exit();
  return 0;
}
END_OF_MAIN()
