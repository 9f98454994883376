/*
 * Turns counts of seconds, ticks and tenths into display text with integer arithmetic, dropping
 * remainders.
 */
#include "presentation/rules/time_format.h"

#include <cstdio>

std::string clockText(long seconds) {
  char text[32];
  snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

// 91 ticks last 5 seconds, or 50 tenths; multiplying first keeps the precision: 100 ticks give 54.
long long tenthsOfTicks(long long ticks) { return ticks * 50 / 91; }

std::string tenthsText(long long tenths) {
  return clockText((long)(tenths / 10)) + "." + std::to_string(tenths % 10);
}

std::string splitText(long long tenths) {
  const char *sign = tenths < 0 ? "-" : tenths > 0 ? "+" : "";
  long long size = tenths < 0 ? -tenths : tenths;
  char text[48];
  snprintf(text, sizeof text, "%s%lld:%02lld.%lld", sign, size / 600, size / 10 % 60, size % 10);
  return text;
}
