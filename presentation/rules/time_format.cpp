#include "presentation/rules/time_format.h"

const char *clockFormat(long minutes, long seconds) {
  if (minutes <= 9) return seconds <= 9 ? "0%d:0%d" : "0%d:%d";
  return seconds <= 9 ? "%d:0%d" : "%d:%d";
}
