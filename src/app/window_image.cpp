// The picture into the game's X window in one pass. Allegro's X driver keeps
// the window's picture in an XImage shared with the server. A screen of the
// image's own format is that image; a screen of another depth (16 bits on a
// 24-bit desktop) is a copy of its own, which Allegro converts into the image
// and sends to the server row by row as each row is written: at factor 3 that
// is 1,440 conversions and requests a frame. Here each picture row is widened,
// and converted through a table of Allegro's own conversions, once, written
// into the rows of the image it covers, and the rectangle goes to the server
// in one request, flushed at once so the frame does not wait in Xlib's buffer
// for the input thread's next round trip.
//
// The screen's own copy in its depth is left as it was: the game draws nothing
// else on the screen, and Allegro repaints an uncovered window from the image.
#include "app/window_image.h"

#include <allegro.h>
#include <emmintrin.h>
#include <xalleg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Every 15- or 16-bit screen pixel as Allegro puts it into the image: its own
// converter run once over all 65,536 values, written into a 256 x 256 corner
// of the screen's rows and read back from the image's (both corners are put
// back as they were).
struct ConversionTable {
  XImage* image = nullptr;  // the image the table was read from
  int depth = 0;
  std::vector<uint32_t> value;
};
ConversionTable conversion;

bool readConversionTable(int depth) {
  if (conversion.image == _xwin.ximage && conversion.depth == depth) return true;
  const int side = 256;
  if (!_xwin.screen_to_buffer || !_xwin.screen_line || !_xwin.buffer_line ||
      _xwin.virtual_width < side || _xwin.virtual_height < side)
    return false;
  std::vector<uint16_t> keptScreen(side * side);
  std::vector<uint32_t> keptImage(side * side);
  conversion.value.resize(side * side);
  for (int y = 0; y < side; y++) {
    uint16_t* screenRow = reinterpret_cast<uint16_t*>(_xwin.screen_line[y]);
    uint32_t* imageRow = reinterpret_cast<uint32_t*>(_xwin.buffer_line[y]);
    std::memcpy(&keptScreen[y * side], screenRow, side * sizeof(uint16_t));
    std::memcpy(&keptImage[y * side], imageRow, side * sizeof(uint32_t));
    for (int x = 0; x < side; x++) screenRow[x] = (uint16_t)(y * side + x);
  }
  _xwin.screen_to_buffer(0, 0, side, side);
  for (int y = 0; y < side; y++) {
    uint16_t* screenRow = reinterpret_cast<uint16_t*>(_xwin.screen_line[y]);
    uint32_t* imageRow = reinterpret_cast<uint32_t*>(_xwin.buffer_line[y]);
    std::memcpy(&conversion.value[y * side], imageRow, side * sizeof(uint32_t));
    std::memcpy(screenRow, &keptScreen[y * side], side * sizeof(uint16_t));
    std::memcpy(imageRow, &keptImage[y * side], side * sizeof(uint32_t));
  }
  conversion.image = _xwin.ximage;
  conversion.depth = depth;
  return true;
}

// The image's row `y`: the screen's own rows where the screen is the image.
uint32_t* imageRow(int y) {
  return reinterpret_cast<uint32_t*>(_xwin.matching_formats ? screen->line[y] : _xwin.buffer_line[y]);
}

// One picture pixel as the image holds it.
struct SamePixel {
  uint32_t operator()(uint32_t p) const { return p; }
};
struct TablePixel {
  const uint32_t* table;
  uint32_t operator()(uint16_t p) const { return table[p]; }
};

// Where the picture lands in the window, wholly inside it.
struct Visible {
  int column0, columns, row0, rows;  // in picture pixels
  int left, top, width, height;      // in window pixels
};

// A widened row into one of the image's rows. The image is the X server's
// to read, not ours: streaming stores write it without first reading every
// line of it into the cache, which halves the memory traffic of a large window.
void streamRow(uint32_t* to, const uint32_t* from, int n) {
  int i = 0;
  for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; i++) to[i] = from[i];
  for (; i + 4 <= n; i += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  for (; i < n; i++) to[i] = from[i];
}

template <typename Pixel, int Factor, typename Convert>
void writeRows(BITMAP* picture, const Visible& v, int factor, Convert convert) {
  std::vector<uint32_t> row(v.width);
  for (int sy = v.row0; sy < v.row0 + v.rows; sy++) {
    const Pixel* from = reinterpret_cast<const Pixel*>(picture->line[sy]) + v.column0;
    uint32_t* out = row.data();
    for (int i = 0; i < v.columns; i++) {
      uint32_t p = convert(from[i]);
      if (Factor == 0)
        for (int k = 0; k < factor; k++) *out++ = p;
      else {
        for (int k = 0; k < Factor; k++) out[k] = p;
        out += Factor;
      }
    }
    int top = v.top + (sy - v.row0) * factor;
    for (int k = 0; k < factor; k++) streamRow(imageRow(top + k) + v.left, row.data(), v.width);
  }
  _mm_sfence();
}

template <typename Pixel, typename Convert>
void writeAtFactor(BITMAP* picture, const Visible& v, int factor, Convert convert) {
  switch (factor) {
    case 1: return writeRows<Pixel, 1>(picture, v, factor, convert);
    case 2: return writeRows<Pixel, 2>(picture, v, factor, convert);
    case 3: return writeRows<Pixel, 3>(picture, v, factor, convert);
    case 4: return writeRows<Pixel, 4>(picture, v, factor, convert);
    default: return writeRows<Pixel, 0>(picture, v, factor, convert);
  }
}

bool writableWindow(BITMAP* picture) {
  if (!gfx_driver || (gfx_driver->id != GFX_XWINDOWS && gfx_driver->id != GFX_XWINDOWS_FULLSCREEN))
    return false;
  XImage* image = _xwin.ximage;
  if (!image || !_xwin.display || image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
      !_xwin.visual_is_truecolor || _xwin.in_dga_mode)
    return false;
  if (!is_memory_bitmap(picture) || bitmap_color_depth(picture) != bitmap_color_depth(screen)) return false;
  switch (bitmap_color_depth(picture)) {
    case 32: return _xwin.matching_formats;
    case 15:
    case 16: return !_xwin.matching_formats && _xwin.buffer_line;
    default: return false;
  }
}

}  // namespace

bool copyIntoWindowImage(BITMAP* picture, int x, int y, int factor) {
  if (factor < 1 || !writableWindow(picture)) return false;
  // A picture reaching past the window's edges is left to scaleCopy's cuts.
  Visible v = {0, picture->w, 0, picture->h, x, y, picture->w * factor, picture->h * factor};
  if (x < 0 || y < 0 || x + v.width > _xwin.virtual_width || y + v.height > _xwin.virtual_height)
    return false;
  int depth = bitmap_color_depth(picture);
  XLOCK();
  bool done = depth == 32 || readConversionTable(depth);
  if (done) {
    if (depth == 32)
      writeAtFactor<uint32_t>(picture, v, factor, SamePixel{});
    else
      writeAtFactor<uint16_t>(picture, v, factor, TablePixel{conversion.value.data()});
    (*_xwin_window_redrawer)(v.left - _xwin.scroll_x, v.top - _xwin.scroll_y, v.width, v.height);
    XFlush(_xwin.display);
  }
  XUNLOCK();
  return done;
}
