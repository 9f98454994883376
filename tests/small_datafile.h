// Small data files for the tests and the fuzz seeds: every object the game reaches
// for, at its place and of its kind, each as small as its kind allows.
#pragma once
#include <string>

#include "presentation/datafile.h"

struct SmallDataFile {
  const char *mode;          // F_WRITE_PACKED, or F_WRITE_NOPACK for a file not compressed
  bool named = false;        // every eighth object carries a name property
  bool nested = false;       // a data file of one bitmap follows the game's objects
  long paletteBytes = 1024;  // the palette object's size (256 entries of 4 bytes)
  bool compressedObjects = false;  // each object compressed on its own
  int objects = DATA_OBJECTS;      // how many of the listed objects, from the first (up to DATA_OBJECTS_ALL)
};

// Writes the file `name` locked with the game's password. Returns false when the file
// cannot be created.
bool writeSmallDataFile(const std::string &name, const SmallDataFile &how);
