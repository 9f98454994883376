/*
 * Works out from the kept runs what a course is raced against, then compares a level's end with
 * it. courseSplits gathers the running totals and the best ticks per level once; splitAt and
 * sumOfBest only read that result.
 */
#include "screens/rules/splits.h"

#include "play/rules/kept_runs.h"
#include "play/rules/run_check.h"
#include "presentation/rules/time_format.h"
#include "screens/rules/hiscore.h"

long keptBestRun(const Course &course, size_t index, LevelRun &best) {
  const CourseEntry &entry = course.levels[index];
  LevelRun like;
  like.builtIn = entry.builtIn;
  like.file = entry.file;
  RunFile kept;
  std::string error;
  if (!course.keepsRuns || !readRunFile(levelRunFileName(like).c_str(), kept, error) || !kept.course.empty() ||
      kept.levels.size() != 1)
    return -1;
  const LevelRun &run = kept.levels[0];
  CourseClass level;
  long ticks = -1;
  // The check may set ticks even for a run that does not hold, so they are put back to -1, which
  // also keeps best unchanged.
  if (run.builtIn == entry.builtIn && run.file == entry.file && loadLevelOf(course, (short)index, level) == 0 &&
      checkLevelRun(run, level, &ticks) != RUN_HOLDS)
    ticks = -1;
  releaseTitle(level);
  if (ticks >= 0) best = run;
  return ticks;
}

CourseSplits courseSplits(const Course &course, const HiscoreListEntry list[]) {
  CourseSplits splits;
  RunFile first;
  if (!course.runCourse.empty() && !hiscoreRowEmpty(list[0]) &&
      rowRunOf(course.hiscoreFile.c_str(), 0, course.runCourse, course.levelsFolder, list[0].name, list[0].time,
               first) >= 0 &&
      first.levels.size() == course.levels.size()) {
    RunCheck check = checkRun(first, course.levelsFolder);
    long long sum = 0;
    // Levels of 500, 700 and 600 ticks give 500, 1200 and 1800. Further down, level 1 alone is
    // recovered as 1200 - 500 = 700.
    for (long ticks : check.ticks) splits.kept.push_back(sum += ticks);
  }
  for (size_t i = 0; i < course.levels.size(); i++) {
    long ticks = -1;
    if (course.keepsRuns) {
      LevelRun best;
      ticks = keptBestRun(course, i, best);
    } else if (!splits.kept.empty()) {
      ticks = (long)(splits.kept[i] - (i > 0 ? splits.kept[i - 1] : 0));
    }
    splits.bestLevel.push_back(ticks);
  }
  return splits;
}

SplitShown splitAt(const CourseSplits &splits, size_t level, long long ticksBefore, long ticks) {
  SplitShown shown;
  // Both totals become tenths before the subtraction, so the split agrees with the two times as
  // shown in tenths. It is negative when the new run is ahead.
  if (level < splits.kept.size())
    shown.split = splitText(tenthsOfTicks(ticksBefore + ticks) - tenthsOfTicks(splits.kept[level]));
  shown.faster = level < splits.bestLevel.size() && splits.bestLevel[level] >= 0 && ticks < splits.bestLevel[level];
  return shown;
}

long long sumOfBest(const CourseSplits &splits) {
  long long sum = 0;
  for (long ticks : splits.bestLevel) {
    if (ticks < 0) return -1;
    sum += ticks;
  }
  // A course without levels gives -1, not a total of 0.
  return splits.bestLevel.empty() ? -1 : sum;
}
