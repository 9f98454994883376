// Taking a new best time into the list, with the player's name.
#pragma once

// Puts `newTime` (whole seconds, 0 or more) into hiscore below every row with the
// same time or less, asks "Enter your name:" at (160, 256) in the text background
// the caller has set, and takes the typed name (1 to 24 printable characters;
// Esc does nothing) for the new row. The caller has seen that the time beats the
// fifth row. A quit request while the name is typed leaves the row with an empty
// name. The list is then written to "score.hi" at once, and the runs behind the rows
// move with them, the new row's being courseRun when it is whole.
void enterHiscore(short newTime);

struct HiscoreListEntry;
// The same for the list `list`, which is then written to `fileName`.
void enterHiscore(short newTime, HiscoreListEntry list[], const char *fileName);
