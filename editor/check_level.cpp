#include "editor/check_level.h"

#include <cstdio>

#include "editor/message.h"
#include "platform/allegro.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "play/level_check.h"
#include "presentation/save_under.h"

namespace {
// Esc among the keys typed since the last look; the others go.
bool escTyped() {
  while (keypressed())
    if (readKey() >> 8 == KEY_ESC) return true;
  return false;
}
}  // namespace

bool checkLevel(const CourseClass &level, std::string &answer) {
  CourseClass counted = level;
  counted.keys = keysOnBoard(level);
  LevelCheck check;
  startCheck(check, counted, steadyNs());
  SaveUnder under(0, MESSAGE_Y, 640, 16);
  while (checkSlice(check, steadyNs()) == CHECK_WORKING) {
    char working[64];
    snprintf(working, sizeof working, "Checking: %ld places (Esc stops)", check.states);
    message(working);
    if (quitRequested() || escTyped()) {
      under.putBack();
      return false;
    }
  }
  under.putBack();
  answer = check.answer;
  return true;
}
