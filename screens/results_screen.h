// The results screen: a course's five best times over the day or night picture.
#pragma once
#include <vector>

#include "screens/rules/played_course.h"

struct HiscoreListEntry;

// Shows `list`, the best times of `course`, on a washed-out screen of its own, the
// accent colour at full strength, and waits for a fresh key. Where the course keeps
// the run behind each row (the built-in course, beside "score.hi"), a row whose run is
// kept (and holds) shows its number at its left; that number's key plays the run
// (watchRun) and shows the list again after it. The gamepad's Up and Down mark such a
// row (a mark before its number) and its first button plays the marked row's run.
// Any other key leaves. Under the picture, once every level of the course has a best
// run kept, "Best levels added up: 03:58.4": those runs' times added up, in tenths.
// Leaves the palette and the whole screen changed and the text background
// transparent; the caller redraws its own.
void showHiscore(const Course &course, const HiscoreListEntry list[]);

// "Show past results": the lists of `courses` as showHiscore shows one, the first
// first (the built-in course's). Where there is more than one, the course's title
// stands under the picture between "<" and ">", and Left and Right step to the list
// before and after it, round from the last to the first; the lists of own courses
// are read from their files as each is shown.
void showPastResults(const std::vector<Course> &courses);
