#include "small_datafile.h"

#include <vector>

#include "platform/allegro.h"
#include "presentation/datafile.h"

namespace {

typedef std::vector<unsigned char> Bytes;

void putWord(Bytes &b, int w) {
  b.push_back((unsigned char)(w >> 8));
  b.push_back((unsigned char)w);
}

void putLong(Bytes &b, long l) {
  putWord(b, (int)(l >> 16));
  putWord(b, (int)l);
}

// The bytes of a small object of each kind the game reads.
Bytes objectBytes(long type, long paletteBytes) {
  Bytes b;
  if (type == DAT_RLE_SPRITE) {  // 2 x 2: a solid run and a clear one in each row
    putWord(b, 8), putWord(b, 2), putWord(b, 2);
    Bytes rows = {1, 5, 0xff, 0, 0xff, 1, 7, 0};
    putLong(b, (long)rows.size());
    b.insert(b.end(), rows.begin(), rows.end());
  } else if (type == DAT_BITMAP) {  // 2 x 1
    putWord(b, 8), putWord(b, 2), putWord(b, 1);
    b.push_back(3), b.push_back(4);
  } else if (type == DAT_FONT) {  // one range of two 8 x 2 glyphs, A and B
    putWord(b, 0), putWord(b, 1);
    b.push_back(1);
    putLong(b, 'A'), putLong(b, 'B');
    for (int g = 0; g < 2; g++) {
      putWord(b, 8), putWord(b, 2);
      b.push_back(0x3c), b.push_back(0x42);
    }
  } else if (type == DAT_PALETTE) {  // red, green and blue of 0 to 63, and a zero
    for (long i = 0; i < paletteBytes; i++) b.push_back(i % 4 == 3 ? 0 : (i * 7) % 64);
  }
  return b;
}

void writeObject(PACKFILE *&f, long type, const Bytes &bytes, bool named, bool compressed = false) {
  if (named) {
    static const char NAME[] = "SMALL";
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(DAT_NAME, f);
    pack_mputl(sizeof NAME - 1, f);
    pack_fwrite(NAME, sizeof NAME - 1, f);
  }
  pack_mputl(type, f);
  PACKFILE *chunk = pack_fopen_chunk(f, compressed);
  if (!bytes.empty()) pack_fwrite(bytes.data(), (long)bytes.size(), chunk);
  f = pack_fclose_chunk(chunk);
}

// The packer's type of each kind of data_objects.h.
const long KIND_TYPE[] = {DAT_RLE_SPRITE, DAT_BITMAP, DAT_FONT, DAT_PALETTE};

}  // namespace

bool writeSmallDataFile(const std::string &name, const SmallDataFile &how) {
  packfile_password(BRUMO_DATA_PASSWORD);
  PACKFILE *f = pack_fopen(name.c_str(), how.mode);
  packfile_password(nullptr);
  if (!f) return false;
  pack_mputl(DAT_MAGIC, f);
  pack_mputl(how.objects + (how.nested ? 1 : 0), f);
  for (int i = 0; i < how.objects; i++) {
    long type = KIND_TYPE[DATA_OBJECT_KIND[i]];
    writeObject(f, type, objectBytes(type, how.paletteBytes), how.named && i % 8 == 0, how.compressedObjects);
  }
  if (how.nested) {
    pack_mputl(DAT_FILE, f);
    PACKFILE *inner = pack_fopen_chunk(f, FALSE);
    pack_mputl(1, inner);
    writeObject(inner, DAT_BITMAP, objectBytes(DAT_BITMAP, 0), true);
    f = pack_fclose_chunk(inner);
  }
  pack_fclose(f);
  return true;
}
