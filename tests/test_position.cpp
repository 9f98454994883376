// Positions in the middle of play: reached by tokens, searched on from by the solver,
// found to leave no way to finish, and kept as the rests of a try for undo and redo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board_text.h"
#include "pass_stream.h"
#include "editor/rules/course_file.h"
#include "editor/rules/level_file.h"
#include "play/rules/course_data.h"
#include "play/rules/hint_table.h"
#include "play/rules/level_check.h"
#include "play/rules/levels.h"
#include "play/rules/position.h"
#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rests.h"
#include "play/rules/solver.h"

namespace {

const char DIR_LETTERS[] = "NWES";

// A level of either course that comes with the game, with its fewest moves (the
// solver's where none is stored) and a shortest solution: the built-in course's
// recorded one, the solver's for the Wildwood.
struct ShippedLevel {
  std::string name;
  CourseClass level;
  int fewest;
  std::string solution;
};

std::vector<ShippedLevel> shippedLevels() {
  std::vector<ShippedLevel> levels;
  for (int i = 0; i < NUM_LEVELS; i++) {
    ShippedLevel l{"level " + std::to_string(i + 1), CourseClass(), COURSE_BEST_MOVES[i], COURSE_SOLUTIONS[i]};
    loadCourseLevel(l.level, (short)i);
    if (l.fewest == 0) {
      SolveResult result;
      solveLevel(l.level, SOLVE_DEFAULT_MAX_STATES, result);
      l.fewest = result.moves;
    }
    levels.push_back(l);
  }
  // The build writes the Wildwood from its source text before this program.
  const std::string file = std::string(BRUMO_COURSES_DIR) + "/wildwood.brc";
  CourseFile course;
  std::string error;
  EXPECT_EQ(readCourseFile(file.c_str(), course, error), COURSE_FILE_READ) << file << ": " << error;
  EXPECT_EQ(readCourseLevels(file, course), -1);
  EXPECT_EQ(course.levels.size(), 12u);
  for (const CourseLevel &entry : course.levels) {
    ShippedLevel l{entry.name, CourseClass(), entry.fewestMoves, ""};
    l.level.bestMoves = 0;
    EXPECT_TRUE(levelFromBytes(l.level, (const unsigned char *)entry.bytes.data(), entry.bytes.size())) << entry.name;
    SolveResult result;
    EXPECT_EQ(solveLevel(l.level, SOLVE_DEFAULT_MAX_STATES, result), SOLVE_SOLVED) << entry.name;
    l.solution = result.solution;
    levels.push_back(l);
  }
  return levels;
}

void release(std::vector<ShippedLevel> &levels) {
  for (ShippedLevel &l : levels) releaseTitle(l.level);
}

std::string joined(const std::vector<std::string> &moves, size_t count) {
  std::string tokens;
  for (size_t i = 0; i < count; i++) tokens += (i ? " " : "") + moves[i];
  return tokens;
}

Position positionOf(const CourseClass &level, const std::string &tokens) {
  Position at;
  std::string bad;
  EXPECT_EQ(positionAfter(level, tokens.c_str(), at, bad), 1) << tokens << " " << bad;
  return at;
}

// Plays `solution` on from `at` as the game goes on from a rest, each pass at the
// reading the position's clock gives it: for each move its wait with no key, the key for
// one pass, then no key until the hero is idle. The first move's wait is `early` passes
// shorter. Returns the moves of the level when it was finished, else -1.
int playFrom(Position at, const std::string &solution, int early = 0) {
  long k = 0;
  bool first = true;
  for (const std::string &move : solutionMoves(solution)) {
    long wait = move[0] == 'w' ? atol(move.c_str() + 1) : 0;
    if (first) wait -= early;
    first = false;
    int dir = (int)std::string(DIR_LETTERS).find(move.back());
    for (long n = 0;; n++, k++) {
      DirKeys keys = n == wait ? dirKeysOf(dir) : NO_KEYS;
      if (playPass(at.play, at.level, readingAfter(at, k), keys) & PASS_FINISHED) return at.play.moves;
      if (n >= wait && heroIdle(at.play)) break;
    }
    k++;
  }
  return -1;
}

// The start position as play has it with the clock at `reading`: the spinpipes turned
// to that reading's beat.
Position startAt(const Position &start, long reading) {
  CourseClass turned = start.level;
  PlayState play = start.play;
  if (spinBeatOf(reading) != play.spinBeat) {
    for (unsigned char &code : turned.map)
      if (isSpinpipe(code)) code = turnSpinpipe(code);
    play.spinBeat = spinBeatOf(reading);
  }
  return positionInPlay(turned, play, reading);
}

struct PositionCase {
  const char *what;
  std::vector<std::string> board;
  const char *tokens;
  int outcome;
  int x, y, moves;
  bool finished;
  long pacedPass;  // -1: the clock stated
  long reading;
};

const PositionCase POSITION_CASES[] = {
  {"the start: the start cell's arrival played", {">....T"}, "", 1, 0, 0, 0, false, 1, 0},
  {"a slide to the tree", {">....T"}, "E", 1, 4, 0, 1, false, 50, 15},
  {"a key held on one pass: the hero slides on to his rest", {">....T"}, "E1", 1, 4, 0, 1, false, 50, 15},
  {"a wait after the rest moves the clock on", {">....T"}, "E w10", 1, 4, 0, 1, false, 60, 18},
  {"a stated clock stands where the tokens leave it", {">....T"}, "@5000 E1 t40", 1, 4, 0, 1, false, -1, 5040},
  {"the gate reached: finished", {">..G"}, "E", 1, 2, 0, 1, true, 26, 7},
  {"a token not understood", {">....T"}, "E Q", -1, 0, 0, 0, false, 0, 0},
};

TEST(Position, AfterTokens) {
  for (const PositionCase &c : POSITION_CASES) {
    SCOPED_TRACE(c.what);
    CourseClass level = courseOfText(c.board);
    Position at;
    std::string bad;
    EXPECT_EQ(positionAfter(level, c.tokens, at, bad), c.outcome);
    if (c.outcome < 0) {
      EXPECT_EQ(bad, "Q");
      continue;
    }
    EXPECT_EQ(at.play.heroX, c.x);
    EXPECT_EQ(at.play.heroY, c.y);
    EXPECT_EQ(at.play.moves, c.moves);
    EXPECT_EQ(at.finished, c.finished);
    EXPECT_TRUE(c.finished || heroIdle(at.play));
    EXPECT_EQ(at.pacedPass, c.pacedPass);
    EXPECT_EQ(at.reading, c.reading);
    if (c.pacedPass >= 0) {
      EXPECT_EQ(at.reading, tickOfPass(c.pacedPass));
      EXPECT_EQ(readingAfter(at, 60), tickOfPass(c.pacedPass + 60));
    } else {
      EXPECT_EQ(readingAfter(at, 60), c.reading + 18);
    }
  }
}

// Every level of both courses, at several points along a shortest solution: the solver
// from the position there finds the moves that the solver from the start leaves, and
// its solution, played on from there, finishes the level in its fewest moves.
TEST(SolverFromPosition, AlongTheSolutionOfEveryLevel) {
  std::vector<ShippedLevel> levels = shippedLevels();
  ASSERT_EQ(levels.size(), 23u);
  for (const ShippedLevel &l : levels) {
    std::vector<std::string> moves = solutionMoves(l.solution);
    SolveResult fromStart;
    ASSERT_EQ(solveLevel(l.level, SOLVE_DEFAULT_MAX_STATES, fromStart), SOLVE_SOLVED) << l.name;
    EXPECT_EQ(fromStart.moves, l.fewest) << l.name;
    size_t n = moves.size();
    for (size_t made : {(size_t)0, n / 4, n / 2, 3 * n / 4, n - 1}) {
      SCOPED_TRACE(l.name + " after " + std::to_string(made) + " of " + std::to_string(n) + " moves");
      std::string prefix = joined(moves, made);
      Position at = positionOf(l.level, prefix);
      ASSERT_FALSE(at.finished);
      SolveResult left;
      ASSERT_EQ(solveFrom(at, SOLVE_DEFAULT_MAX_STATES, left), SOLVE_SOLVED);
      EXPECT_EQ(at.play.moves + left.moves, l.fewest);
      std::string next(1, DIR_LETTERS[left.nextDir]);
      if (left.nextWait > 0) next = "w" + std::to_string(left.nextWait) + " " + next;
      EXPECT_EQ(solutionMoves(left.solution)[0], next);
      ReplayResult replay;
      std::string whole = prefix + (prefix.empty() ? "" : " ") + left.solution;
      EXPECT_EQ(replaySolution(l.level, whole.c_str(), replay), 1) << whole;
      EXPECT_EQ(replay.moves, l.fewest);
      EXPECT_EQ(replay.tokensLeft, 0);
    }
  }
  release(levels);
}

// A position as the game has it, with the clock at any reading of the same spinpipe
// beat: the next move the solver gives, played on at that clock, works.
TEST(SolverFromPosition, AtTheClockOfPlay) {
  const std::vector<std::vector<std::string>> boards = {
    {">..X...G"}, {"v", "X", "X.....G", "T"}, {">.X.X..G", "TTTTTTTTTTTTTTTTTTTT"}};
  for (const auto &board : boards) {
    CourseClass level = courseOfText(board);
    Position start = positionOf(level, "");
    for (long reading : {0L, 19L, 1000L, 65543L, 1573030L}) {
      SCOPED_TRACE(board[0] + " at " + std::to_string(reading));
      Position at = startAt(start, reading);
      SolveResult result;
      ASSERT_EQ(solveFrom(at, 100000, result), SOLVE_SOLVED);
      EXPECT_EQ(playFrom(at, result.solution), result.moves) << result.solution;
      // Where a wait was needed, a press one pass early makes other decisions.
      if (result.nextWait > 0 && result.moves == 1) {
        EXPECT_EQ(playFrom(at, result.solution, 1), -1) << result.solution;
      }
    }
  }
}

// A small level with a dead end: south, the hero slides through a red pipe onto a red
// switch, which turns the pipe across the way back; the key and the gate lie east.
const std::vector<std::string> POCKET = {"v..KT", "R..G", "1T", "T"};

TEST(DeadEnd, AMoveThatLeavesNoWay) {
  CourseClass level = courseOfText(POCKET);
  struct Case {
    const char *tokens;
    int status;
    int movesLeft;
  } cases[] = {
    {"", SOLVE_SOLVED, 1},          // east takes the key, south into the opened gate
    {"S", SOLVE_NO_SOLUTION, 0},    // shut in on the switch
    {"N S", SOLVE_NO_SOLUTION, 0},  // the same position after a turn on the spot
    {"E W S", SOLVE_NO_SOLUTION, 0},  // and after a way there and back: the key taken, no way to the gate
    {"w90 S", SOLVE_NO_SOLUTION, 0},  // and at another time
    {"E", SOLVE_SOLVED, 0},         // the gate is open in front
    {"E W", SOLVE_SOLVED, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tokens);
    Position at = positionOf(level, c.tokens);
    SolveResult result;
    EXPECT_EQ(solveFrom(at, 100000, result), c.status);
    if (c.status == SOLVE_SOLVED) {
      EXPECT_EQ(result.moves, c.movesLeft);
    }
    LevelCheck check;
    startCheckFrom(check, at, 0);
    while (checkSlice(check, 0) == CHECK_WORKING) {
    }
    EXPECT_EQ(check.verdict, c.status == SOLVE_SOLVED ? CHECK_FINISHABLE : CHECK_UNFINISHABLE);
    EXPECT_EQ(check.answer, c.status == SOLVE_SOLVED ? "Moves left: " + std::to_string(c.movesLeft)
                                                     : "No way to finish from here");
  }
  // The positions of the dead end reached two ways are the same for the rest of play
  // but for the moves and the clock.
  Position one = positionOf(level, "S"), other = positionOf(level, "N S");
  EXPECT_EQ(memcmp(one.level.map, other.level.map, BOARD_CELLS), 0);
  EXPECT_EQ(one.play.heroX, other.play.heroX);
  EXPECT_EQ(one.play.heroY, other.play.heroY);
  // A finished level has no move left.
  Position done = positionOf(level, "E S");
  ASSERT_TRUE(done.finished);
  LevelCheck check;
  startCheckFrom(check, done, 0);
  EXPECT_EQ(checkSlice(check, 0), CHECK_FINISHABLE);
  EXPECT_EQ(check.answer, "Moves left: 0");
}

// Random streams of passes (pass_stream.h), with the rests noted as moves come to rest:
// each rest equals the replay of the recording's tokens up to it, and undo back to the
// start and redo to the end hand back exactly those positions.
TEST(TryRests, UndoAndRedoHandBackTheReplayedPositions) {
  std::mt19937 random(2032);
  for (int trial = 0; trial < 60; trial++) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int index = trial % 3 == 0 ? 1 : trial % 3 == 1 ? 10 : (int)(random() % NUM_LEVELS);
    CourseClass level;
    loadCourseLevel(level, (short)index);
    CourseClass course = level;
    PlayState p;
    PassStream stream{random};
    Recording rec;
    long setUp = startRecordedStream(stream, p, course, rec);
    // The try's first rest is the start: the level set up and its start cell's arrival
    // played, before any key.
    TryRests rests;
    startRests(rests, positionOf(level, "@" + std::to_string(setUp)), rec);
    std::vector<Position> seen = {rests.rests[0].position};
    bool finished = false;
    for (int pass = 0; pass < 4000 && !finished; pass++) {
      PassInput in = streamPass(stream, p, course);
      int flags = moveAndArrive(p, course, in.keys);
      finished = flags & PASS_FINISHED;
      recordPass(rec, in, p, course);
      if ((flags & PASS_MOVES) && !finished) {
        Position rest = positionInPlay(course, p, (long)stream.ticks % TICKS_IN_A_DAY);
        noteRest(rests, rest, rec);
        seen.push_back(rest);
      }
    }
    ASSERT_TRUE(rec.exact);
    ASSERT_EQ(rests.rests.size(), seen.size());
    ASSERT_EQ(rests.at, seen.size() - 1);
    for (size_t i = 0; i < rests.rests.size(); i++) {
      Recording upToHere = rests.rests[i].recording;
      Position replayed = positionOf(level, recordedTokens(upToHere));
      EXPECT_TRUE(samePosition(replayed, rests.rests[i].position)) << "rest " << i;
    }
    // Back to the start, then forward to the end again.
    for (size_t i = seen.size() - 1; i-- > 0;) {
      ASSERT_TRUE(undoRest(rests));
      EXPECT_TRUE(samePosition(restNow(rests).position, seen[i])) << "undo to rest " << i;
    }
    EXPECT_FALSE(undoRest(rests));
    EXPECT_EQ(rests.at, 0u);
    for (size_t i = 1; i < seen.size(); i++) {
      ASSERT_TRUE(redoRest(rests));
      EXPECT_TRUE(samePosition(restNow(rests).position, seen[i])) << "redo to rest " << i;
    }
    EXPECT_FALSE(redoRest(rests));
    // A move after an undo drops the moves after it.
    if (seen.size() >= 3) {
      undoRest(rests);
      undoRest(rests);
      noteRest(rests, seen[1], rests.rests[1].recording);
      EXPECT_EQ(rests.rests.size(), seen.size() - 1);
      EXPECT_EQ(rests.at, seen.size() - 2);
      EXPECT_FALSE(redoRest(rests));
    }
    releaseTitle(level);
  }
}

// After one search from the start, every hint on the way comes from the table, without
// a search, and following them finishes each level of both courses in its fewest moves.
TEST(HintTable, AnswersAlongTheWayOfOneSearch) {
  std::vector<ShippedLevel> levels = shippedLevels();
  for (const ShippedLevel &l : levels) {
    SCOPED_TRACE(l.name);
    HintTable table;
    Position at = positionOf(l.level, "");
    SolveResult result;
    ASSERT_EQ(solveFrom(at, SOLVE_DEFAULT_MAX_STATES, result), SOLVE_SOLVED);
    keepAnswer(table, at, result);
    std::string tokens;
    for (int hints = 0; !at.finished && hints <= l.fewest + 1; hints++) {
      SolveResult answer;
      ASSERT_TRUE(answerFromTable(table, at, answer)) << "after " << tokens;
      ASSERT_EQ(answer.status, SOLVE_SOLVED);
      EXPECT_EQ(at.play.moves + answer.moves, l.fewest) << "after " << tokens;
      tokens += (tokens.empty() ? "" : " ") + answer.solution;
      at = positionOf(l.level, tokens);
    }
    EXPECT_TRUE(at.finished) << tokens;
    EXPECT_EQ(at.play.moves, l.fewest) << tokens;
  }
  release(levels);
}

// The table answers a position it knows at whatever clock play has reached it: the wait
// before the next move is worked out afresh.
TEST(HintTable, AnswersAtTheClockOfPlay) {
  const std::vector<std::vector<std::string>> boards = {
    {">..X...G"}, {"v", "X", "X.....G", "T"}, {">.X.X..G", "TTTTTTTTTTTTTTTTTTTT"}};
  for (const auto &board : boards) {
    CourseClass level = courseOfText(board);
    HintTable table;
    Position start = positionOf(level, "");
    SolveResult result;
    ASSERT_EQ(solveFrom(start, 100000, result), SOLVE_SOLVED);
    keepAnswer(table, start, result);
    for (long reading : {19L, 1000L, 65543L, 1573030L}) {
      SCOPED_TRACE(board[0] + " at " + std::to_string(reading));
      Position at = startAt(start, reading);
      SolveResult fromTable, searched;
      ASSERT_TRUE(answerFromTable(table, at, fromTable));
      ASSERT_EQ(solveFrom(at, 100000, searched), SOLVE_SOLVED);
      EXPECT_EQ(fromTable.moves, searched.moves);
      EXPECT_EQ(fromTable.nextDir, searched.nextDir);
      EXPECT_EQ(fromTable.nextWait, searched.nextWait);
    }
  }
}

TEST(HintTable, DeadEndsAndPositionsNotSearched) {
  CourseClass level = courseOfText(POCKET);
  HintTable table;
  Position start = positionOf(level, ""), pocket = positionOf(level, "S");
  SolveResult result;
  EXPECT_FALSE(answerFromTable(table, start, result));
  solveFrom(start, 100000, result);
  keepAnswer(table, start, result);
  solveFrom(pocket, 100000, result);
  keepAnswer(table, pocket, result);
  struct Case {
    const char *tokens;
    bool known;
    int status;
  } cases[] = {
    {"", true, SOLVE_SOLVED},
    {"E", true, SOLVE_SOLVED},              // on the way of the solution
    {"S", true, SOLVE_NO_SOLUTION},
    {"N S", true, SOLVE_NO_SOLUTION},       // the same rest state
    {"E W", false, 0},                      // never searched from
    {"E W S", false, 0},
    {"E S", true, SOLVE_SOLVED},            // finished
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tokens);
    SolveResult answer;
    EXPECT_EQ(answerFromTable(table, positionOf(level, c.tokens), answer), c.known);
    if (c.known) {
      EXPECT_EQ(answer.status, c.status);
    }
  }
}

}  // namespace
