// Recording an attempt as it is played and replaying the recording: the play loop's
// passes are simulated as the game runs them (a pass at every 60 Hz beat while
// something is drawn, else asleep until a key goes down or up or the clock is due,
// some passes late as on a busy machine), with a player who taps or holds keys, pauses
// and thinks; the recording must replay to the same play, pass for pass, and a
// finished one prove its time to the check of runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board_text.h"
#include "pass_stream.h"
#include "platform/rules/ticks.h"
#include "play/rules/course_data.h"
#include "play/rules/kept_runs.h"
#include "play/rules/recording.h"
#include "play/rules/replay.h"
#include "play/rules/rules.h"
#include "play/rules/run_check.h"

namespace {

const long long MS = 1000000;
const long long RETRACE = 1000000000LL / 60;

int dirOf(char letter) { return (int)std::string("NWES").find(letter); }

// One move of the player: the key, whether it is held until the hero rests where no
// spinpipe can let him on (else tapped), and the pause before it.
struct Move {
  int dir;
  bool hold;
  long long thinkNs;
};

struct Pause {
  long long atNs, forNs;
  bool taken = false;
};

struct Session {
  CourseClass level;   // the level as the attempt starts
  CourseClass course;  // and as it is played
  PlayState p;
  Recording rec;
  double anchorSeconds;  // the time of day at which the session starts
  long long t = 0;       // nanoseconds since then
  long long nextBeat = 0;
  long long maxLateNs = 0;
  std::mt19937 random{7};
  std::vector<Move> moves;
  size_t next = 0;
  long long downAt = -1, upAt = -1;  // the key of moves[next], when it goes down and up
  std::vector<Pause> pauses;
  bool finished = false;
  long passes = 0;

  long unwrapped(long long at) const { return (long)((anchorSeconds + at / 1e9) * TICKS_PER_SECOND); }
  long reading(long long at) const { return unwrapped(at) % TICKS_IN_A_DAY; }
  // The moment the count reaches `ticks` (on from the reading `now`, past midnight too).
  long long momentOf(long ticks, long now) const {
    long target = unwrapped(t) + (ticks - now);
    long long at = (long long)((target / TICKS_PER_SECOND - anchorSeconds) * 1e9) + 1;
    while (unwrapped(at) < target) at += 1000;
    return at > t ? at : t;
  }
  long long late() { return maxLateNs ? (long long)(random() % maxLateNs) : 0; }

  DirKeys held() const {
    bool down = next < moves.size() && downAt >= 0 && t >= downAt && (upAt < 0 || t < upAt);
    return down ? dirKeysOf(moves[next].dir) : NO_KEYS;
  }
  long long nextKeyEvent() const {
    long long e = LLONG_MAX;
    if (downAt > t) e = downAt;
    if (upAt > t && upAt < e) e = upAt;
    return e;
  }
  static bool spinCell(const CourseClass &c, int x, int y) {
    return x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H && isSpinpipe(c.map[y * BOARD_W + x]);
  }
  // The player looks at the board after each pass and decides on the key.
  void player() {
    if (next >= moves.size()) return;
    const Move &m = moves[next];
    if (downAt < 0) {
      if (heroIdle(p)) downAt = t + m.thinkNs;
      return;
    }
    if (upAt >= 0) {
      if (t >= upAt) {
        next++;
        downAt = upAt = -1;
        player();
      }
      return;
    }
    if (t < downAt) return;
    bool spinAhead = spinCell(course, p.heroX, p.heroY) ||
                     spinCell(course, p.heroX + DIR_DX[m.dir], p.heroY + DIR_DY[m.dir]);
    if (!m.hold) {
      upAt = downAt + 60 * MS;
    } else if (heroIdle(p) && p.heroDir == m.dir && !spinAhead) {
      upAt = t + 30 * MS;
    }
  }

  // One pass as the play loop makes it.
  void pass() {
    PassInput in;
    in.reading = reading(t);
    in.resumeAt = -1;
    int clockFlags = clockAndSpin(p, course, in.reading);
    if (p.redraw) {
      long long beat = nextBeat;
      if (beat < t - RETRACE || beat > t + RETRACE) beat = t + RETRACE;
      t = std::max(t, beat) + late();
      nextBeat = beat + RETRACE;
      memset(p.dirty, 0, sizeof p.dirty);
      p.redraw = false;
    }
    for (Pause &pause : pauses) {
      if (!pause.taken && t >= pause.atNs) {
        pause.taken = true;
        t += pause.forNs;
        in.resumeAt = reading(t);
        resumeClock(p, in.resumeAt);
      }
    }
    in.keys = held();
    int moveFlags = moveAndArrive(p, course, in.keys);
    recordPass(rec, in, p, course);
    passes++;
    if (moveFlags & PASS_FINISHED) {
      finished = true;
      return;
    }
    player();
    t += 20000 + late() / 8;  // the pass's own work
    if (clockFlags == 0 && moveFlags == 0 && !p.moving && !p.redraw) {
      long long due = momentOf(nextTickOfNote(p, reading(t)), reading(t));
      long long pause = LLONG_MAX;
      for (const Pause &q : pauses)
        if (!q.taken) pause = std::min(pause, q.atNs);
      t = std::max(t, std::min({due, nextKeyEvent(), pause}));
    }
  }

  // Plays until the level is finished, the player has no move left, or a minute.
  void play() {
    long setUp = reading(t);
    course = level;
    resetPlay(p, course);
    p.spinBeat = spinBeatOf(setUp);
    startRecording(rec, course, setUp);
    t += 700 * MS;  // the title banner
    while (!finished && t < 60000 * MS && (next < moves.size() || !heroIdle(p))) pass();
  }
};

std::vector<Move> movesOf(const char *letters, bool hold, long long thinkNs) {
  std::vector<Move> moves;
  for (const char *c = letters; *c; c++)
    if (*c != ' ') moves.push_back({dirOf(*c), hold, thinkNs});
  return moves;
}

CourseClass builtIn(int index) {
  CourseClass c;
  settleMap(COURSE_MAPS[index], c);
  return c;
}

// Replays the recording pass by pass and compares the end with the real play.
void expectSameEnd(Session &s) {
  const std::string &tokens = recordedTokens(s.rec);
  EXPECT_TRUE(s.rec.exact);
  if (getenv("SHOW_TOKENS")) printf("%s\n", tokens.c_str());
  ReplayResult result;
  EXPECT_NE(replaySolution(s.level, tokens.c_str(), result), -1) << result.badToken;
  EXPECT_EQ(result.finished, s.finished);
  EXPECT_EQ(result.moves, s.p.moves);
  EXPECT_EQ(result.seconds, s.p.levelSeconds);
  EXPECT_EQ(result.tokensLeft, 0);
  if (s.finished) {
    LevelRun run = finishedLevelRun(s.level, -1, "played.bru", s.p.moves, s.p.levelSeconds, tokens);
    int verdict = checkLevelRun(run, s.level);
    EXPECT_EQ(verdict, RUN_HOLDS) << runVerdictText(verdict);
  }
}

struct Case {
  const char *what;
  int level;              // a built-in level, or -1 for the board below
  std::vector<std::string> board;
  const char *moves;
  bool hold;
  long long thinkNs;
  double startSeconds;    // time of day
  long long maxLateNs;
  std::vector<Pause> pauses;
  bool finishes;
};

const Case CASES[] = {
  {"level 1 tapped briskly", 0, {}, "E S E N E S W N", false, 150 * MS, 36000.3, 0, {}, true},
  {"level 1 with long thoughts", 0, {}, "E S E N E S W N", false, 2500 * MS, 50000.7, 0, {}, true},
  {"level 1 on a busy machine", 0, {}, "E S E N E S W N", false, 300 * MS, 43210.9, 40 * MS, {}, true},
  {"level 1 paused in a slide and while idle", 0, {}, "E S E N E S W N", false, 400 * MS, 40000.1, 0,
   {{2000 * MS, 5000 * MS}, {9000 * MS, 700 * MS}}, true},
  {"level 1 across midnight", 0, {}, "E S E N E S W N", false, 900 * MS, 86399.0, 5 * MS, {{3000 * MS, 1500 * MS}},
   true},
  {"a key held on through a spinpipe", -1, {">..X...G"}, "E", true, 100 * MS, 1000.0, 0, {}, true},
  {"a key held on through a spinpipe at another beat", -1, {">..X...G"}, "E", true, 1300 * MS, 1000.55, 3 * MS, {},
   true},
  {"held against a wall at several wake-ups, then on", -1, {"T", "^....K.G"}, "N E E", true, 400 * MS, 7000.2, 0, {},
   true},
  {"level 2 held through its spinpipes", 1, {}, "S E S W E N", true, 600 * MS, 61234.5, 10 * MS,
   {{4000 * MS, 2000 * MS}}, false},
};

TEST(Recording, ReplaysToTheSamePlay) {
  for (const Case &c : CASES) {
    SCOPED_TRACE(c.what);
    Session s;
    s.level = c.level >= 0 ? builtIn(c.level) : courseOfText(c.board);
    s.anchorSeconds = c.startSeconds;
    s.maxLateNs = c.maxLateNs;
    s.moves = movesOf(c.moves, c.hold, c.thinkNs);
    s.pauses = c.pauses;
    s.play();
    if (c.finishes) {
      EXPECT_TRUE(s.finished);
    }
    expectSameEnd(s);
  }
}

// Many sessions of one level with random timing: each recording replays exactly.
TEST(Recording, ReplaysAtAnyTiming) {
  std::mt19937 random(2027);
  for (int trial = 0; trial < 40; trial++) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    Session s;
    s.level = builtIn(trial % 2 ? 1 : 9);
    s.anchorSeconds = random() % 86400 + (random() % 1000) / 1000.0;
    s.maxLateNs = (random() % 30) * MS;
    s.random.seed(random());
    const char *letters = trial % 2 ? "S E S W E N" : "S E S E S N W N W N E S N S W N E N E W E S E S W S";
    s.moves = movesOf(letters, trial % 3 == 0, (long long)(random() % 1500) * MS);
    if (trial % 4 == 0) s.pauses = {{(long long)(random() % 8000) * MS, (long long)(random() % 4000) * MS}};
    s.play();
    expectSameEnd(s);
  }
}

// Streams of passes as no player makes them (pass_stream.h): every recording stays exact
// and replays to the same end.
TEST(Recording, ReplaysAnyStreamOfPasses) {
  std::mt19937 random(2028);
  for (int trial = 0; trial < 200; trial++) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    CourseClass level = builtIn(random() % NUM_LEVELS);
    CourseClass course = level;
    PlayState p;
    PassStream stream{random};
    Recording rec;
    startRecordedStream(stream, p, course, rec);
    bool finished = false;
    for (int pass = 0; pass < 3000 && !finished; pass++) {
      PassInput in = streamPass(stream, p, course);
      finished = moveAndArrive(p, course, in.keys) & PASS_FINISHED;
      recordPass(rec, in, p, course);
      ASSERT_TRUE(rec.exact) << "pass " << pass;
    }
    ReplayResult r;
    EXPECT_NE(replaySolution(level, recordedTokens(rec).c_str(), r), -1);
    EXPECT_EQ(r.finished, finished);
    EXPECT_EQ(r.moves, p.moves);
    EXPECT_EQ(r.seconds, p.levelSeconds);
  }
}

// What a recording reads like: the clock stated where it matters, passes that change
// nothing left out, a slide that ran to its end with nothing of note as a plain key.
TEST(Recording, WritesPlainKeysAndOnlyTheReadingsThatMatter) {
  Session s;
  s.level = courseOfText({">.....G"});
  s.anchorSeconds = 3600.0;
  s.moves = movesOf("E", false, 5000 * MS);
  s.play();
  ASSERT_TRUE(s.finished);
  const std::string &tokens = recordedTokens(s.rec);
  // Set up at 65543 (3600 s); the start cell's arrival in the first pass after the
  // banner, at a reading that need not be written (nothing turns on the beat, the
  // clock stands); the key 104 ticks on, where the clock starts; then its slide of 5
  // cells, 60 passes, to the gate, which is all the plain key says.
  EXPECT_EQ(tokens, "@65543 w1 t104 E");
  expectSameEnd(s);
}

struct TokenCase {
  const char *what;
  std::vector<std::string> board;
  const char *tokens;
  int outcome;
  int moves;
  int seconds;
};

const TokenCase TOKEN_CASES[] = {
  {"a plain solution: paced clock", {">..G"}, "E", 1, 1, 0},
  {"a stated clock: no pass before the first token", {">..G"}, "@100 w1 E", 1, 1, 0},
  {"a key held on one pass only, then passes to the gate", {">..G"}, "@100 E1 w24", 1, 1, 0},
  {"one pass too few", {">..G"}, "@100 E1 w23", 0, 0, 0},
  {"the clock runs from the key on: 2 s in ticks", {">..G"}, "@100 E1 t37 w24", 1, 1, 2},
  {"a pause: the ticks in it are not counted", {">..G"}, "@100 E1 t10 w1 p5000 w1 t27 w22", 1, 1, 2},
  {"the day's end: the count wraps and runs on", {">..G"}, "@1573030 E1 @8 w24", 1, 1, 0},
  {"a key held on several passes toward a wall", {"T", "^..G"}, "@100 N3 E", 1, 1, 0},
  {"a spinpipe that the stated clock never turns stops the slide", {">..X...G"}, "@0 E", 0, 1, 0},
  {"a reading out of the day", {">..G"}, "@1573040 E", -1, 0, 0},
  {"a pause without its reading", {">..G"}, "@0 p E", -1, 0, 0},
  {"a held key without a number", {">..G"}, "@0 Ex", -1, 0, 0},
};

TEST(Replay, RecordingTokens) {
  for (const TokenCase &c : TOKEN_CASES) {
    SCOPED_TRACE(c.what);
    CourseClass level = courseOfText(c.board);
    ReplayResult r;
    EXPECT_EQ(replaySolution(level, c.tokens, r), c.outcome);
    if (c.outcome < 0) continue;
    EXPECT_EQ(r.moves, c.moves);
    EXPECT_EQ(r.seconds, c.seconds);
  }
}

}  // namespace
