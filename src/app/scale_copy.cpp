// The scaled copy of the picture: one routine per pixel size and factor,
// each widening a source row once into a row buffer and writing that buffer
// to the factor target rows it covers.
#include "app/scale_copy.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 24-bit pixel, copied as its three bytes.
struct Pixel24 {
  uint8_t bytes[3];
};

// One source row widened: each pixel `Factor` times (0: `factor` times, for
// factors with no routine of their own).
template <typename Pixel, int Factor>
void widenRow(const Pixel* source, Pixel* out, int width, int factor) {
  if (Factor == 0) {
    for (int i = 0; i < width; i++)
      for (int k = 0; k < factor; k++) *out++ = source[i];
    return;
  }
  for (int i = 0; i < width; i++) {
    Pixel p = source[i];
    for (int k = 0; k < Factor; k++) out[k] = p;
    out += Factor;
  }
}

// The visible part of the target, in source pixels and target pixels.
struct Span {
  int sourceX, sourceWidth;  // source columns that reach the target
  int targetX;               // where the first of them lands
};

template <typename Pixel, int Factor>
void copyRows(BITMAP* source, BITMAP* target, int x, int y, int factor) {
  // Columns cut at the target's edges, rounded out to whole source pixels
  // and trimmed back after widening.
  int firstColumn = x < 0 ? -x / factor : 0;
  int lastColumn = std::min(source->w, (target->w - x + factor - 1) / factor);
  if (lastColumn <= firstColumn) return;
  int columns = lastColumn - firstColumn;
  std::vector<Pixel> row((size_t)columns * factor);
  int left = x + firstColumn * factor;  // target column of row[0]
  int skip = left < 0 ? -left : 0;
  int length = std::min((int)row.size() - skip, target->w - (left + skip));
  if (length <= 0) return;
  bmp_select(target);
  for (int sy = 0; sy < source->h; sy++) {
    int top = y + sy * factor;
    if (top + factor <= 0) continue;
    if (top >= target->h) break;
    const Pixel* line = reinterpret_cast<const Pixel*>(source->line[sy]) + firstColumn;
    widenRow<Pixel, Factor>(line, row.data(), columns, factor);
    for (int k = 0; k < factor; k++) {
      int ty = top + k;
      if (ty < 0 || ty >= target->h) continue;
      auto address = reinterpret_cast<Pixel*>(bmp_write_line(target, ty)) + left + skip;
      std::memcpy(address, row.data() + skip, (size_t)length * sizeof(Pixel));
    }
  }
  bmp_unwrite_line(target);
}

template <typename Pixel>
void copyAtFactor(BITMAP* source, BITMAP* target, int x, int y, int factor) {
  switch (factor) {
    case 1: copyRows<Pixel, 1>(source, target, x, y, 1); break;
    case 2: copyRows<Pixel, 2>(source, target, x, y, 2); break;
    case 3: copyRows<Pixel, 3>(source, target, x, y, 3); break;
    case 4: copyRows<Pixel, 4>(source, target, x, y, 4); break;
    default: copyRows<Pixel, 0>(source, target, x, y, factor); break;
  }
}

}  // namespace

void scaleCopy(BITMAP* source, BITMAP* target, int x, int y, int factor) {
  if (factor < 1) return;
  // A target whose rows are not plain memory (a planar or accelerated
  // screen) gets Allegro's own stretch.
  if (!is_linear_bitmap(target) || !is_memory_bitmap(source) ||
      bitmap_color_depth(source) != bitmap_color_depth(target)) {
    stretch_blit(source, target, 0, 0, source->w, source->h, x, y, source->w * factor,
                 source->h * factor);
    return;
  }
  acquire_bitmap(target);
  switch (bitmap_color_depth(source)) {
    case 8: copyAtFactor<uint8_t>(source, target, x, y, factor); break;
    case 15:
    case 16: copyAtFactor<uint16_t>(source, target, x, y, factor); break;
    case 24: copyAtFactor<Pixel24>(source, target, x, y, factor); break;
    case 32: copyAtFactor<uint32_t>(source, target, x, y, factor); break;
  }
  release_bitmap(target);
}
