// Checks made on Data files before Allegro's loaders see them; see data_check.h.
#include "base/data_check.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The whole file, when it is a regular file of at most `limit` bytes.
bool readSmallFile(const char* path, size_t limit, std::vector<uint8_t>& bytes, bool& tooLarge) {
  // Cleared before any return, since callers pass it uninitialised and read it after every
  // failure.
  tooLarge = false;
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // Tested before the buffer is sized, so an oversized file costs no memory; one of exactly
  // `limit` bytes still passes.
  if ((uint64_t)info.st_size > limit) {
    tooLarge = true;
    return false;
  }
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bytes.resize((size_t)info.st_size);
  // An empty file counts as read, with no bytes; the callers' own minimum sizes turn it away.
  bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  return ok;
}

// Low byte first: 0x34 then 0x12 gives 0x1234. Neither reader checks bounds, so callers must test
// the size beforehand.
uint32_t le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16);
}

constexpr size_t MAX_DATA_FILE = 64u << 20;  // far beyond any picture or sound the game ships

}  // namespace

const char* bmpProblem(const char* path, int minWidth, int minHeight) {
  std::vector<uint8_t> b;
  bool tooLarge;
  if (!readSmallFile(path, MAX_DATA_FILE, b, tooLarge)) return tooLarge ? "too large" : "unreadable";
  // 26 bytes cover the 14-byte file header and the shortest, 12-byte picture header, so the reads
  // below stay inside.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return "not a BMP";
  uint32_t dataOffset = le32(b, 10), headerSize = le32(b, 14);
  int64_t width, height;
  uint32_t bits, compression = 0;
  if (headerSize == 12) {  // OS/2
    width = le16(b, 18);
    height = (int16_t)le16(b, 20);
    bits = le16(b, 24);
  } else {
    if (b.size() < 54 || headerSize < 40) return "not a BMP";
    width = (int32_t)le32(b, 18);
    height = (int32_t)le32(b, 22);
    bits = le16(b, 28);
    compression = le32(b, 30);
  }
  // A negative height marks rows stored from the top down. In 64 bits even the lowest 32-bit value
  // can be negated.
  if (height < 0) height = -height;
  if (width < minWidth || height < minHeight) return "too small";
  // Must come before the subtraction below, which is unsigned and would wrap round.
  if (dataOffset > b.size()) return "cut short";
  // Run-length coded data has no fixed length; the rest has whole rows
  // padded to four bytes.
  if (compression == 0 || compression == 3) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
      return "not a BMP";
    // Three pixels of 24 bits are 72 bits; 103 / 32 gives 3 words, so the row takes 12 bytes.
    uint64_t row = ((uint64_t)width * bits + 31) / 32 * 4;
    if (b.size() - dataOffset < row * (uint64_t)height) return "cut short";
  }
  return nullptr;
}

const char* fontPcxProblem(const char* path) {
  std::vector<uint8_t> b;
  bool tooLarge;
  if (!readSmallFile(path, MAX_DATA_FILE, b, tooLarge)) return tooLarge ? "too large" : "unreadable";
  if (b.size() < 128 || b[0] != 10 || b[2] != 1) return "not a PCX";
  int bits = b[3], planes = b[65];
  // Both corners are inclusive: columns 0 to 319 make a width of 320.
  int width = (int)le16(b, 8) - (int)le16(b, 4) + 1;
  int height = (int)le16(b, 10) - (int)le16(b, 6) + 1;
  int lineBytes = (int)le16(b, 66);
  if (bits != 8 || planes != 1) return "not an 8-bit font grid";
  if (width < 3 || height < 3 || lineBytes < width) return "too small";
  // Decode the run-length data; the 256-colour palette follows it.
  std::vector<uint8_t> pixels((size_t)lineBytes * height);
  size_t at = 128, out = 0;
  while (out < pixels.size()) {
    if (at >= b.size()) return "cut short";
    uint8_t c = b[at++];
    int run = 1;
    // Two set top bits mark a run: 0xC5 then 7 writes five sevens. A run of length 0 writes
    // nothing but still uses up input, so the loop must end.
    if ((c & 0xC0) == 0xC0) {
      run = c & 0x3F;
      if (at >= b.size()) return "cut short";
      c = b[at++];
    }
    for (int i = 0; i < run && out < pixels.size(); i++) pixels[out++] = c;
  }
  // The palette is sought from the file's end: one marker byte and 768 colour bytes, none of which
  // may overlap the pixel data just decoded.
  if (b.size() - at < 769 || b[b.size() - 769] != 12) return "cut short";
  // The first glyph box: a border pixel (index 255) with border to its right
  // and below but not diagonally.
  auto at2 = [&](int x, int y) { return pixels[(size_t)y * lineBytes + x]; };
  // Both loops stop one short of the edge so that the right, lower and diagonal neighbours exist.
  for (int y = 0; y + 1 < height; y++)
    for (int x = 0; x + 1 < width; x++)
      if (at2(x, y) == 255 && at2(x + 1, y) == 255 && at2(x, y + 1) == 255 &&
          at2(x + 1, y + 1) != 255)
        return nullptr;
  return "no glyphs";
}

const char* wavProblem(const char* path) {
  std::vector<uint8_t> b;
  bool tooLarge;
  if (!readSmallFile(path, MAX_DATA_FILE, b, tooLarge)) return tooLarge ? "too large" : "unreadable";
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return "not a WAV";
  size_t at = 12;
  // Zero means no "fmt " chunk has been met, so a "data" chunk that comes first is refused.
  int frameBytes = 0;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    uint64_t size = le32(b, at + 4);
    at += 8;
    if (id == "fmt ") {
      if (size < 16 || at + 16 > b.size()) return "cut short";
      frameBytes = (int)le16(b, at + 12);  // block align
    } else if (id == "data") {
      if (frameBytes <= 0) return "not a WAV";
      // One whole frame is the least accepted: 16-bit stereo needs 4 bytes.
      if (size < (uint64_t)frameBytes) return "empty";
      if (b.size() - at < size) return "cut short";
      return nullptr;
    }
    // Chunks are padded to even length, so a size of 5 advances 6 bytes. An overlong size simply
    // ends the walk.
    at += size + (size & 1);
  }
  return frameBytes ? "cut short" : "not a WAV";
}
