// Draws the game's icon, Brumo facing the player, with the artwork's own drawing of
// him, and writes it as PNG files of 64 x 64, 128 x 128 and 256 x 256 pixels on a
// clear background: icon_64.png, icon_128.png and icon_256.png. With --window, writes
// instead the C++ source of the window's icon (platform/window_icon.h): the icon at
// 16 to 256 pixels as the window manager's icon property holds it, and at 64 pixels
// as an XPM picture for the older icon hint.
// Usage: brumo2_make_icon OUTPUT_DIR | brumo2_make_icon --window FILE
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

// Red, green and blue of palette entry `i` as 8-bit values.
uint32_t rgbOf(int i) {
  return (uint32_t)(gamePal[i].r * 255 / 63) << 16 | (uint32_t)(gamePal[i].g * 255 / 63) << 8 |
         (uint32_t)(gamePal[i].b * 255 / 63);
}

// The source of WINDOW_ICON, WINDOW_ICON_LENGTH and WINDOW_ICON_XPM.
std::string windowIconSource() {
  std::string text =
      "// Written by data/make_icon.cpp: the game's icon for its window.\n"
      "#include \"platform/window_icon.h\"\n\n"
      "const unsigned int WINDOW_ICON[] = {\n";
  char number[16];
  int length = 0;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    BITMAP *b = drawIcon(size);
    text += std::to_string(size) + ", " + std::to_string(size) + ",\n";
    length += 2 + size * size;
    for (int y = 0; y < size; y++) {
      for (int x = 0; x < size; x++) {
        int i = getpixel(b, x, y);
        std::snprintf(number, sizeof number, "0x%08x,", i == 0 ? 0u : 0xff000000u | rgbOf(i));
        text += number;
      }
      text += "\n";
    }
    destroy_bitmap(b);
  }
  text += "};\nconst int WINDOW_ICON_LENGTH = " + std::to_string(length) + ";\n\n";

  // The XPM: two characters a colour, "None" for the clear background.
  BITMAP *b = drawIcon(64);
  std::vector<int> code(256, -1);
  int colours = 0;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++)
      if (code[getpixel(b, x, y)] < 0) code[getpixel(b, x, y)] = colours++;
  auto codeText = [&](int i) { return std::string{(char)('a' + code[i] / 26), (char)('a' + code[i] % 26)}; };
  text += "const char *const WINDOW_ICON_XPM[] = {\n\"64 64 " + std::to_string(colours) + " 2\",\n";
  for (int i = 0; i < 256; i++) {
    if (code[i] < 0) continue;
    std::snprintf(number, sizeof number, "#%06x", rgbOf(i));
    text += "\"" + codeText(i) + " c " + (i == 0 ? std::string("None") : std::string(number)) + "\",\n";
  }
  for (int y = 0; y < 64; y++) {
    text += "\"";
    for (int x = 0; x < 64; x++) text += codeText(getpixel(b, x, y));
    text += "\",\n";
  }
  text += "};\n";
  destroy_bitmap(b);
  return text;
}

bool writeFile(const std::string &path, const std::string &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) written = false;
  if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

}  // namespace

int main(int argc, char **argv) {
  bool window = argc == 3 && std::string(argv[1]) == "--window";
  if (argc != 2 && !window) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR | %s --window FILE\n", argv[0], argv[0]);
    return 2;
  }
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(8);
  buildPalette();
  if (window) return writeFile(argv[2], windowIconSource()) ? 0 : 1;
  int failures = 0;
  for (int size : {64, 128, 256}) {
    BITMAP *b = drawIcon(size);
    Bytes png = pngOf(b);
    destroy_bitmap(b);
    std::string path = std::string(argv[1]) + "/icon_" + std::to_string(size) + ".png";
    if (!writeFile(path, std::string(png.begin(), png.end()))) failures++;
  }
  return failures ? 1 : 0;
}
