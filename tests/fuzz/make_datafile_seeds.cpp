// Writes the small data files of the data file harness's seeds, in each way a data
// file can be stored. Usage: make_datafile_seeds FOLDER
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "small_datafile.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  struct {
    const char *name;
    SmallDataFile how;
  } seeds[] = {{"small_packed.dat", {F_WRITE_PACKED}},
               {"small_plain.dat", {F_WRITE_NOPACK}},
               {"small_named_nested.dat", {F_WRITE_PACKED, true, true}}};
  int failures = 0;
  for (auto &seed : seeds) {
    std::string name = std::string(argv[1]) + "/" + seed.name;
    if (!writeSmallDataFile(name, seed.how) || !dataFileIsWhole(name.c_str(), BRUMO_DATA_PASSWORD)) {
      fprintf(stderr, "%s was not written whole\n", name.c_str());
      failures++;
    }
  }
  return failures ? 1 : 0;
}
