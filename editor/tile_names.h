// The names the editor gives the tiles it can put down, by tile code: the short one
// under the side panel's preview and the long one in the tile picker. Ground, pipe
// floors and tree crowns (0 and 23 to 28) are never put down and have none.
#pragma once

#include "play/rules/course.h"

struct TileNames {
  const char *shortName;
  const char *pickerName;
};

const TileNames TILE_NAMES[TILE_START_S + 1] = {
  {nullptr, nullptr},
  {"Tree", "Tree"},
  {"Stub", "Stub"},
  {"Key", "Key"},
  {"Closed gate", "Closed gate"},
  {"Open gate", "Open gate"},
  {"Red switch", "Red switch"},
  {"Green switch", "Green switch"},
  {"Blue switch", "Blue switch"},
  {"Red pipe NS", "Red pipe north-south"},
  {"Red pipe WE", "Red pipe west-east"},
  {"Green pipe NS", "Green pipe north-south"},
  {"Green pipe WE", "Green pipe west-east"},
  {"Blue pipe NS", "Blue pipe north-south"},
  {"Blue pipe WE", "Blue pipe west-east"},
  {"Red&green pipe NS", "Red&green pipe north-south"},
  {"Red&green pipe WE", "Red&green pipe west-east"},
  {"Red&blue pipe NS", "Red&blue pipe north-south"},
  {"Red&blue pipe WE", "Red&blue pipe west-east"},
  {"Green&blue pipe NS", "Green&blue pipe north-south"},
  {"Green&blue pipe WE", "Green&blue pipe west-east"},
  {"Spinpipe NS", "Spinpipe north-south"},
  {"Spinpipe WE", "Spinpipe west-east"},
  {nullptr, nullptr},  // pipe floors
  {nullptr, nullptr},
  {nullptr, nullptr},  // tree crowns
  {nullptr, nullptr},
  {nullptr, nullptr},
  {nullptr, nullptr},
  {"Brumo N", "Brumo, facing north"},
  {"Brumo W", "Brumo, facing west"},
  {"Brumo E", "Brumo, facing east"},
  {"Brumo S", "Brumo, facing south"},
};
