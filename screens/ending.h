// The ending of the built-in course: the credits scroll under the day or night
// picture, then the total time and, for a time good enough, the player's name
// goes into the best times.
#pragma once
#include <string>

// The credits strip and its window on the screen.
const int CREDITS_W = 1280;
const int CREDITS_H = 144;
const int CREDITS_WINDOW_X = 60;
const int CREDITS_WINDOW_Y = 320;
const int CREDITS_WINDOW_W = 519;
// The credits enter at the window's right edge, pass, and leave to the left.
const int CREDITS_ENTRY_STEPS = 260;
const int CREDITS_PASSAGE_STEPS = 380;
const int CREDITS_EXIT_STEPS = 260;
const int CREDITS_STEPS = CREDITS_ENTRY_STEPS + CREDITS_PASSAGE_STEPS + CREDITS_EXIT_STEPS;

// Scrolls the credits, the roles' titles in `accent`, through their window from
// right to left, 2 pixels a step; each step waits for the retrace, then delayTime
// milliseconds, then copies one piece of the strip. Cannot be skipped; a quit
// request ends it at the next step.
void scrollCredits(int accent);

// The whole ending for a course finished in `totalSeconds` (0 or more): the credits
// on a full-colour screen, then on the washed-out screen the total; a total under
// the fifth best time says "You made it into the Top 5!", waits for a key, takes the
// name (enterHiscore) and shows the new list (showHiscore). Otherwise it comments on
// a total of 8 minutes or more and waits for a key. The screen keeps its last
// picture.
void ending(short totalSeconds);

// The total line takes at most this many characters: the screen's width between its
// side strips.
const int ENDING_LINE_MAX = 64;

// The ending of a course of the player's own, the course titled `title` finished in
// `totalSeconds`: the ending without the credits, which are the built-in course's
// alone. Its total line names the course ("You finished Three in a row in 02:10"),
// and its best times are read from and written to `hiscoreFile` (five empty rows
// when there is none yet).
void courseEnding(const std::string &title, short totalSeconds, const char *hiscoreFile);

// The course's title as the total line names it: cut, ending in "...", where the
// line would be longer than ENDING_LINE_MAX characters.
std::string endingCourseName(const std::string &title, short totalSeconds);
