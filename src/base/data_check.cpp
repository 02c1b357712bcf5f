// Checks made on Data files before Allegro's loaders see them; see data_check.h.
#include "base/data_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/safe_file.h"

namespace {

constexpr size_t MAX_DATA_FILE = 64u << 20;  // far beyond any picture or sound the game ships
const char NOT_READABLE[] = "not a readable file";

// The whole file, when it is a regular file of at most MAX_DATA_FILE bytes;
// otherwise why not, in the words a player is shown for it.
const char* readDataFile(const char* path, std::vector<uint8_t>& bytes) {
  switch (readWholeFile(path, MAX_DATA_FILE, bytes)) {
    case FILE_READ: return nullptr;
    case FILE_TOO_LARGE: return "too large";
    case FILE_NOT_REGULAR:
    case FILE_CUT_SHORT: break;
  }
  return NOT_READABLE;
}

uint32_t le16(const uint8_t* b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const uint8_t* b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

bool isPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

// The BMP layout the generator (and Allegro's save_bitmap) writes: a 14-byte
// file header, the 40-byte Windows info header, then the rows.
constexpr size_t BMP_HEADERS = 14 + 40;
// Allegro reads (offset - 54) / 4 palette entries into a 256-entry palette
// whatever the depth, so a larger gap before the rows would overrun it.
constexpr size_t BMP_MAX_GAP = 256 * 4;

}  // namespace

const char* regularFileProblem(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return errno == ENOENT || errno == ENOTDIR ? "missing" : NOT_READABLE;
  if (S_ISREG(info.st_mode)) return nullptr;
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return NOT_READABLE;
}

const char* bmpBytesProblem(const uint8_t* b, size_t size, int minWidth, int minHeight,
                            bool powerOfTwo) {
  if (size < 26 || b[0] != 'B' || b[1] != 'M') return "not a BMP";
  if (size < BMP_HEADERS) return "cut short";
  uint32_t dataOffset = le32(b, 10), headerSize = le32(b, 14);
  if (headerSize != 40) return "not a Windows BMP; only uncompressed 24-bit BMPs are read";
  int64_t width = (int32_t)le32(b, 18), height = (int32_t)le32(b, 22);
  uint32_t planes = le16(b, 26), bits = le16(b, 28), compression = le32(b, 30);
  if (compression != 0) return "compressed; only uncompressed 24-bit BMPs are read";
  if (bits != 24 || planes != 1) return "not 24-bit; only uncompressed 24-bit BMPs are read";
  if (width <= 0 || height <= 0) {
    // Top-down rows (a negative height) are a form the generator never writes.
    if (width == 0 || height == 0) return "too small";
    return "not a bottom-up BMP; only uncompressed 24-bit BMPs are read";
  }
  if (width > MAX_PICTURE_WIDTH || height > MAX_PICTURE_HEIGHT) return "larger than 2560 x 1920";
  if (width < minWidth || height < minHeight) return "too small";
  if (powerOfTwo && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
    return "not a power-of-two size";
  if (dataOffset < BMP_HEADERS || dataOffset > BMP_HEADERS + BMP_MAX_GAP)
    return "bad offset of its pixel rows";
  if (dataOffset > size) return "cut short";
  // Whole rows padded to four bytes.
  uint64_t row = ((uint64_t)width * 24 + 31) / 32 * 4;
  if (size - dataOffset < row * (uint64_t)height) return "cut short";
  return nullptr;
}

const char* bmpProblem(const char* path, int minWidth, int minHeight, bool powerOfTwo) {
  std::vector<uint8_t> b;
  if (const char* problem = readDataFile(path, b)) return problem;
  return bmpBytesProblem(b.data(), b.size(), minWidth, minHeight, powerOfTwo);
}

namespace {

constexpr uint8_t FONT_BORDER = 255;

// The grid the generator writes, and the only one Allegro's font grabber is
// known to read safely: full border lines (index 255) at the top, at the
// bottom and between rows of glyphs; in each row, border columns at the left
// and right ends and between glyphs, and no border pixel inside a glyph box;
// besides the border only index 0 (background) and 1 (ink): a mono font.
// Other indices, or glyphs with no ink at all, made the grabber read memory
// it had not set and crash.
const char* fontGridProblem(const std::vector<uint8_t>& pixels, int64_t width, int64_t height,
                            int64_t lineBytes) {
  auto at = [&](int64_t x, int64_t y) { return pixels[(size_t)(y * lineBytes + x)]; };
  bool anyBorder = false, anyInk = false;
  for (int64_t y = 0; y < height; y++)
    for (int64_t x = 0; x < width; x++) {
      uint8_t c = at(x, y);
      if (c == FONT_BORDER)
        anyBorder = true;
      else if (c == 1)
        anyInk = true;
      else if (c != 0)
        return "colours other than 0, 1 and 255 (not a mono font grid)";
    }
  if (!anyBorder) return "no glyphs";
  // Glyphs all blank sent the grabber down the same path.
  if (!anyInk) return "no ink in any glyph";
  auto borderLine = [&](int64_t y) {
    for (int64_t x = 0; x < width; x++)
      if (at(x, y) != FONT_BORDER) return false;
    return true;
  };
  if (!borderLine(0) || !borderLine(height - 1)) return "not a glyph grid";
  int glyphs = 0;
  for (int64_t top = 1; top < height - 1;) {
    int64_t bottom = top;  // the row of glyphs: lines top .. bottom - 1
    while (bottom < height - 1 && !borderLine(bottom)) bottom++;
    if (bottom == top) {  // two border lines in a row
      top++;
      continue;
    }
    // Each column of the row is all border (between glyphs) or has none.
    bool inGlyph = false;
    for (int64_t x = 0; x < width; x++) {
      int border = 0;
      for (int64_t y = top; y < bottom; y++) border += at(x, y) == FONT_BORDER;
      if (border != 0 && border != bottom - top) return "not a glyph grid";
      bool separator = border != 0;
      if ((x == 0 || x == width - 1) && !separator) return "not a glyph grid";
      if (!separator && !inGlyph) glyphs++;
      inGlyph = !separator;
    }
    top = bottom + 1;
  }
  return glyphs ? nullptr : "no glyphs";
}

}  // namespace

const char* fontPcxBytesProblem(const uint8_t* b, size_t size) {
  if (size < 128 || b[0] != 10 || b[2] != 1) return "not a PCX";
  int bits = b[3], planes = b[65];
  int64_t width = (int64_t)le16(b, 8) - (int64_t)le16(b, 4) + 1;
  int64_t height = (int64_t)le16(b, 10) - (int64_t)le16(b, 6) + 1;
  int64_t lineBytes = le16(b, 66);
  if (bits != 8 || planes != 1) return "not an 8-bit font grid";
  if (width < 3 || height < 3) return "too small";
  if (width > MAX_FONT_GRID_WIDTH || height > MAX_FONT_GRID_HEIGHT) return "larger than 2048 x 2048";
  // Rows are padded to an even length at most.
  if (lineBytes < width || lineBytes > width + 1) return "bad row length";
  if (size < 128 + 769) return "cut short";
  // A run code gives at most 63 pixels for two bytes, so a file this long
  // cannot hold more pixels than this: a larger claim is cut short, found
  // before anything is allocated for it.
  uint64_t pixelCount = (uint64_t)lineBytes * (uint64_t)height;
  if (pixelCount > (uint64_t)(size - 128 - 769) / 2 * 63 + 63) return "cut short";
  // Decode the run-length data, each line on its own: a run that went on
  // into the next line is read differently by Allegro's reader, which would
  // then see another grid than this check. The 256-colour palette follows
  // at once, where Allegro's reader looks for it.
  std::vector<uint8_t> pixels((size_t)pixelCount);
  size_t at = 128, out = 0;
  while (out < pixels.size()) {
    if (at >= size) return "cut short";
    uint8_t c = b[at++];
    int64_t run = 1;
    if ((c & 0xC0) == 0xC0) {
      run = c & 0x3F;
      if (at >= size) return "cut short";
      c = b[at++];
    }
    if ((int64_t)(out % (size_t)lineBytes) + run > lineBytes) return "a run across two lines";
    for (int64_t i = 0; i < run; i++) pixels[out++] = c;
  }
  if (size - at < 769) return "cut short";
  if (size - at > 769 || b[at] != 12) return "bytes between the pixels and the palette";
  // Background, ink and border must stay three colours at every depth the
  // game draws at (five bits a channel at 16 bits).
  const uint8_t* palette = b + size - 768;
  auto colour = [&](int index) {
    const uint8_t* c = palette + 3 * index;
    return (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3);
  };
  if (colour(0) == colour(1) || colour(0) == colour(FONT_BORDER) || colour(1) == colour(FONT_BORDER))
    return "palette colours too alike";
  return fontGridProblem(pixels, width, height, lineBytes);
}

const char* fontPcxProblem(const char* path) {
  std::vector<uint8_t> b;
  if (const char* problem = readDataFile(path, b)) return problem;
  return fontPcxBytesProblem(b.data(), b.size());
}

const char* wavProblem(const char* path) {
  std::vector<uint8_t> bytes;
  if (const char* problem = readDataFile(path, bytes)) return problem;
  const uint8_t* b = bytes.data();
  size_t size = bytes.size();
  if (size < 12 || std::string(b, b + 4) != "RIFF" || std::string(b + 8, b + 12) != "WAVE")
    return "not a WAV";
  size_t at = 12;
  int frameBytes = 0;
  while (at + 8 <= size) {
    std::string id(b + at, b + at + 4);
    uint64_t chunk = le32(b, at + 4);
    at += 8;
    if (id == "fmt ") {
      if (chunk < 16 || at + 16 > size) return "cut short";
      frameBytes = (int)le16(b, at + 12);  // block align
    } else if (id == "data") {
      if (frameBytes <= 0) return "not a WAV";
      if (chunk < (uint64_t)frameBytes) return "empty";
      if (size - at < chunk) return "cut short";
      return nullptr;
    }
    if (chunk + (chunk & 1) > size - at) break;
    at += chunk + (chunk & 1);
  }
  return frameBytes ? "cut short" : "not a WAV";
}
