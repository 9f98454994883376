// Times are shown as minutes and seconds, each with at least two digits.
#pragma once
#include <string>

// `seconds` (0 or more) as the game shows a time: "00:07", "09:59", "10:05", "1092:13".
std::string clockText(long seconds);
