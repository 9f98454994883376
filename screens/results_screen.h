// The results screen: the five best times over the day or night picture.
#pragma once

// Shows hiscore on a washed-out screen of its own, the accent colour at full
// strength, and waits for a fresh key. A row whose course run is kept beside
// "score.hi" (and holds) shows its number at its left; that number's key plays the
// run (watchRun) and shows the list again after it. Any other key leaves. Leaves the
// palette and the whole screen changed and the text background transparent; the
// caller redraws its own.
void showHiscore();

struct HiscoreListEntry;
// The same for the five rows of `list`, a list whose runs are not kept.
void showHiscore(const HiscoreListEntry list[]);

