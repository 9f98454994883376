#include "presentation/rules/time_format.h"

#include <cstdio>

std::string clockText(long seconds) {
  char text[32];
  snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
  return text;
}
