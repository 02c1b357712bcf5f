// The sharp-bilinear copy of the picture to any size (see fit_copy.h): the
// weights of each axis worked out once per size, then every source row is
// widened once into a row buffer and each target row is one row buffer, or
// two mixed with the row's weight, written straight into the target.
#include "app/fit_copy.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

FitAxis fitAxis(int sourceSize, int targetSize) {
  FitAxis axis;
  if (sourceSize <= 0 || targetSize <= 0) return axis;
  // Enlarged to the whole factor at or above the target, so the smooth step
  // only ever shrinks, and mixes at most the one target pixel over each seam.
  int whole = std::max(1, (targetSize + sourceSize - 1) / sourceSize);
  int enlarged = sourceSize * whole;
  axis.first.resize(targetSize);
  axis.weight.resize(targetSize);
  for (int t = 0; t < targetSize; t++) {
    // The target pixel's centre on the enlarged picture, and the two enlarged
    // pixels whose centres lie either side of it.
    double at = (t + 0.5) * enlarged / targetSize - 0.5;
    int left = (int)std::floor(at);
    int weight = (int)std::lround((at - left) * 256);
    int a = std::clamp(left, 0, enlarged - 1) / whole;
    int b = std::clamp(left + 1, 0, enlarged - 1) / whole;
    if (weight >= 256) a = b, weight = 0;
    // Two enlarged pixels of one source pixel mix to that pixel.
    axis.first[t] = (uint16_t)a;
    axis.weight[t] = (uint16_t)(a == b ? 0 : weight);
  }
  return axis;
}

namespace {

// A pixel format's mix of two pixels, `w` of 256 from the second.
struct Mix32 {
  using Pixel = uint32_t;
  static Pixel mix(Pixel a, Pixel b, uint32_t w) {
    uint32_t v = 256 - w;
    uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8;
    uint32_t g = ((a & 0xFF00u) * v + (b & 0xFF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0xFF00u);
  }
};

// 15 and 16 bits: the three channels spread over a 32-bit word with room
// between them, so one multiply mixes all three (weights in 32nds).
template <uint32_t Spread>
struct MixPacked {
  using Pixel = uint16_t;
  static Pixel mix(Pixel a, Pixel b, uint32_t w) {
    uint32_t w32 = w >> 3, v32 = 32 - w32;
    uint32_t sa = (a | (uint32_t)a << 16) & Spread, sb = (b | (uint32_t)b << 16) & Spread;
    uint32_t m = ((sa * v32 + sb * w32) >> 5) & Spread;
    return (Pixel)(m | m >> 16);
  }
};
using Mix16 = MixPacked<0x07E0F81Fu>;
using Mix15 = MixPacked<0x03E07C1Fu>;

struct FitPixel24 {
  uint8_t bytes[3];
};

struct Mix24 {
  using Pixel = FitPixel24;
  static Pixel mix(Pixel a, Pixel b, uint32_t w) {
    uint32_t v = 256 - w;
    Pixel out;
    for (int i = 0; i < 3; i++) out.bytes[i] = (uint8_t)((a.bytes[i] * v + b.bytes[i] * w) >> 8);
    return out;
  }
};

// The axes of the last size asked for: a frame is the same size as the last.
struct AxisCache {
  int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
  FitAxis columns, rows;
};

const AxisCache& axesFor(int sourceWidth, int sourceHeight, int width, int height) {
  static AxisCache cache;
  if (cache.sourceWidth != sourceWidth || cache.width != width) {
    cache.columns = fitAxis(sourceWidth, width);
    cache.sourceWidth = sourceWidth, cache.width = width;
  }
  if (cache.sourceHeight != sourceHeight || cache.height != height) {
    cache.rows = fitAxis(sourceHeight, height);
    cache.sourceHeight = sourceHeight, cache.height = height;
  }
  return cache;
}

// A source row widened to the target columns [from, to).
template <typename Mix>
void widenFitRow(const typename Mix::Pixel* source, typename Mix::Pixel* out, const FitAxis& columns,
              int from, int to) {
  for (int t = from; t < to; t++) {
    uint32_t w = columns.weight[t];
    const typename Mix::Pixel* p = source + columns.first[t];
    *out++ = w ? Mix::mix(p[0], p[1], w) : p[0];
  }
}

// Two rows mixed with one weight. The loops keep to 16-bit arithmetic so
// the compiler turns them into vector code: bytes for 24 and 32 bits (the
// sum of the two products stays within 255 x 256), channels for 15 and 16.
void mixByteRows(const uint8_t* a, const uint8_t* b, uint8_t* out, int bytes, uint32_t w) {
  uint16_t wb = (uint16_t)w, wa = (uint16_t)(256 - w);
  for (int i = 0; i < bytes; i++) out[i] = (uint8_t)((uint16_t)(a[i] * wa + b[i] * wb) >> 8);
}

template <int RedShift, int GreenBits>
void mixPackedRows(const uint16_t* a, const uint16_t* b, uint16_t* out, int length, uint32_t w) {
  uint16_t wb = (uint16_t)(w >> 3), wa = (uint16_t)(32 - wb);
  const uint16_t greenMask = (1 << GreenBits) - 1;
  for (int i = 0; i < length; i++) {
    uint16_t pa = a[i], pb = b[i];
    uint16_t r = (uint16_t)(((pa >> RedShift) & 31) * wa + ((pb >> RedShift) & 31) * wb) >> 5;
    uint16_t g = (uint16_t)(((pa >> 5) & greenMask) * wa + ((pb >> 5) & greenMask) * wb) >> 5;
    uint16_t bl = (uint16_t)((pa & 31) * wa + (pb & 31) * wb) >> 5;
    out[i] = (uint16_t)(r << RedShift | g << 5 | bl);
  }
}

template <typename Mix>
void mixFitRows(const typename Mix::Pixel* a, const typename Mix::Pixel* b,
                typename Mix::Pixel* out, int length, uint32_t w) {
  using Pixel = typename Mix::Pixel;
  if constexpr (std::is_same_v<Mix, Mix16>)
    mixPackedRows<11, 6>(a, b, out, length, w);
  else if constexpr (std::is_same_v<Mix, Mix15>)
    mixPackedRows<10, 5>(a, b, out, length, w);
  else
    mixByteRows(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(b),
                reinterpret_cast<uint8_t*>(out), length * (int)sizeof(Pixel), w);
}

// Two widened rows kept by their source row, so each source row is widened
// once per copy.
template <typename Pixel>
struct WidenedRows {
  std::vector<Pixel> buffer[2];
  int row[2] = {-1, -1};
};

template <typename Mix>
void copyFitted(BITMAP* source, BITMAP* target, int x, int y, int width, int height) {
  using Pixel = typename Mix::Pixel;
  const AxisCache& axes = axesFor(source->w, source->h, width, height);
  // The target columns and rows that lie inside the target.
  int fromX = std::max(0, -x), toX = std::min(width, target->w - x);
  int fromY = std::max(0, -y), toY = std::min(height, target->h - y);
  if (toX <= fromX || toY <= fromY) return;
  int length = toX - fromX;
  static WidenedRows<Pixel> rows;
  for (auto& b : rows.buffer) b.resize(length);
  rows.row[0] = rows.row[1] = -1;
  auto widened = [&](int sourceRow) -> const Pixel* {
    for (int i = 0; i < 2; i++)
      if (rows.row[i] == sourceRow) return rows.buffer[i].data();
    // Replace the buffer of the lower row: rows only go down the picture.
    int i = rows.row[0] < rows.row[1] ? 0 : 1;
    widenFitRow<Mix>(reinterpret_cast<const Pixel*>(source->line[sourceRow]), rows.buffer[i].data(),
                  axes.columns, fromX, toX);
    rows.row[i] = sourceRow;
    return rows.buffer[i].data();
  };
  bmp_select(target);
  for (int t = fromY; t < toY; t++) {
    int a = axes.rows.first[t];
    uint32_t w = axes.rows.weight[t];
    const Pixel* line = widened(a);
    auto address = reinterpret_cast<Pixel*>(bmp_write_line(target, y + t)) + x + fromX;
    if (w) {
      const Pixel* next = widened(a + 1);
      line = widened(a);  // still held: the two buffers hold a and a + 1
      // Mixed straight into the target row: the copy's cost is its writes.
      mixFitRows<Mix>(line, next, address, length, w);
    } else {
      std::memcpy(address, line, (size_t)length * sizeof(Pixel));
    }
  }
  bmp_unwrite_line(target);
}

}  // namespace

void fitCopy(BITMAP* source, BITMAP* target, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  int depth = bitmap_color_depth(source);
  if (depth == 8 || !is_linear_bitmap(target) || !is_memory_bitmap(source) ||
      depth != bitmap_color_depth(target)) {
    stretch_blit(source, target, 0, 0, source->w, source->h, x, y, width, height);
    return;
  }
  acquire_bitmap(target);
  switch (depth) {
    case 15: copyFitted<Mix15>(source, target, x, y, width, height); break;
    case 16: copyFitted<Mix16>(source, target, x, y, width, height); break;
    case 24: copyFitted<Mix24>(source, target, x, y, width, height); break;
    case 32: copyFitted<Mix32>(source, target, x, y, width, height); break;
  }
  release_bitmap(target);
}
