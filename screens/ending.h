// The ending of a course: the credits scroll under the day or night picture (the
// built-in course's), then the total time and, for a time good enough, the player's
// name goes into the course's best times.
#pragma once
#include <string>

#include "play/rules/run_file.h"
#include "screens/rules/played_course.h"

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

// The ending of `course`, finished in `totalSeconds` (0 or more): the credits on a
// full-colour screen where the course has them (the built-in course alone), then on
// the washed-out screen the total, naming the course ("You finished the whole game in
// 04:09", "You finished Three in a row in 02:10"); a total that enters its best times
// (courseRowFor: under the fifth's, or tying a row whose kept run took more ticks) says "You made it into the Top 5!", waits for a key, takes the name
// (enterHiscore, with `run`, the course run, behind the new row where the course
// keeps one) and shows the new list (showHiscore). Otherwise it comments on a total of
// 8 minutes or more and waits for a key. A course's best times are its list in memory,
// or read from its file (five empty rows when there is none yet). The screen keeps
// its last picture.
void ending(const Course &course, short totalSeconds, const RunFile &run);

// The total line takes at most this many characters: the screen's width between its
// side strips.
const int ENDING_LINE_MAX = 64;

// The course's title as the total line names it: cut, ending in "...", where the
// line would be longer than ENDING_LINE_MAX characters.
std::string endingCourseName(const std::string &title, short totalSeconds);
