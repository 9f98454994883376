// The stand-ins for the PC's clock and the display's retrace.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/quit_requests.h"
#include "platform/waits.h"
#include "play/rules/rules.h"

namespace {

// Every timing test runs the steady clock as a counter that the waits move on, so it
// measures exactly what the code waits for, whatever the machine is doing.
class FakeTime : public ::testing::Test {
 protected:
  void SetUp() override { useFakeTime(true); }
  void TearDown() override {
    useFakeTime(false);
    shiftWallClock(0);
    setRawclock(-1);
  }
};

TEST(Rawclock, CountsTicksSinceLocalMidnight) {
  setRawclock(-1);
  time_t now = time(nullptr);
  tm local;
  localtime_r(&now, &local);
  long seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  for (long ticks : {rawclock(), dayTicks()}) {
    // One second either side covers a second boundary between the two readings.
    EXPECT_GE(ticks, (long)((seconds - 1) * TICKS_PER_SECOND));
    EXPECT_LE(ticks, (long)((seconds + 2) * TICKS_PER_SECOND));
    EXPECT_LT(ticks, TICKS_IN_A_DAY);
  }
}

TEST(Rawclock, TestsCanPinTheReading) {
  setRawclock(1573039);
  EXPECT_EQ(rawclock(), 1573039);
  EXPECT_EQ(dayTicks(), 1573039);
  setRawclock(0);
  EXPECT_EQ(rawclock(), 0);
  setRawclock(-1);
  EXPECT_NE(rawclock(), -1);
}

TEST_F(FakeTime, TheTickCountFollowsTheSteadyClockWhenTheWallClockIsSet) {
  long first = rawclock();
  long day = dayTicks();
  const struct { long shift; int seconds; } steps[] = {{-3600, 5}, {-3600 + 7200, 10}, {-30, 1}, {0, 60}};
  long long start = steadyNs();
  for (auto step : steps) {
    shiftWallClock(step.shift);
    sleepUntilNs(steadyNs() + step.seconds * 1000000000LL);
    long expected = (first + (long)((steadyNs() - start) / 1e9 * TICKS_PER_SECOND)) % TICKS_IN_A_DAY;
    EXPECT_NEAR(rawclock(), expected, 1) << "after the wall clock moved by " << step.shift << " s";
    // The day test still reads the wall clock's local time, which (unlike the steady
    // clock here) only moves with real time.
    long wall = (day + (long)(step.shift * TICKS_PER_SECOND) + TICKS_IN_A_DAY) % TICKS_IN_A_DAY;
    EXPECT_NEAR(dayTicks(), wall, 40) << "after the wall clock moved by " << step.shift << " s";
  }
}

TEST_F(FakeTime, LevelTimeIsUnchangedWhenTheWallClockIsSet) {
  CourseClass course;
  memset(course.map, 0, sizeof course.map);
  course.startX = course.startY = 5;
  course.startDir = DIR_SOUTH;
  PlayState p;
  resetPlay(p, course);
  p.spinBeat = spinBeatOf(rawclock());
  clockAndSpin(p, course, rawclock());
  p.clockRunning = true;  // as the first direction key does
  // Ten seconds of play with the clock set back an hour, five more after it is set
  // forward two hours.
  shiftWallClock(-3600);
  sleepUntilNs(steadyNs() + 10500000000LL);
  clockAndSpin(p, course, rawclock());
  EXPECT_EQ(p.levelSeconds, 10);
  shiftWallClock(3600);
  sleepUntilNs(steadyNs() + 5000000000LL);
  clockAndSpin(p, course, rawclock());
  EXPECT_EQ(p.levelSeconds, 15);
}

TEST_F(FakeTime, TheMomentOfATickCountIsWhenTheCountReadsIt) {
  long start = rawclock();
  for (long ahead : {1L, 5L, 19L, 91L}) {
    long long at = steadyNsAtTick(rawclock() + ahead);
    sleepUntilNs(at - 1000);
    EXPECT_EQ(rawclock(), (start + ahead - 1) % TICKS_IN_A_DAY) << ahead << " ticks ahead, a microsecond before";
    sleepUntilNs(at);
    EXPECT_EQ(rawclock(), (start + ahead) % TICKS_IN_A_DAY) << ahead << " ticks ahead";
    start = rawclock();
  }
  // A count gone by is due now; pinned readings are always due.
  long long now = steadyNs();
  EXPECT_EQ(steadyNsAtTick(rawclock() - 3), now);
  setRawclock(500);
  EXPECT_EQ(steadyNsAtTick(510), now);
}

TEST_F(FakeTime, RetracePacesSixtyBeatsASecond) {
  waitRetrace();
  long long start = steadyNs();
  for (int i = 0; i < 30; i++) waitRetrace();
  EXPECT_EQ(steadyNs() - start, 30 * RETRACE_NS);
}

TEST_F(FakeTime, RetraceDoesNotRushALateCallerToCatchUp) {
  waitRetrace();
  sleepUntilNs(steadyNs() + 100000000LL);  // busy elsewhere for 100 ms
  long long start = steadyNs();
  waitRetrace();
  waitRetrace();
  EXPECT_EQ(steadyNs() - start, 2 * RETRACE_NS);
}

TEST_F(FakeTime, RestWaitsItsMilliseconds) {
  long long start = steadyNs();
  restMs(100);
  restMs(0);
  restMs(17);
  EXPECT_EQ(steadyNs() - start, 117000000LL);
}

TEST_F(FakeTime, FadeShowsSixteenStepsTwoRetracesEachAndEndsOnTheTarget) {
  PALETTE from, to, shown;
  for (int i = 0; i < 256; i++) {
    from[i] = RGB{0, 0, 0, 0};
    to[i] = RGB{63, (unsigned char)(i % 64), 32, 0};
  }
  set_palette_range(from, 0, 255, FALSE);
  waitRetrace();
  long long start = steadyNs();
  fadeFrom(from, to, 4);
  // As long as the library's own fade at speed 4: 32 retraces.
  EXPECT_EQ(steadyNs() - start, 32 * RETRACE_NS);
  get_palette(shown);
  for (int i = 0; i < 256; i++) {
    EXPECT_EQ(shown[i].r, to[i].r);
    EXPECT_EQ(shown[i].g, to[i].g);
    EXPECT_EQ(shown[i].b, to[i].b);
  }
}

TEST_F(FakeTime, AQuitRequestCutsAFadeShortToItsTarget) {
  PALETTE from, to, shown;
  for (int i = 0; i < 256; i++) {
    from[i] = RGB{0, 0, 0, 0};
    to[i] = RGB{(unsigned char)(i % 64), 63, 7, 0};
  }
  set_palette_range(from, 0, 255, FALSE);
  requestQuit();
  long long start = steadyNs();
  fadeFrom(from, to, 4);
  cancelQuitRequest();
  EXPECT_EQ(steadyNs() - start, 0);
  get_palette(shown);
  EXPECT_EQ(memcmp(shown, to, sizeof shown), 0);
}

TEST(DisplayInput, StaysWithTheLibraryWhereThereIsNoXDisplay) {
  EXPECT_FALSE(takeDisplayInput());
  // Nothing to send or handle, and a wait is a plain sleep on the clock.
  handleDisplayInput();
  useFakeTime(true);
  long long start = steadyNs();
  sleepUntilNs(start + 5000000LL);
  EXPECT_EQ(steadyNs() - start, 5000000LL);
  useFakeTime(false);
}

// The loops that look at the held keys (play, the intro) see a key that was pressed
// and let go between two of their looks once, as they see a key held down at every
// look; what a screen took from the keystroke buffer is spent.
TEST(HeldKeys, AKeyTappedBetweenTwoLooksIsSeenOnce) {
  const int UP_GOES_UP = KEY_UP | 0x80;
  const struct {
    const char *what;
    std::vector<int> events;  // as the library's keyboard handler tells them
    bool downNow;             // the library's key[] after them
    void (*then)();
    std::vector<bool> looks;
  } cases[] = {
    {"pressed and let go", {KEY_UP, UP_GOES_UP}, false, nullptr, {true, false}},
    {"pressed and let go twice", {KEY_UP, UP_GOES_UP, KEY_UP, UP_GOES_UP}, false, nullptr, {true, false}},
    {"held", {KEY_UP}, true, nullptr, {true, true, true}},
    {"tapped, then a key taken from the buffer", {KEY_UP, UP_GOES_UP}, false, [] { keyTaken(KEY_SPACE); }, {false}},
    {"tapped, then a new wait for a key", {KEY_UP, UP_GOES_UP}, false, [] { newKeyWait(); }, {false}},
    {"not touched", {}, false, nullptr, {false}},
  };
  for (const auto &c : cases) {
    unsigned before = keyboardEvents();
    for (int event : c.events) noteKeyEvent(event);
    EXPECT_EQ(keyboardEvents() - before, c.events.size()) << c.what << ": every event counts for the waits";
    key[KEY_UP] = c.downNow;
    if (c.then) c.then();
    for (size_t i = 0; i < c.looks.size(); i++) EXPECT_EQ(keyHeld(KEY_UP), c.looks[i]) << c.what << ", look " << i + 1;
    key[KEY_UP] = 0;
    noteKeyEvent(UP_GOES_UP);
    keyHeld(KEY_UP);
  }
}

TEST(QuitRequest, SignalsOnlyRequestAQuit) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    cancelQuitRequest();
    catchQuitRequests();
    raise(signal);
    EXPECT_TRUE(quitRequested()) << "signal " << signal;
    // A second one would end the program: its handler is the system's again.
    struct sigaction now;
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  cancelQuitRequest();
}

// The library puts handlers of its own in place while it starts, which end the
// program (with an abort when they come at the wrong moment): a signal in that time
// waits, and comes to the game's handler once it is there.
void theLibrarysHandler(int) { abort(); }

TEST(QuitRequest, ASignalWhileTheLibraryStartsWaitsForTheGamesHandler) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    cancelQuitRequest();
    holdQuitSignals();
    std::signal(signal, theLibrarysHandler);
    raise(signal);
    EXPECT_FALSE(quitRequested()) << "signal " << signal;
    catchQuitRequests();
    EXPECT_TRUE(quitRequested()) << "signal " << signal;
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, signal)) << "signals are let through again";
  }
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  cancelQuitRequest();
}

TEST(QuitRequest, TheCloseButtonsRequestCanBeWithdrawnASignalsCannot) {
  cancelQuitRequest();
  requestClose();
  EXPECT_TRUE(quitRequested());
  EXPECT_TRUE(onlyCloseRequested());
  withdrawClose();
  EXPECT_FALSE(quitRequested());
  requestClose();
  requestQuit();
  EXPECT_FALSE(onlyCloseRequested());
  withdrawClose();
  EXPECT_TRUE(quitRequested());
  cancelQuitRequest();
  EXPECT_FALSE(quitRequested());
}

// A lost display is a quit request that nothing withdraws, and the game then ends
// with a failure.
TEST(QuitRequest, ALostDisplayRequestsAQuit) {
  cancelQuitRequest();
  EXPECT_FALSE(displayLost());
  requestClose();
  loseDisplay();
  EXPECT_TRUE(displayLost());
  EXPECT_FALSE(onlyCloseRequested()) << "the editor keeps its level in a file, asks nothing";
  withdrawClose();
  EXPECT_TRUE(quitRequested());
  EXPECT_EQ(readKey().code, KEY_QUIT_REQUESTED);
  cancelQuitRequest();
  EXPECT_FALSE(displayLost());
}

}  // namespace
