/*
 * Runs a level check in short stretches: startCheckRun() sets it up once, and each workOnCheck()
 * call carries it further, adding the time it took to check.workedNs.
 */
#include "play/check_run.h"

#include "platform/clock.h"
#include "platform/waits.h"

void startCheckRun(LevelCheck &check, const CourseClass &level) {
  CourseClass counted = level;
  counted.keys = keysOnBoard(level);
  startCheck(check, counted, 0);
}

int workOnCheck(LevelCheck &check) {
  long long from = steadyNs();
  long long worked = 0;
  int verdict = check.verdict;
  for (int n = 0; n < CHECK_STRETCH_SLICES && verdict == CHECK_WORKING && worked < CHECK_STRETCH_NS; n++) {
    // The slice is given the time of earlier stretches plus this one, because workedNs itself
    // grows only after the loop.
    verdict = checkSlice(check, check.workedNs + worked);
    worked = steadyNs() - from;
  }
  check.workedNs += worked;
  restMs(1);
  return verdict;
}
