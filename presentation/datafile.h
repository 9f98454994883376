// The packed data file brumo2.dat: where each object stands, and the program-wide
// pointers taken from it at start-up.
#pragma once
#include <cstddef>

struct DATAFILE;
struct RGB;
struct FONT;

const char DATA_FILE_NAME[] = "brumo2.dat";
// The game's own is some tens of KiB; a data file larger than this is not one.
const size_t DATA_FILE_MAX_BYTES = 16 * 1024 * 1024;
// Positions and kinds of the objects, written by the build from data/objects.txt.
#include "presentation/data_objects.h"

extern DATAFILE *dfil;
extern RGB *basePal;
extern FONT *pfont;

// Walks the chunk structure of a packed data file under `password` without building
// any object: magic, object count, every object's properties and data chunk. Returns
// nonzero when the file is whole, 0 when it is missing, not a plain file (a named
// pipe or a folder is refused before the library is handed the name), larger than
// DATA_FILE_MAX_BYTES, cut short, damaged, locked with another password, or stored in
// a way the packer never uses (objects compressed on their own, the oldest way of
// locking, a compressed start that the library would fill from memory it never
// cleared). The library's loader crashes on a cut file; this check comes first.
int dataFileIsWhole(const char *fileName, const char *password);

// Whether the loaded data file `dfil` has the object of the list at `position`, of its
// kind: always for the first DATA_OBJECTS, the extras only when the file was packed
// with them.
bool dataFileHolds(int position);

// Checks the file and loads it with the password set for that one call. Returns the
// loaded file, or null when it is missing, broken or locked with another password.
DATAFILE *openDataFile(const char *fileName, const char *password);
