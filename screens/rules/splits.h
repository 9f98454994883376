// Racing the clock: a course played against the run behind its first best time
// (splits at each level's end), each level against its own best run kept, and those
// best runs added up. Every time here is the ticks the level clock counted, replayed
// from the runs the game keeps; nothing shows where no run is kept.
#pragma once
#include <string>
#include <vector>

#include "screens/rules/played_course.h"

struct HiscoreListEntry;

struct CourseSplits {
  // The run behind the first row of the course's best times: the course's ticks to the
  // end of each of its levels. Empty when no such run is kept or it does not hold.
  std::vector<long long> kept;
  // Each level's ticks in its best run kept (level-01.run, NAME.run; for a course that
  // keeps none, one that came with the game, the level in the run behind the first
  // row); -1 where none holds.
  std::vector<long> bestLevel;
};

// What the kept runs of `course` (its best times `list`) give to race against.
CourseSplits courseSplits(const Course &course, const HiscoreListEntry list[]);

// What a level's end shows against the kept runs: the course's time so far against the
// kept course run's at the same level ("-0:03.2", empty without one), and whether the
// level was played faster than its best run kept.
struct SplitShown {
  std::string split;
  bool faster = false;
};

// At the end of level `level` of a course whose levels before took `ticksBefore`, the
// level itself `ticks`.
SplitShown splitAt(const CourseSplits &splits, size_t level, long long ticksBefore, long ticks);

// The best run kept of level `index` of `course` (level-01.run, NAME.run, where the
// course keeps them), in `best`, when it is of the level as it is and holds; returns
// its ticks, or -1 (and `best` as it was) for none.
long keptBestRun(const Course &course, size_t index, LevelRun &best);

// The best runs of every level added up, in ticks; -1 unless every level has one.
long long sumOfBest(const CourseSplits &splits);
