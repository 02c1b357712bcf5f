// Reading the game's BMP pictures fast: a whole uncompressed 24-bit file read
// in one go and its rows turned into the current colour depth through tables,
// where Allegro's own loader reads byte by byte (an organ map of 14.7 MB took
// a tick of 120 ms or more). Pixel for pixel what load_bmp followed by
// Allegro's conversion to the current depth gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;

// The largest side a picture read here may have.
constexpr int BMP_MAX_SIDE = 16384;

// A picture's rows in the colour depth it was converted for, top row first,
// each row `width * bytesPerPixel` bytes with no padding. Plain memory, so it
// can be made away from the thread that draws.
struct ConvertedPicture {
  int width = 0, height = 0, depth = 0;
  std::vector<uint8_t> pixels;
};

// How a 24-bit pixel becomes one of the target depth: the packed value of
// each channel alone (makecol's fields), for depths 15, 16, 24 and 32.
struct ChannelTables {
  int depth = 0;
  uint32_t red[256], green[256], blue[256];
};

// The tables of the current colour depth (set after the graphics mode, as
// makecol is).
ChannelTables currentChannelTables();

// Converts the bytes of a BMP file with the tables. False (and nothing
// made) unless it is an uncompressed 24-bit BMP with a header of 40 bytes or
// more, sides from 1 to BMP_MAX_SIDE and all its rows there.
bool convertBmp(const std::vector<uint8_t>& file, const ChannelTables& tables,
                ConvertedPicture& picture);

// A memory bitmap of the current depth holding the converted picture, or
// null when the depth is not the current one or no bitmap can be had. The
// picture goes into `into` when that has its size and depth (a fresh bitmap
// of an organ map's size costs thousands of page faults on first touch);
// otherwise a new bitmap is made and `into` is left as it is.
BITMAP* bitmapFromPicture(const ConvertedPicture& picture, BITMAP* into = nullptr);

// A bitmap of the current depth from the bytes of an uncompressed 24-bit BMP
// (as convertBmp takes them), converted straight into its rows (into `into`
// as bitmapFromPicture says); null for any other file.
BITMAP* bitmapFromBmpBytes(const std::vector<uint8_t>& file, BITMAP* into = nullptr);

// The picture at `path` as load_bitmap(path, nullptr) gives it in the
// current depth: the 24-bit files through the tables, any other kind through
// Allegro's loader. Null when it cannot be read.
BITMAP* readBmp(const char* path);
