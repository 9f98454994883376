#include "platform/sharp_scaling.h"

#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/allegro.h"
#include "platform/picture.h"

static int width = 0, height = 0;
// Where each display column takes its colour in a row's pixels as scaleAcross() lays
// them out: a game pixel x at x, the blend of x and x + 1 at EDGES + x.
static const int EDGES = PICTURE_W + 1;
static std::vector<int> columnFrom;
// Each edge's blend (by the column it runs through; 0 for an edge that no column
// blends), in four 16-bit lanes a pixel, its own pixel's share beside the next one's.
static std::vector<uint16_t> edgeOwn, edgeNext;
static std::vector<SharpStep> rowSteps;
// Two rows of the picture scaled across, at the scaled picture's width: a display row is
// one of them, or the two blended. Row y lies in slot y % 2.
static std::vector<uint32_t> across[2];

SharpStep sharpStep(int i, int size, int count) {
  int from = (int)((long long)i * count / size);
  // How much of the display pixel the game pixel `from` covers, in count-ths of it;
  // the next game pixel covers the rest.
  long long own = (long long)(from + 1) * size - (long long)i * count;
  if (own >= count) return {from, 0};
  long long next = count - own;
  // One that covers at least three quarters of the pixel, or half the size of a game
  // pixel, takes it whole: every game pixel then keeps a pixel of its own colour, as a
  // game pixel 1.6 pixels wide may lie over two pixels without covering either whole.
  auto takesIt = [&](long long part) { return 4 * part >= 3LL * count || 2 * part >= size; };
  if (takesIt(own)) return {from, 0};
  if (takesIt(next)) return {from + 1, 0};
  return {from, (int)((next * 256 + count / 2) / count)};
}

void setSharpSize(int w, int h) {
  width = w, height = h;
  columnFrom.resize(w);
  edgeOwn.assign(PICTURE_W * 4, 256), edgeNext.assign(PICTURE_W * 4, 0);
  for (int x = 0; x < w; x++) {
    SharpStep step = sharpStep(x, w, PICTURE_W);
    columnFrom[x] = step.mix ? EDGES + step.from : step.from;
    for (int lane = 0; lane < 4 && step.mix; lane++)
      edgeOwn[step.from * 4 + lane] = (uint16_t)(256 - step.mix), edgeNext[step.from * 4 + lane] = (uint16_t)step.mix;
  }
  rowSteps.resize(h);
  for (int y = 0; y < h; y++) rowSteps[y] = sharpStep(y, h, PICTURE_H);
  across[0].assign(w, 0), across[1].assign(w, 0);
}

void sharpRowsOf(int first, int last, int &top, int &bottom) {
  top = 0;
  while (top < height - 1 && rowSteps[top].from + (rowSteps[top].mix ? 1 : 0) < first) top++;
  bottom = height - 1;
  while (bottom > 0 && rowSteps[bottom].from > last) bottom--;
}

// `b` blended into `a` by `mix` 256ths, each of red, green and blue on its own.
static inline uint32_t blend(uint32_t a, uint32_t b, uint32_t mix) {
  uint32_t redBlue = ((a & 0xff00ff) * (256 - mix) + (b & 0xff00ff) * mix) >> 8;
  uint32_t green = ((a & 0xff00) * (256 - mix) + (b & 0xff00) * mix) >> 8;
  return (redBlue & 0xff00ff) | (green & 0xff00);
}

#ifdef __SSE2__
// Four pixels of `b` blended into four of `a`, the shares of each in 16-bit lanes (two
// pixels in each of `own` and `next`): the sums of blend() side by side, a channel's
// at most 255 x 256 within its lane. The fourth byte of a pixel is no colour and stays
// 0, as the game's pixels have it.
static inline __m128i blendFour(__m128i a, __m128i b, __m128i ownLow, __m128i nextLow, __m128i ownHigh,
                                __m128i nextHigh) {
  const __m128i zero = _mm_setzero_si128();
  __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), ownLow),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), nextLow));
  __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), ownHigh),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), nextHigh));
  __m128i blended = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
  return _mm_and_si128(blended, _mm_set1_epi32(0xffffff));
}
#endif

// Row `y` of the picture scaled across into `row`.
static void scaleAcross(BITMAP *picture, const uint32_t *colourOf, int y, uint32_t *row) {
  // The row in display pixels, its last one twice (the last edge blends it with
  // nothing), then each edge's blend: every column's colour is one of them.
  uint32_t pixels[EDGES + PICTURE_W];
  const uint8_t *from = picture->line[y];
  // Eight indices read at once, as the picture's rows at its own size are.
  for (int x = 0; x < PICTURE_W; x += 8) {
    uint64_t eight;
    memcpy(&eight, from + x, 8);
#pragma GCC unroll 8
    for (int i = 0; i < 8; i++, eight >>= 8) pixels[x + i] = colourOf[eight & 255];
  }
  pixels[PICTURE_W] = pixels[PICTURE_W - 1];
  uint32_t *edges = pixels + EDGES;
#ifdef __SSE2__
  // Four edges at once (every x86-64 has SSE2), in the time of one.
  const __m128i *own = (const __m128i *)edgeOwn.data(), *next = (const __m128i *)edgeNext.data();
  for (int x = 0; x < PICTURE_W; x += 4, own += 2, next += 2)
    _mm_storeu_si128((__m128i *)(edges + x),
                     blendFour(_mm_loadu_si128((const __m128i *)(pixels + x)),
                               _mm_loadu_si128((const __m128i *)(pixels + x + 1)), _mm_loadu_si128(own),
                               _mm_loadu_si128(next), _mm_loadu_si128(own + 1), _mm_loadu_si128(next + 1)));
#else
  for (int x = 0; x < PICTURE_W; x++) edges[x] = blend(pixels[x], pixels[x + 1], edgeNext[x * 4]);
#endif
  const int *at = columnFrom.data();
#pragma GCC unroll 4
  for (int x = 0; x < width; x++) row[x] = pixels[at[x]];
}

// Two rows scaled across blended by `mix` 256ths into `to`.
static void blendRows(const uint32_t *a, const uint32_t *b, int mix, uint32_t *to) {
  int x = 0;
#ifdef __SSE2__
  const __m128i own = _mm_set1_epi16((short)(256 - mix)), next = _mm_set1_epi16((short)mix);
  for (; x + 4 <= width; x += 4)
    _mm_storeu_si128((__m128i *)(to + x), blendFour(_mm_loadu_si128((const __m128i *)(a + x)),
                                                    _mm_loadu_si128((const __m128i *)(b + x)), own, next, own, next));
#endif
  for (; x < width; x++) to[x] = blend(a[x], b[x], (uint32_t)mix);
}

void sharpScaleRows(BITMAP *picture, const uint32_t *colourOf, int top, int bottom, unsigned char *const *to,
                    int left) {
  // The rows scaled across go in order, each once, as the display rows come to need
  // them, each straight into the first display row that shows it alone, if one does.
  static std::vector<char> written;
  written.assign(height, 0);
  const uint32_t *rowOf[2] = {nullptr, nullptr};
  int scaled = rowSteps[top].from - 1;
  auto scaleNext = [&](int y) {
    scaled++;
    uint32_t *into = across[scaled % 2].data();
    for (int d = y; d <= bottom && rowSteps[d].from <= scaled; d++)
      if (rowSteps[d].from == scaled && !rowSteps[d].mix) {
        into = (uint32_t *)to[d] + left;
        written[d] = 1;
        break;
      }
    scaleAcross(picture, colourOf, scaled, into);
    rowOf[scaled % 2] = into;
  };
  const size_t bytes = (size_t)width * sizeof(uint32_t);
  for (int y = top; y <= bottom; y++) {
    SharpStep step = rowSteps[y];
    while (scaled < step.from + (step.mix ? 1 : 0)) scaleNext(y);
    uint32_t *row = (uint32_t *)to[y] + left;
    if (step.mix)
      blendRows(rowOf[step.from % 2], rowOf[(step.from + 1) % 2], step.mix, row);
    else if (!written[y])
      memcpy(row, rowOf[step.from % 2], bytes);
  }
}
