// Draws the game's icon, Brumo facing the player, with the artwork's own drawing of
// him, and writes it as PNG files of 64 x 64, 128 x 128 and 256 x 256 pixels on a
// clear background: icon_64.png, icon_128.png and icon_256.png.
// Usage: brumo2_make_icon OUTPUT_DIR
#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/art.h"

namespace {

typedef std::vector<unsigned char> Bytes;

uint32_t crc32Of(const unsigned char *p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; i++) {
    c ^= p[i];
    for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return c ^ 0xffffffffu;
}

void put32(Bytes &b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back((unsigned char)(v >> shift));
}

void chunk(Bytes &png, const char *type, const Bytes &data) {
  put32(png, (uint32_t)data.size());
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, crc32Of(png.data() + start, png.size() - start));
}

// A PNG of 8-bit red, green, blue and alpha, its rows stored uncompressed: an icon
// is small, and the file needs nothing but this.
Bytes pngOf(BITMAP *b) {
  Bytes rows;
  for (int y = 0; y < b->h; y++) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < b->w; x++) {
      int i = getpixel(b, x, y);
      rows.push_back((unsigned char)(gamePal[i].r * 255 / 63));
      rows.push_back((unsigned char)(gamePal[i].g * 255 / 63));
      rows.push_back((unsigned char)(gamePal[i].b * 255 / 63));
      rows.push_back(i == 0 ? 0 : 255);  // entry 0 is the clear background
    }
  }
  Bytes z = {0x78, 0x01};
  uint32_t a = 1, s = 0;
  for (unsigned char c : rows) a = (a + c) % 65521, s = (s + a) % 65521;
  for (size_t at = 0; at < rows.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, rows.size() - at);
    z.push_back(at + n == rows.size() ? 1 : 0);
    z.push_back((unsigned char)n), z.push_back((unsigned char)(n >> 8));
    z.push_back((unsigned char)~n), z.push_back((unsigned char)(~n >> 8));
    z.insert(z.end(), rows.begin() + at, rows.begin() + at + n);
  }
  put32(z, (s << 16) | a);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  put32(header, (uint32_t)b->w), put32(header, (uint32_t)b->h);
  for (unsigned char c : {8, 6, 0, 0, 0}) header.push_back(c);  // 8 bits, RGBA, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", Bytes());
  return png;
}

BITMAP *drawIcon(int size) {
  BITMAP *b = newCanvas(size, size);
  float scale = size / 24.6f;
  spot(b, size / 2.0f, size - 2.5f * scale, 8 * scale, 1.3f * scale, rampStep(GRASS, 3));
  drawHero(b, size / 2.0f, size - 2.0f * scale, scale, 3, 1);  // facing south, toward the player
  return b;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(8);
  buildPalette();
  int failures = 0;
  for (int size : {64, 128, 256}) {
    BITMAP *b = drawIcon(size);
    Bytes png = pngOf(b);
    destroy_bitmap(b);
    std::string path = std::string(argv[1]) + "/icon_" + std::to_string(size) + ".png";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      failures++;
    }
    if (f) std::fclose(f);
  }
  return failures ? 1 : 0;
}
