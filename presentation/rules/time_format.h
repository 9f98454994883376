// Times are shown as minutes and seconds, each with at least two digits.
#pragma once

// The printf format for `minutes` and `seconds`: "0%d:0%d", "0%d:%d", "%d:0%d" or
// "%d:%d", a leading 0 where a value is 9 or less.
const char *clockFormat(long minutes, long seconds);
