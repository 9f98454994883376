#include "presentation/datafile.h"

#include <vector>

#include "platform/allegro.h"

DATAFILE *dfil = nullptr;
RGB *basePal = nullptr;
FONT *pfont = nullptr;

static const long MAX_OBJECTS = 4096;
static const long MAX_CHUNK = 16L * 1024 * 1024;

// Reads exactly n bytes of f into buf; false when the file ends first.
static bool readAll(PACKFILE *f, std::vector<unsigned char> &buf, long n) {
  if (n < 0 || n > MAX_CHUNK) return false;
  buf.resize(n);
  return n == 0 || pack_fread(buf.data(), n, f) == n;
}

static int word(const std::vector<unsigned char> &b, size_t at) { return (b[at] << 8) | b[at + 1]; }

static long dword(const std::vector<unsigned char> &b, size_t at) {
  return ((long)b[at] << 24) | ((long)b[at + 1] << 16) | ((long)b[at + 2] << 8) | (long)b[at + 3];
}

// The pictures and the palette have headers whose sizes must agree with the chunk;
// a lie there is what makes the loader write out of bounds.
static bool objectFits(long type, const std::vector<unsigned char> &b) {
  if (type == DAT_PALETTE) return b.size() >= 768;
  if (type == DAT_BITMAP || type == DAT_RLE_SPRITE) {
    if (b.size() < 6) return false;
    int bits = (short)word(b, 0), w = word(b, 2), h = word(b, 4);
    if (bits != 8 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    if (type == DAT_BITMAP) return b.size() == 6 + (size_t)w * h;
    return b.size() >= 10 && dword(b, 6) >= 0 && b.size() == 10 + (size_t)dword(b, 6);
  }
  return true;
}

static bool walkObjects(PACKFILE *f, int depth) {
  long count = pack_mgetl(f);
  if (pack_feof(f) || count < 0 || count > MAX_OBJECTS) return false;
  // The game reaches for every one of its objects by position.
  if (depth == 0 && count < DATA_OBJECTS) return false;
  std::vector<unsigned char> buf;
  for (long c = 0; c < count;) {
    long type = pack_mgetl(f);
    if (pack_feof(f) || pack_ferror(f)) return false;
    if (type == DAT_PROPERTY) {
      pack_mgetl(f);  // the property's kind
      long size = pack_mgetl(f);
      if (!readAll(f, buf, size)) return false;
      continue;
    }
    PACKFILE *chunk = pack_fopen_chunk(f, FALSE);
    if (!chunk) return false;
    bool ok;
    if (type == DAT_FILE) {
      ok = depth < 4 && walkObjects(chunk, depth + 1);
    } else {
      ok = readAll(chunk, buf, chunk->normal.todo) && objectFits(type, buf);
    }
    f = pack_fclose_chunk(chunk);
    if (!ok || !f || pack_ferror(f)) return false;
    c++;
  }
  return true;
}

int dataFileIsWhole(const char *fileName, const char *password) {
  packfile_password(password);
  PACKFILE *f = pack_fopen(fileName, F_READ_PACKED);
  bool ok = false;
  if (f) {
    long magic = pack_mgetl(f);
    ok = magic == DAT_MAGIC && walkObjects(f, 0);
    pack_fclose(f);
  }
  packfile_password(nullptr);
  return ok ? 1 : 0;
}

DATAFILE *openDataFile(const char *fileName, const char *password) {
  if (!dataFileIsWhole(fileName, password)) return nullptr;
  packfile_password(password);
  DATAFILE *d = load_datafile(fileName);
  packfile_password(nullptr);
  return d;
}
