// An attempt played on the screen is recorded, and the recording watched on the screen
// shows the same play: on a memory screen with the fake clock, keys held as the clock
// runs, and scripted keystrokes for the banners and the pause screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include <functional>
#include <string>
#include <vector>

#include "board_text.h"
#include "editor/rules/level_file.h"
#include "hiscore_rows.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/ghost_switch.h"
#include "platform/key_bindings.h"
#include "platform/waits.h"
#include "play/attempt.h"
#include "play/rules/course_data.h"
#include "play/rules/kept_runs.h"
#include "play/rules/levels.h"
#include "play/rules/replay.h"
#include "play/rules/run_check.h"
#include "presentation/datafile.h"
#include "presentation/colours.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"
#include "screens/enter_hiscore.h"
#include "screens/rules/hiscore.h"
#include "screens/results_screen.h"
#include "screens/watch_run.h"
#include "scripted_keys.h"
#include "shell/course_sequence.h"
#include "shell/own_course.h"
#include "support.h"

namespace {

const long long SECOND = 1000000000LL;

// Every wait on the fake clock calls this with the moment it waits for.
std::function<void(long long)> atWait;
void waitHook(long long ns) {
  if (atWait) atWait(ns);
}

BITMAP *copyOfScreen() {
  BITMAP *b = create_bitmap(640, 480);
  blit(screen, b, 0, 0, 0, 0, 640, 480);
  return b;
}

class Watching : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(120);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);
    setFakeWaitHook(waitHook);
    cancelQuitRequest();
    // One slide east to the gate, open from the start as there are no keys; the
    // spinpipes below turn once a second all the while.
    courseFromText(level, {">......G", "", "X.x.X"});
    replaceTitle(level, "East to the gate");
    attempt.level = &level;
    attempt.title = "East to the gate";
    attempt.panelLine = "east.bru";
  }
  void TearDown() override {
    atWait = nullptr;
    setFakeWaitHook(nullptr);
    useFakeTime(false);
    releaseKeys();
    releaseTitle(level);
    releaseTitle(thisCourse);
    for (BITMAP *b : shots) destroy_bitmap(b);
    watchdog(0);
    ScreenTest::TearDown();
  }

  CourseClass level;
  Attempt attempt;
  std::vector<BITMAP *> shots;
};

// A try restarted from the pause screen, then a try that slides to the gate with a
// long pause in the middle of the slide: the second try's recording replays to its
// moves and time, and watched, shows the same end at the same pace.
TEST_F(Watching, ARecordedTryReplaysAndShowsAsItWasPlayed) {
  long long tryStart = -1;
  bool paused = false;
  long long playNs = 0;
  atWait = [&](long long ns) {
    if (tryStart >= 0 && !paused && ns - tryStart > SECOND) key[KEY_ESC] = 1;
  };
  Keys keys = keyPress(KEY_SPACE, [] { key[KEY_ESC] = 1; }) + keyPress(KEY_DOWN, [] { key[KEY_ESC] = 0; }) +
              keyPress(KEY_ENTER) +  // "Restart level"
              keyPress(KEY_SPACE, [&] {
                tryStart = steadyNs();
                key[KEY_RIGHT] = 1;
              }) +
              keyPress(KEY_ENTER, [&] {
                // "Resume game" after a long pause, which the clock does not count.
                paused = true;
                key[KEY_ESC] = 0;
                sleepUntilNs(steadyNs() + 20 * SECOND);
              }) +
              keyPress(KEY_SPACE, [&] {
                playNs = steadyNs() - tryStart - 20 * SECOND;
                key[KEY_RIGHT] = 0;
                shots.push_back(copyOfScreen());
              });
  scriptKeys(keys);
  AttemptEnd played = playAttempt(attempt);
  ASSERT_EQ(scriptedKeysLeft(), 0);
  ASSERT_EQ(played.outcome, PLAY_FINISHED);
  EXPECT_EQ(played.moves, 1);
  EXPECT_EQ(played.seconds, 1) << "72 passes of the slide; the pause is not counted";
  ASSERT_FALSE(played.tokens.empty());
  EXPECT_NE(played.tokens.find(" p"), std::string::npos) << played.tokens;

  ReplayResult replayed;
  EXPECT_EQ(replaySolution(level, played.tokens.c_str(), replayed), 1) << played.tokens;
  EXPECT_EQ(replayed.moves, played.moves) << played.tokens;
  EXPECT_EQ(replayed.seconds, played.seconds) << played.tokens;

  // Watched: the banners go on with a key each; the board and the panel at the end are
  // those of the play, and the play takes as long as it did, its pause left out.
  long long watchStart = 0, watchNs = 0;
  scriptKeys(keyPress(KEY_SPACE, [&] { watchStart = steadyNs(); }) + keyPress(KEY_SPACE, [&] {
               watchNs = steadyNs() - watchStart;
               shots.push_back(copyOfScreen());
             }));
  attempt.runTokens = played.tokens.c_str();
  AttemptEnd watched = playAttempt(attempt);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_EQ(watched.outcome, PLAY_FINISHED);
  EXPECT_EQ(watched.moves, played.moves);
  EXPECT_EQ(watched.seconds, played.seconds);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(differences(shots[0], shots[1]), 0) << "the level-end banner over the same board and panel";
  EXPECT_NEAR((double)watchNs / SECOND, (double)playNs / SECOND, 0.2);
}

TEST_F(Watching, EscStopsAWatchedTry) {
  // A slow try: Brumo turned toward the edge (which starts the clock), then a key only
  // after 30 s.
  const char *tokens = "@1000 W w1 t546 E";
  scriptKeys(keyPress(KEY_SPACE, [] { key[KEY_ESC] = 0; }));
  bool stoppedEarly = false;
  long long first = -1;
  atWait = [&](long long ns) {
    if (first < 0) first = ns;
    if (ns - first > 2 * SECOND) key[KEY_ESC] = 1;
    stoppedEarly = ns - first < 10 * SECOND;
  };
  attempt.runTokens = tokens;
  AttemptEnd end = playAttempt(attempt);
  key[KEY_ESC] = 0;
  EXPECT_EQ(end.outcome, PLAY_QUIT);
  EXPECT_EQ(end.moves, 0);
  EXPECT_TRUE(stoppedEarly);
}

// A run watched: the 30 s its player stood before the first move are not watched, and
// at any speed each pass draws the picture play showed, so the level ends on the same
// board and panel at x8 as at x1, sooner. The panel says whose run it is and how fast
// it goes.
TEST_F(Watching, AtSpeedThePictureIsTheSameSooner) {
  const char *tokens = "@1000 w1 t546 E";
  std::vector<BITMAP *> shots;
  std::vector<long long> took;
  bool says[2] = {false, false};
  for (int speed : {1, 8}) {
    SCOPED_TRACE("x" + std::to_string(speed));
    WatchControls controls;
    controls.speed = speed;
    controls.player = "Ada";
    controls.total = 31;
    attempt.runTokens = tokens;
    attempt.watching = &controls;
    long long start = 0;
    std::string line = "Speed x" + std::to_string(speed);
    scriptKeys(keyPress(KEY_SPACE, [&] { start = steadyNs(); }) + keyPress(KEY_SPACE, [&] {
                 took.push_back(steadyNs() - start);
                 shots.push_back(copyOfScreen());
                 says[speed > 1] = shows(488, 216, "Watching Ada", COLOUR_TEXT) &&
                                   shows(488, 232, "in 00:31", COLOUR_TEXT) &&
                                   shows(488, 264, line.c_str(), COLOUR_TEXT);
               }));
    AttemptEnd end = playAttempt(attempt);
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(end.outcome, PLAY_FINISHED);
  }
  ASSERT_EQ(shots.size(), 2u);
  // All but the speed's line.
  BITMAP *x1 = create_sub_bitmap(shots[0], 0, 0, 640, 264), *x8 = create_sub_bitmap(shots[1], 0, 0, 640, 264);
  EXPECT_EQ(differences(x1, x8), 0) << "the level's end at x8 as at x1";
  EXPECT_TRUE(says[0]);
  EXPECT_TRUE(says[1]);
  EXPECT_LT(took[0], 5 * SECOND) << "the time before the first move is not watched";
  EXPECT_LT(took[1] + SECOND * 72 / 60 / 2, took[0]) << "72 passes of the slide come sooner at x8";
  destroy_bitmap(x1);
  destroy_bitmap(x8);
  for (BITMAP *shot : shots) destroy_bitmap(shot);
}

// While a run is watched, Right doubles its speed up to x8, Left halves it, Space
// pauses and goes on, each as its key goes down, and the panel says what they chose.
TEST_F(Watching, RightLeftAndSpaceSetTheSpeedAndPause) {
  const char *tokens = "@1000 W w1 t546 E";  // 30 s between the turn and the slide
  WatchControls controls;
  attempt.runTokens = tokens;
  attempt.watching = &controls;
  const int taps[] = {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_LEFT, KEY_SPACE, KEY_SPACE, KEY_LEFT};
  size_t tap = 0;
  bool pressing = false;
  long long banner = -1;
  std::vector<std::string> seen;
  auto panel = [] {
    for (const char *line : {"Speed x1", "Speed x2", "Speed x4", "Speed x8", "Paused  "})
      if (shows(488, 264, line, COLOUR_TEXT)) return std::string(line);
    return std::string("?");
  };
  atWait = [&](long long ns) {
    // Once the watch waits for its far pass, each key is held until the watch has seen
    // it go down, then let go until it has seen that too.
    if (banner < 0 || ns - banner < 2 * SECOND || tap >= sizeof taps / sizeof *taps) return;
    int k = taps[tap], at = k == KEY_LEFT ? 0 : k == KEY_RIGHT ? 1 : 2;
    if (!pressing && !controls.down[at]) {
      if (seen.size() == tap + 1) {
        tap++;  // seen down and let go: the next key
      } else {
        key[k] = 1;
        pressing = true;
      }
    } else if (pressing && controls.down[at]) {
      key[k] = 0;
      pressing = false;
      seen.push_back(panel());
    }
  };
  scriptKeys(keyPress(KEY_SPACE, [&] { banner = steadyNs(); }) + keyPress(KEY_SPACE));
  AttemptEnd end = playAttempt(attempt);
  EXPECT_EQ(end.outcome, PLAY_FINISHED) << "the run goes on to its end after the pause";
  EXPECT_EQ(seen, (std::vector<std::string>{"Speed x2", "Speed x4", "Speed x8", "Speed x8", "Speed x4", "Paused  ",
                                            "Speed x4", "Speed x2"}));
  EXPECT_EQ(controls.speed, 2);
  EXPECT_FALSE(controls.paused);
}

// The ghost of a kept run: Brumo turned west and stood half a second before his slide
// east. Off, every picture is as without it; on, it stands faint where he stood (the
// tick readings pinned, so the player's clock, which it keeps with, stands still and
// every run reads the same). Either way play is the same: its recording, moves and
// time. (How it follows the player's clock is the rules' test.)
TEST_F(Watching, AGhostIsDrawnOnlyWhenOnAndNeverChangesPlay) {
  const struct {
    const char *what;
    bool tokens, on;
  } cases[] = {{"no ghost", false, false}, {"the ghost off", true, false}, {"the ghost on", true, true}};
  std::vector<BITMAP *> during, atEnd;
  std::vector<std::string> recorded;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    setGhost(c.on);
    setRawclock(500000);
    attempt.ghostTokens = c.tokens ? "W w30 E" : "";
    long long banner = -1;
    BITMAP *shot = nullptr;
    atWait = [&](long long ns) {
      if (banner >= 0 && !shot && ns - banner > SECOND * 4 / 5) shot = copyOfScreen();
    };
    scriptKeys(keyPress(KEY_SPACE, [&] {
                 banner = steadyNs();
                 key[KEY_RIGHT] = 1;
               }) +
               keyPress(KEY_SPACE, [&] {
                 key[KEY_RIGHT] = 0;
                 atEnd.push_back(copyOfScreen());
               }));
    AttemptEnd end = playAttempt(attempt);
    atWait = nullptr;
    EXPECT_EQ(scriptedKeysLeft(), 0);
    EXPECT_EQ(end.outcome, PLAY_FINISHED);
    EXPECT_EQ(end.moves, 1);
    recorded.push_back(end.tokens + " " + std::to_string(end.seconds));
    ASSERT_NE(shot, nullptr);
    during.push_back(shot);
  }
  setGhost(false);
  setRawclock(-1);
  EXPECT_EQ(recorded[1], recorded[0]);
  EXPECT_EQ(recorded[2], recorded[0]);
  EXPECT_EQ(differences(during[1], during[0]), 0) << "off: as without it";
  EXPECT_EQ(differences(atEnd[1], atEnd[0]), 0);
  EXPECT_GT(differences(during[2], during[0]), 0) << "on: drawn in the middle of play";
  EXPECT_GT(differences(atEnd[2], atEnd[0]), 0) << "still there when the level ends";
  // Only on the board, faint: at most every other pixel of a hero's picture differs
  // around his start.
  BITMAP *startCell = create_sub_bitmap(during[2], 0, 0, 3 * CELL_SIZE, 2 * CELL_SIZE);
  BITMAP *without = create_sub_bitmap(during[0], 0, 0, 3 * CELL_SIZE, 2 * CELL_SIZE);
  int changed = differences(startCell, without);
  EXPECT_GT(changed, 0) << "standing where the run stood";
  EXPECT_LE(changed, CELL_SIZE * CELL_SIZE / 2);
  destroy_bitmap(startCell);
  destroy_bitmap(without);
  for (BITMAP *b : during) destroy_bitmap(b);
  for (BITMAP *b : atEnd) destroy_bitmap(b);
}

// The course run behind a row, written from the course's recorded solutions.
RunFile solutionsRun(const char *player) {
  RunFile run;
  run.course = BUILT_IN_COURSE;
  run.player = player;
  for (int i = 0; i < NUM_LEVELS; i++) {
    CourseClass level;
    loadCourseLevel(level, (short)i);
    ReplayResult r;
    replaySolution(level, COURSE_SOLUTIONS[i], r);
    run.levels.push_back(finishedLevelRun(level, i, "", r.moves, r.seconds, COURSE_SOLUTIONS[i]));
    run.total += r.seconds;
    releaseTitle(level);
  }
  return run;
}

class ResultsWithRuns : public Watching {
 protected:
  InFolder here{scratchDir()};
  void TearDown() override {
    releaseList(hiscore);
    Watching::TearDown();
  }
};

TEST_F(ResultsWithRuns, RowsWithARunShowTheirNumberWhichPlaysIt) {
  RunFile ada = solutionsRun("Ada"), bob = solutionsRun("Bob");
  unsigned short time = (unsigned short)ada.total;
  setList(hiscore, {{time, "Ada"}, {time, "Bob"}, {(unsigned short)(time + 5), "Cy"}, {65534, NO_NAME},
                    {65534, NO_NAME}});
  writeRunFile("score-1.run", ada);
  bob.levels[3].moves++;  // a run that does not hold is no run to watch
  writeRunFile("score-2.run", bob);
  writeRunFile("score-3.run", ada);  // another row's run
  setRawclock(500000);               // by day

  // The list as it always looks, and the first row's number at its left.
  BITMAP *expected = pictureScreen(true);
  text_mode(-1);
  textprintf(expected, pfont, 240, 96, COLOUR_DAY, "**       **");
  textprintf(expected, pfont, 264, 96, COLOUR_HIGHLIGHT, "TOP 5");
  const char *names[3] = {"Ada", "Bob", "Cy"};
  for (int row = 0; row < 3; row++) {
    int t = hiscore[row].time;
    textprintf(expected, pfont, 240, 144 + 32 * row, COLOUR_DAY, "%s", clockText(t).c_str());
    textprintf(expected, pfont, 288, 144 + 32 * row, COLOUR_HIGHLIGHT, "%s", names[row]);
  }
  textprintf(expected, pfont, 216, 144, COLOUR_HIGHLIGHT, "1");

  BITMAP *list = nullptr;
  int marks = -1;
  bool banner = false, panel = false, again = false;
  scriptKeys(keyPress(KEY_1, [&] {
               list = copyOfScreen();
               marks = differences(screen, expected);
             }) +
             keyPress(KEY_ESC, [&] {
               // Level 1 as the course shows it, its title banner over the board.
               banner = shows(240 - 124, 224, " Welcome to the world of Brumo ", COLOUR_HIGHLIGHT);
               panel = shows(504, 32, "Level 1 / 11");
             }) +
             keyPress(KEY_2, [&] { again = differences(screen, list) == 0; }));
  showHiscore(builtInCourse(), hiscore);
  EXPECT_EQ(scriptedKeysLeft(), 0) << "2 leaves: its row has no run to watch";
  EXPECT_EQ(marks, 0) << "only the first row can be watched";
  EXPECT_TRUE(banner);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(again) << "Esc in the watch comes back to the list";
  if (list) destroy_bitmap(list);
  destroy_bitmap(expected);
}

// "Show past results": once every built-in level has a best run kept, the runs'
// times added up under the picture; with an own course's best times beside the game's,
// the course's title between arrows, and Left and Right step between the lists, round.
TEST_F(ResultsWithRuns, PastResultsAddTheBestLevelsUpAndStepBetweenCourses) {
  defaultHiscore(hiscore);
  RunFile all = solutionsRun("");
  for (const LevelRun &run : all.levels) {
    RunFile one;
    one.levels.push_back(run);
    ASSERT_EQ(writeRunFile(levelRunFileName(run).c_str(), one), 1);
  }
  std::string sum = "Best levels added up: " + tenthsText(tenthsOfTicks(runTicks(all, "")));
  const int sumX = 320 - 4 * (int)sum.size();
  setRawclock(500000);

  bool alone = false, noTitle = false;
  scriptKeys(keyPress(KEY_RIGHT, [&] {
    alone = shows(sumX, 344, sum.c_str(), COLOUR_HIGHLIGHT);
    noTitle = true;
    for (int y = 320; y < 336; y++)
      for (int x = 100; x < 540; x++) noTitle = noTitle && getpixel(screen, x, y) == COLOUR_BACKGROUND;
  }));
  showPastResults({builtInCourse()});
  EXPECT_EQ(scriptedKeysLeft(), 0) << "Right leaves a screen of one list, as any key";
  EXPECT_TRUE(alone);
  EXPECT_TRUE(noTitle) << "no course's title where there is one list";

  CourseClass level = courseOfText({">..G"});
  replaceTitle(level, "Mine");
  ASSERT_EQ(writeLevelFile(level, "one.bru"), 1);
  releaseTitle(level);
  writeFile("trio.brc", "Two of mine\none\n");
  HiscoreListEntry own[HISCORE_ROWS];
  setList(own, {{42, "Cy"}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}, {65534, NO_NAME}});
  ASSERT_EQ(keepHiscoreFile("trio.brc.hi", own), 1);
  releaseList(own);
  std::vector<Course> courses = playedCourses("");
  ASSERT_EQ(courses.size(), 2u);
  const char *builtInTitle = "<  the whole game  >", *ownTitle = "<  Two of mine  >";
  auto titleShown = [](const char *title) { return shows(320 - 4 * (int)strlen(title), 320, title, COLOUR_HIGHLIGHT); };
  std::vector<std::string> seen;
  BITMAP *rowShot = nullptr;
  auto look = [&] {
    std::string what = titleShown(builtInTitle) ? "built-in" : titleShown(ownTitle) ? "own" : "?";
    // The first row's time: the own list's 00:42 differs from the game's 04:09.
    BITMAP *row = create_bitmap(40, 16);
    blit(screen, row, 240, 144, 0, 0, 40, 16);
    what += rowShot ? (differences(row, rowShot) == 0 ? " same row" : " other row") : "";
    if (!rowShot) rowShot = row; else destroy_bitmap(row);
    if (shows(sumX, 344, sum.c_str(), COLOUR_HIGHLIGHT)) what += " sum";
    seen.push_back(what);
  };
  scriptKeys(keyPress(KEY_RIGHT, look) + keyPress(KEY_RIGHT, look) + keyPress(KEY_LEFT, look) +
             keyPress(KEY_LEFT, look) + keyPress(KEY_SPACE, look));
  showPastResults(courses);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  // The own course has no best runs of its levels: no sum.
  EXPECT_EQ(seen, (std::vector<std::string>{"built-in sum", "own other row", "built-in same row sum",
                                            "own other row", "built-in same row sum"}));
  destroy_bitmap(rowShot);
}

// The gamepad has no digits: its Up and Down mark a row with a run, its first button
// watches it; the keyboard's arrows still leave the list.
TEST_F(ResultsWithRuns, TheGamepadMarksARowWithARunAndWatchesIt) {
  RunFile ada = solutionsRun("Ada"), bob = solutionsRun("Bob");
  unsigned short time = (unsigned short)ada.total;
  setList(hiscore, {{time, "Ada"}, {(unsigned short)(time + 1), "Cy"}, {time, "Bob"}, {65534, NO_NAME},
                    {65534, NO_NAME}});
  writeRunFile("score-1.run", ada);
  writeRunFile("score-3.run", bob);
  setRawclock(500000);  // by day
  BITMAP *unmarked = nullptr;
  bool markedFirst = false, markedThird = false, bobsBanner = false, listAgain = false;
  // The list with a mark before the number of the row at y, both in the accent colour.
  auto markAt = [&](int y) {
    BITMAP *expected = copyOfScreen();
    blit(unmarked, expected, 0, 0, 0, 0, 640, 480);
    text_mode(-1);
    textprintf(expected, pfont, 200, y, COLOUR_DAY, ">");
    textprintf(expected, pfont, 216, y, COLOUR_DAY, "%d", (y - 144) / 32 + 1);
    bool same = differences(screen, expected) == 0;
    destroy_bitmap(expected);
    return same;
  };
  scriptKeys(padPress(ROLE_DOWN, [&] { unmarked = copyOfScreen(); }) +
             padPress(ROLE_UP, [&] { markedFirst = markAt(144); }) +
             padPress(ROLE_CONFIRM, [&] { markedThird = markAt(208); }) +
             padPress(ROLE_BACK, [&] {
               bobsBanner = shows(240 - 124, 224, " Welcome to the world of Brumo ", COLOUR_HIGHLIGHT);
             }) +
             padPress(ROLE_BACK, [&] { listAgain = markAt(208); }));
  showHiscore(builtInCourse(), hiscore);
  EXPECT_EQ(scriptedKeysLeft(), 0) << "the second button leaves the list";
  EXPECT_TRUE(markedFirst) << "Down from no mark marks the first row with a run";
  EXPECT_TRUE(markedThird) << "Up from the first goes round to the last row with a run, past the row without";
  EXPECT_TRUE(bobsBanner) << "the first button watches the marked row's run";
  EXPECT_TRUE(listAgain) << "the list comes back with its mark";
  if (unmarked) destroy_bitmap(unmarked);

  // The keyboard's Down leaves as before; so does the pad's where no row has a run.
  scriptKeys(keyPresses({KEY_DOWN}));
  showHiscore(builtInCourse(), hiscore);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  remove("score-1.run");
  remove("score-3.run");
  scriptKeys(padPresses({ROLE_DOWN}));
  showHiscore(builtInCourse(), hiscore);
  EXPECT_EQ(scriptedKeysLeft(), 0);
}

// A watched run of a level plays it to its level-end banner, at the pace it had.
TEST_F(ResultsWithRuns, AWatchedLevelPlaysToItsEnd) {
  RunFile run = solutionsRun("Ada");
  run.course.clear();
  run.levels.resize(2);
  long long start = -1, end = -1;
  bool madeIt = false, secondTitle = false;
  scriptKeys(keyPress(KEY_SPACE, [&] { start = steadyNs(); }) + keyPress(KEY_SPACE, [&] {
               end = steadyNs();
               madeIt = shows(240 - 7 * 8, 224, " You made it! ", COLOUR_HIGHLIGHT);
             }) +
             keyPress(KEY_SPACE, [&] { secondTitle = shows(504, 32, "Level 2 / 11"); }) + keyPress(KEY_SPACE));
  EXPECT_EQ(watchRun(run, ""), 2);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_TRUE(madeIt);
  EXPECT_TRUE(secondTitle);
  // The solution's passes come one every 1/60 s.
  ReplayResult r;
  CourseClass first;
  std::string error;
  levelOfRun(run.levels[0], "", first, error);
  replaySolution(first, COURSE_SOLUTIONS[0], r);
  releaseTitle(first);
  // After the title banner its fade and a tenth of a second; before the level-end
  // banner the fade to the washed-out palette: 32 retraces each.
  const double around = 2 * 32 / 60.0 + 0.1;
  EXPECT_NEAR((double)(end - start) / SECOND, r.passes / 60.0 + around, 0.1);
}

// A finished course level is kept as the level's best run and in the course run; a
// level that could not be recorded leaves the course run no longer whole.
TEST_F(ResultsWithRuns, FinishedLevelsAreKept) {
  Course builtIn = builtInCourse();
  courseState.run = RunFile();
  courseState.run.course = BUILT_IN_COURSE;
  RunFile solutions = solutionsRun("");
  const LevelRun &first = solutions.levels[0];
  CourseClass level;
  std::string error;
  levelOfRun(first, "", level, error);
  courseState.levelIndex = 0;
  keepFinishedRun(builtIn, {PLAY_FINISHED, (short)first.moves, first.seconds, first.tokens}, level);
  keepFinishedRun(builtIn, {PLAY_QUIT, 0, 0, ""}, level);
  RunFile kept;
  ASSERT_TRUE(readRunFile("level-01.run", kept, error)) << error;
  EXPECT_EQ(kept.levels.at(0).tokens, first.tokens);
  EXPECT_EQ(checkRun(kept, "").verdict, RUN_HOLDS);
  ASSERT_EQ(courseState.run.levels.size(), 1u);
  EXPECT_EQ(courseState.run.total, first.seconds);

  courseState.levelIndex = 1;
  keepFinishedRun(builtIn, {PLAY_FINISHED, 3, 4, ""}, level);
  EXPECT_TRUE(courseState.run.course.empty()) << "a level not recorded: the course run is no longer whole";
  EXPECT_FALSE(readRunFile("level-02.run", kept, error));

  // An own level's best run is named after its file.
  ASSERT_EQ(writeLevelFile(level, "mine.bru"), 1);
  Course own;
  std::string problem;
  ASSERT_TRUE(openOwnLevel("mine.bru", own, problem)) << problem;
  courseState.levelIndex = 0;
  keepFinishedRun(own, {PLAY_FINISHED, (short)first.moves, first.seconds, first.tokens}, level);
  ASSERT_TRUE(readRunFile("mine.run", kept, error)) << error;
  EXPECT_EQ(kept.levels.at(0).file, "mine.bru");

  // A level of an own course is kept under its own level file's name; one that came
  // with the game (a file in another folder) keeps no run in the player's folder.
  ASSERT_EQ(writeLevelFile(level, "duo.bru"), 1);
  writeFile("pair.brc", "Pair\nduo\nduo\n");
  Course pair;
  ASSERT_TRUE(openOwnCourse("pair.brc", pair, problem)) << problem;
  courseState.levelIndex = 1;
  keepFinishedRun(pair, {PLAY_FINISHED, (short)first.moves, first.seconds, first.tokens}, level);
  ASSERT_TRUE(readRunFile("duo.run", kept, error)) << error;
  EXPECT_EQ(kept.levels.at(0).file, "duo.bru");
  EXPECT_EQ(checkRun(kept, "").verdict, RUN_HOLDS);
  const std::string far = scratchDir();  // not the current folder
  ASSERT_EQ(writeLevelFile(level, (far + "/far.bru").c_str()), 1);
  Course shipped;
  ASSERT_TRUE(openOwnLevel((far + "/far.bru").c_str(), shipped, problem)) << problem;
  courseState.levelIndex = 0;
  keepFinishedRun(shipped, {PLAY_FINISHED, (short)first.moves, first.seconds, first.tokens}, level);
  EXPECT_FALSE(readRunFile("far.run", kept, error));
  EXPECT_FALSE(readRunFile((far + "/far.run").c_str(), kept, error));
  courseState.run = RunFile();
  releaseTitle(level);
}

// A new best time keeps the course run behind its row, and the rows under it take
// their runs with them.
TEST_F(ResultsWithRuns, ANewBestTimeKeepsItsCourseRun) {
  RunFile courseRun = solutionsRun("");
  unsigned short time = (unsigned short)courseRun.total;
  setList(hiscore, {{(unsigned short)(time - 1), "A"}, {(unsigned short)(time + 1), "B"},
                    {(unsigned short)(time + 2), "C"}, {(unsigned short)(time + 3), "D"},
                    {(unsigned short)(time + 4), "E"}});
  for (int row = 0; row < 5; row++) {
    RunFile run = solutionsRun(hiscore[row].name);
    run.total = hiscore[row].time;  // as the rows say; what matters here is who is where
    writeRunFile(rowRunFileName(HISCORE_FILE_NAME, row).c_str(), run);
  }
  clear_to_color(screen, COLOUR_BACKGROUND);
  scriptKeys(typing("Zed") + keyPress(KEY_ENTER, nullptr, 13));
  enterHiscore(builtInCourse(), hiscore, (short)time, courseRun);
  const char *players[5] = {"A", "Zed", "B", "C", "D"};
  for (int row = 0; row < 5; row++) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    RunFile run;
    std::string error;
    ASSERT_TRUE(readRunFile(rowRunFileName(HISCORE_FILE_NAME, row).c_str(), run, error)) << error;
    EXPECT_EQ(run.player, players[row]);
  }
  RunFile watchable;
  EXPECT_GE(rowRunOf(HISCORE_FILE_NAME, 1, BUILT_IN_COURSE, "", "Zed", time, watchable), 0);
}

// Beside a "score.hi" that could not be read (here a named pipe) the list is not
// saved, and the runs behind the rows of the real list stay where they are.
TEST_F(ResultsWithRuns, ANewBestTimeBesideBestTimesThatCouldNotBeReadMovesNoRun) {
  ASSERT_EQ(mkfifo(HISCORE_FILE_NAME, 0644), 0);
  testing::internal::CaptureStderr();
  loadHiscore();
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  RunFile courseRun = solutionsRun("");
  const char *players[5] = {"A", "B", "C", "D", "E"};
  for (int row = 0; row < 5; row++) writeRunFile(rowRunFileName(HISCORE_FILE_NAME, row).c_str(), solutionsRun(players[row]));
  clear_to_color(screen, COLOUR_BACKGROUND);
  scriptKeys(typing("Zed") + keyPress(KEY_ENTER, nullptr, 13));
  enterHiscore(builtInCourse(), hiscore, (short)courseRun.total, courseRun);
  EXPECT_EQ(scriptedKeysLeft(), 0);
  EXPECT_EQ(hiscore[0].time, courseRun.total) << "the list on the screen has the new time";
  for (int row = 0; row < 5; row++) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    RunFile run;
    std::string error;
    ASSERT_TRUE(readRunFile(rowRunFileName(HISCORE_FILE_NAME, row).c_str(), run, error)) << error;
    EXPECT_EQ(run.player, players[row]);
  }
  struct stat st;
  ASSERT_EQ(lstat(HISCORE_FILE_NAME, &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
