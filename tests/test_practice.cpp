// The rules of practice: play taken up again at a rest after undo and redo, exactly as
// the rules' own replay reaches it, and the search from where Brumo stands with its
// answers kept along the tries.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board_text.h"
#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "pass_stream.h"
#include "play/rules/levels.h"
#include "play/rules/solver.h"
#include "play/rules/practice.h"
#include "play/rules/replay.h"

namespace {

Position positionOf(const CourseClass &level, const std::string &tokens) {
  Position at;
  std::string bad;
  EXPECT_EQ(positionAfter(level, tokens.c_str(), at, bad), 1) << tokens << " " << bad;
  return at;
}

// Whether play stands where the rest put it: the board, the hero, the counters, the
// beat and the level clock (the spinpipes turned where the clock's last reading there,
// after a pause, was of another beat).
void expectAtRest(const Board &b, Position rest, const std::string &where) {
  clockAndSpin(rest.play, rest.level, rest.play.lastTick);
  EXPECT_EQ(memcmp(b.level.map, rest.level.map, BOARD_CELLS), 0) << where;
  EXPECT_EQ(b.play.heroX, rest.play.heroX) << where;
  EXPECT_EQ(b.play.heroY, rest.play.heroY) << where;
  EXPECT_EQ(b.play.heroDir, rest.play.heroDir) << where;
  EXPECT_EQ(b.play.moves, rest.play.moves) << where;
  EXPECT_EQ(b.play.keysTaken, rest.play.keysTaken) << where;
  EXPECT_EQ(b.play.spinBeat, rest.play.spinBeat) << where;
  EXPECT_EQ(b.play.clockRunning, rest.play.clockRunning) << where;
  EXPECT_EQ(b.play.levelTicks, rest.play.levelTicks) << where;
  EXPECT_EQ(b.play.levelSeconds, rest.play.levelSeconds) << where;
  EXPECT_TRUE(heroIdle(b.play)) << where;
}

// Random streams of passes (pass_stream.h) with undo and redo among them, also in the
// middle of a slide (back to where it started), the clock going on meanwhile: each takes
// play up exactly where its rest stood; the recording, kept across them, replays the real
// play pass for pass to the end; and every rest's tokens replay to that very rest.
TEST(PracticeRests, UndoAndRedoTakePlayUpPassForPass) {
  std::mt19937 random(3232);
  int undos = 0, redos = 0, midSlide = 0;
  for (int trial = 0; trial < 40; trial++) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int index = trial % 4 == 0 ? 1 : trial % 4 == 1 ? 10 : (int)(random() % NUM_LEVELS);
    CourseClass level;
    loadCourseLevel(level, (short)index);
    Board b;
    b.level = level;
    b.level.title = nullptr;
    PassStream stream{random};
    Recording rec;
    startRecordedStream(stream, b.play, b.level, rec);
    TryRests rests;
    bool started = false, finished = false;
    for (int pass = 0; pass < 3000 && !finished; pass++) {
      PassInput in = streamPass(stream, b.play, b.level);
      int flags = moveAndArrive(b.play, b.level, in.keys);
      finished = flags & PASS_FINISHED;
      recordPass(rec, in, b.play, b.level);
      if (finished) break;
      if (!started && heroIdle(b.play)) {
        startRests(rests, positionInPlay(b.level, b.play, in.reading), rec);
        started = true;
      } else if (started && (flags & PASS_MOVES)) {
        noteRest(rests, positionInPlay(b.level, b.play, in.reading), rec);
      }
      if (!started || random() % 25 != 0) continue;
      // Undo or redo at the clock the stream has reached.
      long now = ((long)stream.ticks + (long)(random() % 200)) % TICKS_IN_A_DAY;
      stream.ticks = now;
      bool sliding = !heroIdle(b.play);
      bool undo = random() % 3 != 0;
      if (sliding && undo) {
        midSlide++;
      } else if (sliding || !(undo ? undoRest(rests) : redoRest(rests))) {
        continue;
      }
      (undo ? undos : redos)++;
      takeUpRest(rests, b, rec, now);
      expectAtRest(b, restNow(rests).position, "after pass " + std::to_string(pass));
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(rec.exact);
    for (size_t i = 0; i < rests.rests.size(); i++) {
      Recording upToHere = rests.rests[i].recording;
      EXPECT_TRUE(samePosition(positionOf(level, recordedTokens(upToHere)), rests.rests[i].position)) << "rest " << i;
    }
    if (heroIdle(b.play) || finished) {
      Position end = positionOf(level, recordedTokens(rec));
      EXPECT_EQ(end.finished, finished);
      EXPECT_EQ(end.play.moves, b.play.moves);
      EXPECT_EQ(end.play.levelSeconds, b.play.levelSeconds);
    }
    releaseTitle(level);
  }
  // The streams met every kind of step.
  EXPECT_GT(undos, 20);
  EXPECT_GT(redos, 5);
  EXPECT_GT(midSlide, 5);
}

// The board where a position stands as a level designed so: Brumo's cell and facing its
// start, the keys left on the board its keys, the spinpipes as they stand on beat 0.
CourseClass levelAt(const Position &at) {
  CourseClass level = at.level;
  level.title = nullptr;
  level.startX = at.play.heroX;
  level.startY = at.play.heroY;
  level.startDir = at.play.heroDir;
  level.keys = keysOnBoard(at.level);
  if (at.play.spinBeat != 0)
    for (unsigned char &code : level.map)
      if (isSpinpipe(code)) code = turnSpinpipe(code);
  return level;
}

bool onASwitch(const Position &at) {
  unsigned char code = at.level.map[at.play.heroY * BOARD_W + at.play.heroX];
  return code >= TILE_SWITCH_RED && code <= TILE_SWITCH_BLUE;
}

// Positions in the middle of every level of both courses, reached by random moves
// (some after a wait, so the spinpipes stand at either beat): keys taken, switches
// turned, gates opened, dead ends. The solver from each position finds what it finds
// from the start of the same board laid out as a level with Brumo's cell its start.
// (A position on a switch is left out: a level's start plays its cell's switch once
// more.)
// Every level of both courses: the built-in ones, then The Wildwood's as the build
// writes them.
std::vector<CourseClass> bothCourses() {
  std::vector<CourseClass> levels(NUM_LEVELS);
  for (int i = 0; i < NUM_LEVELS; i++) loadCourseLevel(levels[i], (short)i);
  const std::string file = std::string(BRUMO_COURSES_DIR) + "/wildwood.brc";
  CourseFile course;
  std::string error;
  EXPECT_EQ(readCourseFile(file.c_str(), course, error), COURSE_FILE_READ) << error;
  EXPECT_EQ(readCourseLevels(file, course), -1);
  for (const CourseLevel &entry : course.levels) {
    levels.push_back(CourseClass());
    levels.back().bestMoves = 0;
    EXPECT_TRUE(levelFromBytes(levels.back(), (const unsigned char *)entry.bytes.data(), entry.bytes.size()));
  }
  return levels;
}

// Whether a pipe of `at` lies otherwise than in `level`: a switch was passed.
bool pipesTurned(const Position &at, const CourseClass &level) {
  for (int i = 0; i < BOARD_CELLS; i++)
    if (isPipe(level.map[i]) && !isSpinpipe(level.map[i]) && at.level.map[i] != level.map[i]) return true;
  return false;
}

TEST(PracticeSearch, FromAPositionAsFromTheStartOfItsBoard) {
  std::mt19937 random(3233);
  int checked = 0, withKeys = 0, turned = 0, switched = 0;
  std::vector<CourseClass> levels = bothCourses();
  ASSERT_EQ(levels.size(), 23u);
  for (size_t index = 0; index < levels.size(); index++) {
    CourseClass &level = levels[index];
    for (int tryNumber = 0; tryNumber < 2; tryNumber++) {
      std::string tokens;
      for (int move = 1; move <= 24; move++) {
        int wait = random() % 3 == 0 ? (int)(random() % 90) : 0;
        std::string next = (tokens.empty() ? "" : tokens + " ") + (wait ? "w" + std::to_string(wait) + " " : "") +
                           std::string(1, "NWES"[random() % 4]);
        Position at = positionOf(level, next);
        if (at.finished) break;
        tokens = next;
        if (move % 6 != 0 || onASwitch(at)) continue;
        SCOPED_TRACE("level " + std::to_string(index + 1) + " of both courses, after " + tokens);
        SolveResult fromHere, fromItsStart;
        int status = solveFrom(at, SOLVE_DEFAULT_MAX_STATES, fromHere);
        ASSERT_EQ(solveLevel(levelAt(at), SOLVE_DEFAULT_MAX_STATES, fromItsStart), status);
        if (status == SOLVE_SOLVED) {
          EXPECT_EQ(fromHere.moves, fromItsStart.moves);
        }
        checked++;
        withKeys += at.play.keysTaken > 0;
        turned += at.play.spinBeat != 0;
        switched += pipesTurned(at, level);
        if (status == SOLVE_NO_SOLUTION) break;
      }
    }
  }
  for (CourseClass &l : levels) releaseTitle(l);
  EXPECT_GT(checked, 50);
  EXPECT_GT(withKeys, 10);
  EXPECT_GT(turned, 10);
  EXPECT_GT(switched, 10);
}

// A small level with a dead end: south, the hero slides through a red pipe onto a red
// switch, which turns the pipe across the way back; the key and the gate lie east.
const std::vector<std::string> POCKET = {"v..KT", "R..G", "1T", "T"};

// Runs the search under way to its end.
void searchToTheEnd(PracticeSearch &s) {
  for (int slices = 0; s.searching; slices++) {
    ASSERT_LT(slices, 1000);
    checkSlice(s.check, 0);
    searchGoesOn(s);
  }
}

// The search from each rest of a try: a dead end is told as one, undo back to a
// position searched before is answered from the table at once, and a position on the
// way of a solution found is too.
TEST(PracticeSearch, DeadEndsAndWaysAlongATry) {
  CourseClass level = courseOfText(POCKET);
  PracticeSearch s;
  struct Case {
    const char *tokens;
    bool searches;  // not known before: a search starts
    int status;
    int movesLeft;
  } cases[] = {
      {"", true, SOLVE_SOLVED, 1},
      {"S", true, SOLVE_NO_SOLUTION, 0},       // shut in on the switch
      {"", false, SOLVE_SOLVED, 1},            // undo: back to the start
      {"E", false, SOLVE_SOLVED, 0},           // on the way of the solution found
      {"E W", true, SOLVE_SOLVED, 1},
      {"E W S", true, SOLVE_NO_SOLUTION, 0},   // the key taken, but shut in
      {"N S", false, SOLVE_NO_SOLUTION, 0},    // the same rest state as "S"
      {"E S", false, SOLVE_SOLVED, 0},         // finished
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tokens);
    Position at = positionOf(level, c.tokens);
    searchAt(s, at);
    EXPECT_EQ(s.searching, c.searches);
    SolveResult answer;
    if (c.searches) {
      EXPECT_EQ(answerAt(s, at, answer), SOLVE_WORKING);
    }
    searchToTheEnd(s);
    EXPECT_EQ(answerAt(s, at, answer), c.status);
    if (c.status == SOLVE_SOLVED) {
      EXPECT_EQ(answer.moves, c.movesLeft);
    }
  }
  // A search dropped for another rest leaves nothing behind for the first.
  PracticeSearch dropped;
  Position start = positionOf(level, ""), pocket = positionOf(level, "S");
  searchAt(dropped, start);
  searchAt(dropped, pocket);
  searchToTheEnd(dropped);
  SolveResult answer;
  EXPECT_EQ(answerAt(dropped, pocket, answer), SOLVE_NO_SOLUTION);
  EXPECT_EQ(answerAt(dropped, start, answer), SOLVE_BOUND);
}

// A level without a gate has no way to finish, told before any search.
TEST(PracticeSearch, NoGate) {
  CourseClass level = courseOfText({">..T", "K"});
  PracticeSearch s;
  Position at = positionOf(level, "");
  searchAt(s, at);
  searchToTheEnd(s);
  SolveResult answer;
  EXPECT_EQ(answerAt(s, at, answer), SOLVE_NO_SOLUTION);
}

}  // namespace
