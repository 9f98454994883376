// A damaged data file must be refused or load into something the game can use; it
// must never bring the loader down. Each damaged copy is tried in a child process so
// that a crash shows up as a failed case instead of ending the test run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "support.h"

namespace {

// How the child ends when it did not crash. Codes of their own: a sanitizer that
// finds a fault ends the child with status 1.
const int CHILD_REFUSED = 40, CHILD_USED = 41;

// In a child: load the file and, if it loads, draw every sprite and a line of text
// with it and derive the washed-out palette from it. Returns how the child ended: 0 refused, 1 loaded and used, -1 crashed.
int tryDamagedFile(const std::string &name) {
  pid_t child = fork();
  if (child == 0) {
    DATAFILE *d = openDataFile(name.c_str(), BRUMO_DATA_PASSWORD);
    if (!d) _exit(CHILD_REFUSED);
    BITMAP *b = create_bitmap(640, 480);
    for (int i = 0; i < DATA_OBJECTS; i++) {
      if (d[i].type == DAT_RLE_SPRITE) draw_rle_sprite(b, (RLE_SPRITE *)d[i].dat, 300, 200);
      if (d[i].type == DAT_BITMAP) stretch_sprite(b, (BITMAP *)d[i].dat, 197, 64, 246, 232);
    }
    textprintf_ex(b, (FONT *)d[OBJ_FONT].dat, 0, 0, 1, -1, "Level 1 / 11 %s", "abcxyz~");
    PALETTE light;
    makeLightPal((RGB *)d[OBJ_PALETTE].dat, light);
    unload_datafile(d);
    _exit(CHILD_USED);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == CHILD_REFUSED) return 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == CHILD_USED) return 1;
  return -1;
}

TEST(DataFileDamage, NoDamagedByteCrashesTheLoader) {
  std::string whole = readFile(builtDataFile());
  ASSERT_GT(whole.size(), 1000u);
  std::string dir = scratchDir();
  std::string name = dir + "/damaged.dat";
  int refused = 0;
  // Every byte of the header, then a stride through the rest.
  for (size_t at = 0; at < whole.size(); at += at < 64 ? 1 : 61) {
    std::string copy = whole;
    copy[at] ^= 0xff;
    writeFile(name, copy);
    int result = tryDamagedFile(name);
    EXPECT_NE(result, -1) << "the loader crashed on a file with byte " << at << " damaged";
    if (result == 0) refused++;
  }
  EXPECT_GT(refused, 0);
  unlink(name.c_str());
  rmdir(dir.c_str());
}

}  // namespace
