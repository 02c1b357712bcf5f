// The fast reader of 24-bit BMP pictures; see bmp_reader.h.
#include "base/bmp_reader.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/safe_file.h"

namespace {

// The two readers take the lowest byte first and do no bounds check, so the caller must know that
// the last byte read lies inside the buffer.
uint32_t bmpLe16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t bmpLe32(const std::vector<uint8_t>& b, size_t at) {
  return bmpLe16(b, at) | (bmpLe16(b, at + 2) << 16);
}

// Any depth other than 24 or 32 counts as two bytes, so convertBmp puts its depth through
// knownDepth before relying on this.
int bmpBytesPerPixel(int depth) { return depth == 32 ? 4 : depth == 24 ? 3 : 2; }

// One file row (blue, green, red bytes) into one converted row.
template <typename Pixel>
void convertRow(const uint8_t* from, uint8_t* to, int width, const ChannelTables& t) {
  Pixel* out = reinterpret_cast<Pixel*>(to);
  for (int x = 0; x < width; x++, from += 3)
    out[x] = (Pixel)(t.blue[from[0]] | t.green[from[1]] | t.red[from[2]]);
}

void convertRow24Bit(const uint8_t* from, uint8_t* to, int width, const ChannelTables& t) {
  for (int x = 0; x < width; x++, from += 3, to += 3) {
    // Each table entry fills only its own channel's bits, so OR-ing the three gives the whole
    // packed colour. It is then stored low byte first, since no integer type is three bytes wide.
    uint32_t c = t.blue[from[0]] | t.green[from[1]] | t.red[from[2]];
    to[0] = (uint8_t)c;
    to[1] = (uint8_t)(c >> 8);
    to[2] = (uint8_t)(c >> 16);
  }
}

// Files larger than this are no picture of the game's.
constexpr size_t MAX_PICTURE_FILE = 64u << 20;

}  // namespace

ChannelTables currentChannelTables() {
  ChannelTables t;
  t.depth = get_color_depth();
  // With the other two channels at zero, each entry holds one channel's bits alone, which is what
  // lets the row converters combine entries with OR.
  for (int v = 0; v < 256; v++) {
    t.red[v] = (uint32_t)makecol_depth(t.depth, v, 0, 0);
    t.green[v] = (uint32_t)makecol_depth(t.depth, 0, v, 0);
    t.blue[v] = (uint32_t)makecol_depth(t.depth, 0, 0, v);
  }
  return t;
}

namespace {

// Where the rows of a readable file lie.
struct BmpLayout {
  int width = 0, height = 0;
  bool topDown = false;
  size_t dataOffset = 0, stride = 0;
};

bool readableLayout(const std::vector<uint8_t>& file, BmpLayout& layout) {
  // The size test comes first because the header fields below are read without bounds checks, up
  // to byte 33.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
  uint32_t dataOffset = bmpLe32(file, 10), headerSize = bmpLe32(file, 14);
  int32_t width = (int32_t)bmpLe32(file, 18), height = (int32_t)bmpLe32(file, 22);
  uint32_t bits = bmpLe16(file, 28), compression = bmpLe32(file, 30);
  if (headerSize < 40 || bits != 24 || compression != 0) return false;
  // A negative height is a picture stored top row first.
  bool topDown = height < 0;
  // Widened before negating, because the lowest 32-bit height has no positive counterpart in 32
  // bits.
  int64_t rows = topDown ? -(int64_t)height : height;
  if (width < 1 || width > BMP_MAX_SIDE || rows < 1 || rows > BMP_MAX_SIDE) return false;
  // File rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15 + 3) /
  // 4 * 4 gives 16.
  uint64_t stride = ((uint64_t)width * 3 + 3) / 4 * 4;
  // The offset is compared with the file size before the subtraction, which is unsigned and would
  // otherwise wrap to a huge value. The last row must have its padding too.
  if (dataOffset < 54 || dataOffset > file.size() ||
      file.size() - dataOffset < stride * (uint64_t)rows)
    return false;
  layout = {width, (int)rows, topDown, dataOffset, (size_t)stride};
  return true;
}

bool knownDepth(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

// Every row converted into rowAt(y), the picture's row y (top first).
template <typename RowAt>
void convertRows(const std::vector<uint8_t>& file, const BmpLayout& l, const ChannelTables& t,
                 RowAt rowAt) {
  for (int y = 0; y < l.height; y++) {
    // Bottom-up files store the last row first: with a height of 3, picture row 0 comes from
    // stored row 2.
    const uint8_t* from = file.data() + l.dataOffset + l.stride * (l.topDown ? y : l.height - 1 - y);
    uint8_t* to = rowAt(y);
    // Another depth would leave the rows unwritten, so callers check knownDepth first.
    switch (t.depth) {
      case 15:
      case 16: convertRow<uint16_t>(from, to, l.width, t); break;
      case 24: convertRow24Bit(from, to, l.width, t); break;
      case 32: convertRow<uint32_t>(from, to, l.width, t); break;
    }
  }
}

}  // namespace

bool convertBmp(const std::vector<uint8_t>& file, const ChannelTables& tables,
                ConvertedPicture& picture) {
  BmpLayout layout;
  // Both checks run before `picture` is touched, so a refused file leaves its earlier contents in
  // place.
  if (!knownDepth(tables.depth) || !readableLayout(file, layout)) return false;
  size_t rowBytes = (size_t)layout.width * bmpBytesPerPixel(tables.depth);
  picture.width = layout.width;
  picture.height = layout.height;
  picture.depth = tables.depth;
  picture.pixels.resize(rowBytes * layout.height);
  convertRows(file, layout, tables, [&](int y) { return picture.pixels.data() + rowBytes * y; });
  return true;
}

namespace {

// `into` when it is a memory bitmap of the size and the current depth, else a
// new bitmap (null when none can be had).
BITMAP* bitmapFor(int width, int height, BITMAP* into) {
  // All three must match, since the callers write whole rows straight through the line pointers.
  // The result may be `into` itself or a new bitmap, so a caller has to compare pointers before
  // destroying either.
  if (into && is_memory_bitmap(into) && into->w == width && into->h == height &&
      bitmap_color_depth(into) == get_color_depth())
    return into;
  return create_bitmap(width, height);
}

}  // namespace

BITMAP* bitmapFromPicture(const ConvertedPicture& picture, BITMAP* into) {
  // The depth may have changed since the conversion, and the packed pixels would then be misread.
  // The width test turns away a picture that was never filled.
  if (picture.depth != get_color_depth() || picture.width < 1) return nullptr;
  BITMAP* bitmap = bitmapFor(picture.width, picture.height, into);
  if (!bitmap) return nullptr;
  size_t rowBytes = (size_t)picture.width * bmpBytesPerPixel(picture.depth);
  for (int y = 0; y < picture.height; y++)
    std::memcpy(bitmap->line[y], picture.pixels.data() + rowBytes * y, rowBytes);
  return bitmap;
}

BITMAP* bitmapFromBmpBytes(const std::vector<uint8_t>& file, BITMAP* into) {
  ChannelTables tables = currentChannelTables();
  BmpLayout layout;
  if (!knownDepth(tables.depth) || !readableLayout(file, layout)) return nullptr;
  BITMAP* bitmap = bitmapFor(layout.width, layout.height, into);
  // The tables and bitmapFor both use the current depth, so converted pixels match the bitmap's
  // rows.
  if (bitmap) convertRows(file, layout, tables, [&](int y) { return bitmap->line[y]; });
  return bitmap;
}

BITMAP* readBmp(const char* path) {
  std::vector<uint8_t> file;
  // A failed read, a file over the limit, an unsupported layout and a failed bitmap creation all
  // fall through to Allegro's loader.
  if (readWholeFile(path, MAX_PICTURE_FILE, file) == FILE_READ)
    if (BITMAP* bitmap = bitmapFromBmpBytes(file)) return bitmap;
  return load_bitmap(path, nullptr);
}
