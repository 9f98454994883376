// Turns an 8 x 16 Linux console font (PSF version 1 or 2, unpacked) into the
// 4096-byte BIOS font that the data file packer reads: 256 glyphs of 16 bytes, one
// byte per row, glyph n for character code n. Characters 32 to 126 are looked up in
// the console font's Unicode table; every other code gets an empty glyph.
//
// Usage: brumo2_psf_to_fnt font.psf[.gz] font.fnt
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

static const int ROWS = 16;

struct ConsoleFont {
  unsigned glyphs = 0;
  unsigned bytesPerGlyph = 0;
  unsigned width = 0, height = 0;
  const unsigned char *bitmaps = nullptr;
  std::vector<int> glyphOf;  // Unicode code point (below 0x10000) -> glyph, or -1
};

static unsigned le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (unsigned)p[3] << 24; }

// Reads one UTF-8 sequence of a PSF2 table; returns the code point or -1.
static int utf8(const unsigned char *&p, const unsigned char *end) {
  int c = *p++;
  if (c < 0x80) return c;
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (more == 0) return -1;
  c &= 0x3F >> more;
  while (more-- > 0) {
    if (p >= end) return -1;
    c = (c << 6) | (*p++ & 0x3F);
  }
  return c;
}

static bool parse(const std::vector<unsigned char> &f, ConsoleFont &font) {
  font.glyphOf.assign(0x10000, -1);
  const unsigned char *d = f.data();
  const unsigned char *end = d + f.size();
  if (f.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    int mode = d[2];
    font.glyphs = (mode & 1) ? 512 : 256;
    font.bytesPerGlyph = font.height = d[3];
    font.width = 8;
    font.bitmaps = d + 4;
    const unsigned char *t = font.bitmaps + font.glyphs * font.bytesPerGlyph;
    if (t > end) return false;
    if (!(mode & 2)) {  // no table: glyph n is code n
      for (unsigned g = 0; g < font.glyphs; g++) font.glyphOf[g] = g;
      return true;
    }
    bool inSequence = false;
    for (unsigned g = 0; g < font.glyphs && t + 1 < end; t += 2) {
      unsigned u = t[0] | t[1] << 8;
      if (u == 0xFFFF) {
        g++;
        inSequence = false;
      } else if (u == 0xFFFE) {
        inSequence = true;
      } else if (!inSequence && font.glyphOf[u] < 0) {
        font.glyphOf[u] = g;
      }
    }
    return true;
  }
  if (f.size() >= 32 && le32(d) == 0x864AB572u) {
    unsigned headerSize = le32(d + 8), flags = le32(d + 12);
    font.glyphs = le32(d + 16);
    font.bytesPerGlyph = le32(d + 20);
    font.height = le32(d + 24);
    font.width = le32(d + 28);
    font.bitmaps = d + headerSize;
    const unsigned char *t = font.bitmaps + (size_t)font.glyphs * font.bytesPerGlyph;
    if (t > end) return false;
    if (!(flags & 1)) {
      for (unsigned g = 0; g < font.glyphs && g < 0x10000; g++) font.glyphOf[g] = g;
      return true;
    }
    bool inSequence = false;
    for (unsigned g = 0; g < font.glyphs && t < end;) {
      if (*t == 0xFF) {
        g++;
        t++;
        inSequence = false;
      } else if (*t == 0xFE) {
        inSequence = true;
        t++;
      } else {
        int u = utf8(t, end);
        if (!inSequence && u >= 0 && u < 0x10000 && font.glyphOf[u] < 0) font.glyphOf[u] = g;
      }
    }
    return true;
  }
  return false;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s font.psf[.gz] font.fnt\n", argv[0]);
    return 2;
  }
  // The fonts come packed with gzip; gzip unpacks them on the way in.
  size_t nameLength = std::strlen(argv[1]);
  bool packed = nameLength > 3 && std::strcmp(argv[1] + nameLength - 3, ".gz") == 0;
  std::string command = std::string("gzip -dc '") + argv[1] + "'";
  std::FILE *in = packed ? popen(command.c_str(), "r") : std::fopen(argv[1], "rb");
  if (!in) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<unsigned char> data;
  unsigned char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) data.insert(data.end(), buf, buf + n);
  if (packed ? pclose(in) != 0 : std::fclose(in) != 0) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }

  ConsoleFont font;
  if (!parse(data, font)) {
    std::fprintf(stderr, "%s: not a console font\n", argv[1]);
    return 1;
  }
  if (font.width != 8 || font.height != ROWS) {
    std::fprintf(stderr, "%s: glyphs are %u x %u, need 8 x 16\n", argv[1], font.width, font.height);
    return 1;
  }

  unsigned char out[256 * ROWS];
  std::memset(out, 0, sizeof out);
  for (int c = 32; c <= 126; c++) {
    int g = font.glyphOf[c];
    if (g < 0) {
      std::fprintf(stderr, "%s: no glyph for '%c'\n", argv[1], c);
      return 1;
    }
    std::memcpy(out + c * ROWS, font.bitmaps + (size_t)g * font.bytesPerGlyph, ROWS);
  }

  std::FILE *o = std::fopen(argv[2], "wb");
  if (!o || std::fwrite(out, 1, sizeof out, o) != sizeof out || std::fclose(o) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
