/*
 * One LevelCheck carries the search across stretches, and the loop follows each unfinished stretch
 * with a fresh count and a look at the keys.
 */
#include "editor/check_level.h"

#include <cstdio>

#include "editor/message.h"
#include "platform/allegro.h"
#include "platform/waits.h"
#include "play/check_run.h"
#include "presentation/save_under.h"

namespace {
// Esc among the keys typed since the last look; the others go.
bool escTyped() {
  while (keypressed())
    if (readKey().code == KEY_ESC) return true;
  return false;
}
}  // namespace

bool checkLevel(const CourseClass &level, std::string &answer) {
  LevelCheck check;
  startCheckRun(check, level);
  SaveUnder under(0, MESSAGE_Y, 640, 16);
  bool stopped = false;
  // `stopped` is tested first, so no further stretch runs after Esc or a quit request.
  while (!stopped && workOnCheck(check) == CHECK_WORKING) {
    char working[64];
    snprintf(working, sizeof working, "Checking: %ld places (Esc stops)", check.states);
    message(working);
    stopped = quitRequested() || escTyped();
  }
  under.putBack();
  if (stopped) return false;
  answer = check.answer;
  return true;
}
