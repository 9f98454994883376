// The results screen: the five best times over the day or night picture.
#pragma once

// Shows hiscore on a washed-out screen of its own, the accent colour at full
// strength, and waits for a fresh key. Leaves the palette and the whole screen
// changed and the text background transparent; the caller redraws its own.
void showHiscore();

struct HiscoreListEntry;
// The same for the five rows of `list`.
void showHiscore(const HiscoreListEntry list[]);
