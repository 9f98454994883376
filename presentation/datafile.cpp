#include "presentation/datafile.h"

#include <algorithm>
#include <vector>

#include "platform/allegro.h"
#include "platform/rules/file_read.h"

DATAFILE *dfil = nullptr;
RGB *basePal = nullptr;
FONT *pfont = nullptr;

static const long MAX_OBJECTS = 4096;
static const long MAX_CHUNK = 16L * 1024 * 1024;

// Reads exactly n bytes of f into buf; false when the file ends first. The buffer
// grows with the bytes that come, not with the size that the file claims, so a lie
// about a size costs no more than the bytes that are there.
static bool readAll(PACKFILE *f, std::vector<unsigned char> &buf, long n) {
  const long PIECE = 65536;
  if (n < 0 || n > MAX_CHUNK) return false;
  buf.clear();
  while ((long)buf.size() < n) {
    long at = (long)buf.size();
    long piece = std::min(PIECE, n - at);
    buf.resize(at + piece);
    if (pack_fread(buf.data() + at, piece, f) != piece) return false;
  }
  return true;
}

static int word(const std::vector<unsigned char> &b, size_t at) { return (b[at] << 8) | b[at + 1]; }

static long dword(const std::vector<unsigned char> &b, size_t at) {
  return ((long)b[at] << 24) | ((long)b[at + 1] << 16) | ((long)b[at + 2] << 8) | (long)b[at + 3];
}

// A font as the packer writes it: a zero word, the number of ranges, and for each
// range its kind, first and last character and then every glyph with its size and
// pixels. The glyphs must fill the chunk exactly.
static bool fontFits(const std::vector<unsigned char> &b) {
  size_t at = 0;
  auto need = [&](size_t n) { return at + n <= b.size(); };
  if (!need(4) || word(b, 0) != 0) return false;
  int ranges = word(b, 2);
  at = 4;
  if (ranges <= 0) return false;
  for (int r = 0; r < ranges; r++) {
    if (!need(9)) return false;
    if (b[at] != 1) return false;  // only one-colour glyphs are ever packed
    long first = dword(b, at + 1), last = dword(b, at + 5);
    at += 9;
    if (first < 0 || last < first || last - first >= 65536) return false;
    for (long c = first; c <= last; c++) {
      if (!need(4)) return false;
      int w = word(b, at), h = word(b, at + 2);
      at += 4;
      if (w > 256 || h > 256) return false;
      size_t bytes = (size_t)((w + 7) / 8) * h;
      if (!need(bytes)) return false;
      at += bytes;
    }
  }
  return at == b.size();
}

// Every row of an RLE sprite is a list of runs, solid (a positive count and that many
// pixels) or clear (a negative count), ended by a zero; the runs cover the row exactly.
// Drawing a sprite whose runs overshoot writes past the screen's rows.
static bool rleRowsFit(const std::vector<unsigned char> &b, int w, int h) {
  size_t at = 10;
  for (int row = 0; row < h; row++) {
    int covered = 0;
    for (;;) {
      if (at >= b.size()) return false;
      int run = (signed char)b[at++];
      if (run == 0) break;
      if (run > 0) at += run;
      covered += run > 0 ? run : -run;
      if (covered > w) return false;
    }
    if (covered != w) return false;
  }
  return at == b.size();
}

// The pictures and the palette have headers whose sizes must agree with the chunk;
// a lie there is what makes the loader write out of bounds.
static bool objectFits(long type, const std::vector<unsigned char> &b) {
  if (type == DAT_PALETTE) return b.size() >= sizeof(PALETTE);  // the game reads all 256 entries
  if (type == DAT_BITMAP || type == DAT_RLE_SPRITE) {
    if (b.size() < 6) return false;
    int bits = (short)word(b, 0), w = word(b, 2), h = word(b, 4);
    if (bits != 8 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    if (type == DAT_BITMAP) return b.size() == 6 + (size_t)w * h;
    return b.size() >= 10 && dword(b, 6) >= 0 && b.size() == 10 + (size_t)dword(b, 6) && rleRowsFit(b, w, h);
  }
  if (type == DAT_FONT) return fontFits(b);
  return true;
}

// The packer's type of the object the list puts at `position`; 0 past the list.
static long listedType(long position) {
  if (position < 0 || position >= DATA_OBJECTS_ALL) return 0;
  switch (DATA_OBJECT_KIND[position]) {
    case KIND_RLE: return DAT_RLE_SPRITE;
    case KIND_BMP: return DAT_BITMAP;
    case KIND_FONT: return DAT_FONT;
    case KIND_PAL: return DAT_PALETTE;
  }
  return 0;
}

// The packer's type of every object the game reaches for, by position; 0 past them.
// The extras after them are drawn only when they are there and of their kind.
static long kindAt(long position) { return position < DATA_OBJECTS ? listedType(position) : 0; }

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
    if (depth == 0 && kindAt(c) && type != kindAt(c)) return false;
    PACKFILE *chunk = pack_fopen_chunk(f, FALSE);
    if (!chunk) return false;
    // The packer compresses the file as a whole; an object compressed on its own
    // would be unpacked from the uncleared buffer described at definedStart().
    if (chunk->normal.unpack_data) {
      pack_fclose_chunk(chunk);
      return false;
    }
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

// The library's unpacker keeps the last 4096 bytes it made in a ring, which it
// starts writing 18 bytes before its end; it clears the rest of the ring but not
// those 18 bytes. A compressed file whose first bytes refer back into them unpacks
// to whatever that memory held, so the loader may read another file than the one
// checked. Reads the compressed bytes as the unpacker does (under the password set)
// and says whether the first 18 unpacked bytes come only from the file.
static bool definedStart(const char *fileName) {
  const int RING = 4096, FRESH = 18, LEAST_COPY = 3;
  PACKFILE *f = pack_fopen(fileName, F_READ);
  if (!f) return false;
  pack_mgetl(f);  // the header
  bool written[RING];
  for (int i = 0; i < RING; i++) written[i] = i < RING - FRESH;
  int r = RING - FRESH, made = 0;
  unsigned flags = 0;
  bool defined = true;
  while (defined && made < FRESH) {
    if (((flags >>= 1) & 256) == 0) {
      int c = pack_getc(f);
      if (c == EOF) break;
      flags = c | 0xff00;  // the high byte counts the eight flags down
    }
    if (flags & 1) {
      if (pack_getc(f) == EOF) break;
      written[r] = true;
      r = (r + 1) % RING;
      made++;
    } else {
      int lo = pack_getc(f), hi = pack_getc(f);
      if (lo == EOF || hi == EOF) break;
      int from = lo | ((hi & 0xf0) << 4), length = (hi & 0x0f) + LEAST_COPY;
      for (int k = 0; k < length && made < FRESH; k++) {
        defined = defined && written[(from + k) % RING];
        written[r] = true;
        r = (r + 1) % RING;
        made++;
      }
    }
  }
  pack_fclose(f);
  return defined;
}

int dataFileIsWhole(const char *fileName, const char *password) {
  // The library opens the file by its name and would wait on a named pipe for ever.
  if (checkPlainFile(fileName, DATA_FILE_MAX_BYTES).status != PLAIN_FILE_READ) return 0;
  packfile_password(password);
  PACKFILE *f = pack_fopen(fileName, F_READ_PACKED);
  bool ok = false;
  // A file locked the way of the library's oldest versions is not one the packer
  // writes; it is refused.
  if (f && !(f->normal.flags & PACKFILE_FLAG_OLD_CRYPT) && (!f->normal.unpack_data || definedStart(fileName))) {
    long magic = pack_mgetl(f);
    ok = magic == DAT_MAGIC && walkObjects(f, 0);
  }
  if (f) pack_fclose(f);
  packfile_password(nullptr);
  return ok ? 1 : 0;
}

bool dataFileHolds(int position) {
  if (!dfil || position < 0 || position >= DATA_OBJECTS_ALL) return false;
  for (int i = 0; i <= position; i++)
    if (dfil[i].type == DAT_END) return false;
  return dfil[position].type == listedType(position);
}

DATAFILE *openDataFile(const char *fileName, const char *password) {
  if (!dataFileIsWhole(fileName, password)) return nullptr;
  packfile_password(password);
  DATAFILE *d = load_datafile(fileName);
  packfile_password(nullptr);
  return d;
}
