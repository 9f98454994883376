// Times are shown as minutes and seconds, each with at least two digits.
#pragma once
#include <string>

// `seconds` (0 or more) as the game shows a time: "00:07", "09:59", "10:05", "1092:13".
std::string clockText(long seconds);

// The tenths of a second that `ticks` of the level clock make, as its seconds are
// counted (18.2 ticks a second, the tenths dropped as the seconds are).
long long tenthsOfTicks(long long ticks);

// `tenths` (0 or more) as a time in tenths: "03:58.4", the minutes as clockText().
std::string tenthsText(long long tenths);

// A difference of `tenths` against a run kept: "-0:03.2" ahead, "+0:01.5" behind,
// "0:00.0" level with it.
std::string splitText(long long tenths);
