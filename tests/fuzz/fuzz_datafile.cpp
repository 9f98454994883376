// The data file check that guards start-up, on any bytes: a file it passes must load
// and stand being used as the game uses it at start-up and when it draws. Each input is written to an
// in-memory file and the check opens it by name, as the game does.
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

static int memFile = -1;
static char memFileName[64];
static BITMAP *canvas;
// The first four bytes of an unpacked file locked the way of the library's oldest
// versions. Opening such a file, the library keeps 8 bytes (its copy of the
// password) that it never frees; that leak is the library's, not the check's.
static unsigned char oldUnpackedHeader[4];

static void findOldUnpackedHeader() {
  packfile_password(BRUMO_DATA_PASSWORD);
  PACKFILE *f = pack_fopen(memFileName, F_WRITE_NOPACK);
  packfile_password(nullptr);
  if (!f) abort();
  pack_fclose(f);
  if (pread(memFile, oldUnpackedHeader, 4, 0) != 4) abort();
  oldUnpackedHeader[3] ^= 42;  // what tells the newer locking from the older
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
  set_color_depth(8);
  canvas = create_bitmap(640, 480);
  memFile = memfd_create("brumo2-fuzz", 0);
  if (memFile < 0 || !canvas) abort();
  snprintf(memFileName, sizeof memFileName, "/proc/self/fd/%d", memFile);
  findOldUnpackedHeader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (ftruncate(memFile, 0) != 0 || pwrite(memFile, data, size, 0) != (ssize_t)size) abort();
  bool oldUnpacked = size >= 4 && memcmp(data, oldUnpackedHeader, 4) == 0;
  if (oldUnpacked) __lsan_disable();
  DATAFILE *d = openDataFile(memFileName, BRUMO_DATA_PASSWORD);
  if (oldUnpacked) __lsan_enable();
  if (!d) return 0;
  for (int i = 0; i < DATA_OBJECTS; i++) {
    if (d[i].type == DAT_RLE_SPRITE) draw_rle_sprite(canvas, (RLE_SPRITE *)d[i].dat, 0, 0);
    if (d[i].type == DAT_BITMAP) draw_sprite(canvas, (BITMAP *)d[i].dat, 0, 0);
  }
  char line[257];
  for (int c = 0; c < 256; c++) line[c] = (char)(c ? c : ' ');
  line[256] = '\0';
  textout_ex(canvas, (FONT *)d[OBJ_FONT].dat, line, 0, 0, 1, 11);
  makeLightPal((RGB *)d[OBJ_PALETTE].dat, lightPal);
  set_palette((RGB *)d[OBJ_PALETTE].dat);
  unload_datafile(d);
  return 0;
}
