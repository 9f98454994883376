// The waits of the screens that stand for a while or until a key (a watched run's
// banners), that work while they wait (a title banner's check), and of a loop that
// waits for its moment unless a key is held (a watched run's passes); on the fake
// clock, with scripted keystrokes.
#include <gtest/gtest.h>

#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/waits.h"
#include "scripted_keys.h"
#include "support.h"

namespace {

const long long MS = 1000000LL;

int noKeyWaiting() { return FALSE; }

// No key comes. (Installing hooks empties the buffer through the ones before: an empty
// script's, which offer nothing at that look.)
void noKeys() {
  scriptKeys(Keys{});
  install_keyboard_hooks(noKeyWaiting, nullptr);
}

class KeyWaits : public ScreenTest {
 protected:
  void SetUp() override {
    watchdog(60);
    ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
    useFakeTime(true);
  }
  void TearDown() override {
    useFakeTime(false);
    cancelQuitRequest();
    watchdog(0);
    ScreenTest::TearDown();
  }
};

TEST_F(KeyWaits, AKeyWaitWithATimeLimitEndsAtTheLimitOrAtTheFirstKey) {
  const struct {
    const char *what;
    bool keyComes, quit;
    long long limit;
    int code;
    long long took;
  } cases[] = {
    {"no key: the limit", false, false, 120 * MS, KEY_QUIT_REQUESTED, 120 * MS},
    {"a key before it", true, false, 120 * MS, KEY_SPACE, 0},
    {"a quit requested", false, true, 120 * MS, KEY_QUIT_REQUESTED, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.keyComes) {
      scriptKeys({KEY_SPACE});
    } else {
      noKeys();
    }
    if (c.quit) requestQuit();
    long long start = steadyNs();
    Keystroke k = waitKey(c.limit);
    EXPECT_EQ(k.code, c.code);
    EXPECT_EQ(steadyNs() - start, c.took);
    cancelQuitRequest();
  }
}

TEST_F(KeyWaits, AKeyWaitDoesItsWorkUntilItIsDoneOrAKeyComes) {
  // Space held from before the wait: its keys go by while the work lasts (done at its
  // third call); the wait then goes on for a key.
  int calls = 0, callsAtLastKey = -1;
  Keys presses;
  for (int i = 0; i < 20; i++) presses = presses + keyPress(KEY_SPACE, [&] { callsAtLastKey = calls; });
  scriptKeys(presses);
  key[KEY_SPACE] = 1;
  Keystroke k = waitKeyWorking([&] { return ++calls < 3; });
  key[KEY_SPACE] = 0;
  EXPECT_EQ(k.code, KEY_SPACE);
  EXPECT_EQ(calls, 3) << "the work ran until it was done";
  EXPECT_EQ(callsAtLastKey, 3) << "the key that ended the wait came after it";

  // A key held from before counts once it is let go and pressed again; the work is
  // left where it got.
  calls = 0;
  scriptKeys(keyPress(KEY_A) + keyPress(KEY_A, [] { key[KEY_A] = 0; }) + keyPress(KEY_A));
  key[KEY_A] = 1;
  k = waitKeyWorking([&] { return ++calls < 1000; });
  EXPECT_EQ(k.code, KEY_A);
  EXPECT_EQ(scriptedKeysLeft(), 0) << "the two presses while it was held were passed over";
  EXPECT_LT(calls, 1000);

  // A quit ends it at once.
  requestQuit();
  calls = 0;
  EXPECT_EQ(waitKeyWorking([&] { return ++calls < 1000; }).code, KEY_QUIT_REQUESTED);
  EXPECT_EQ(calls, 0);
}

TEST_F(KeyWaits, AWaitForAMomentEndsThereUnlessItsKeyIsHeld) {
  const struct {
    const char *what;
    void (*before)();
    bool reached;
    long long took;
  } cases[] = {
    {"nothing held: the moment", [] {}, true, 250 * MS},
    {"held", [] { key[KEY_ESC] = 1; }, false, 0},
    {"pressed and let go just before", [] { noteKeyEvent(KEY_ESC), noteKeyEvent(KEY_ESC | 0x80); }, false, 0},
    {"a quit requested", [] { requestQuit(); }, false, 0},
  };
  noKeys();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    long long start = steadyNs();
    EXPECT_EQ(waitUnlessHeld(start + 250 * MS, KEY_ESC), c.reached);
    EXPECT_EQ(steadyNs() - start, c.took);
    key[KEY_ESC] = 0;
    keyHeld(KEY_ESC);
    cancelQuitRequest();
  }
}

}  // namespace
