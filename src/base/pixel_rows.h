// Pixels read and written straight on the rows of a memory bitmap, one type
// a depth: what a pass over a whole world-sized bitmap (the world hash, a
// snapshot's terrain) uses where getpixel and putpixel would cost a call, a
// depth switch and a clip check a pixel. A pixel is the packed colour of its
// depth, as getpixel gives it; the channels are Allegro's own for the depth.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <cstring>

struct Pixel16 {
  static uint32_t at(const unsigned char* line, int x) {
    uint16_t p;
    std::memcpy(&p, line + 2 * x, 2);
    return p;
  }
  static void put(unsigned char* line, int x, uint32_t c) {
    uint16_t p = (uint16_t)c;
    std::memcpy(line + 2 * x, &p, 2);
  }
  static int red(uint32_t c) { return getr16((int)c); }
  static int green(uint32_t c) { return getg16((int)c); }
  static int blue(uint32_t c) { return getb16((int)c); }
  static uint32_t make(int r, int g, int b) { return (uint32_t)makecol16(r, g, b); }
};

// 15 bits are kept as 16 are, with other channels.
struct Pixel15 : Pixel16 {
  static int red(uint32_t c) { return getr15((int)c); }
  static int green(uint32_t c) { return getg15((int)c); }
  static int blue(uint32_t c) { return getb15((int)c); }
  static uint32_t make(int r, int g, int b) { return (uint32_t)makecol15(r, g, b); }
};

struct Pixel24 {
  static uint32_t at(const unsigned char* line, int x) {
    const unsigned char* p = line + 3 * x;
    return p[0] | p[1] << 8 | p[2] << 16;
  }
  static void put(unsigned char* line, int x, uint32_t c) {
    unsigned char* p = line + 3 * x;
    p[0] = (unsigned char)c, p[1] = (unsigned char)(c >> 8), p[2] = (unsigned char)(c >> 16);
  }
  static int red(uint32_t c) { return getr24((int)c); }
  static int green(uint32_t c) { return getg24((int)c); }
  static int blue(uint32_t c) { return getb24((int)c); }
  static uint32_t make(int r, int g, int b) { return (uint32_t)makecol24(r, g, b); }
};

struct Pixel32 {
  static uint32_t at(const unsigned char* line, int x) {
    uint32_t p;
    std::memcpy(&p, line + 4 * x, 4);
    return p;
  }
  static void put(unsigned char* line, int x, uint32_t c) { std::memcpy(line + 4 * x, &c, 4); }
  static int red(uint32_t c) { return getr32((int)c); }
  static int green(uint32_t c) { return getg32((int)c); }
  static int blue(uint32_t c) { return getb32((int)c); }
  static uint32_t make(int r, int g, int b) { return (uint32_t)makecol32(r, g, b); }
};

// Calls pass(PixelN{}) for the depth of `bitmap` and gives true; false, with
// nothing called, for one that is not a memory bitmap of 15 to 32 bits,
// which getpixel and putpixel must serve.
template <typename Pass>
bool withPixelRows(BITMAP* bitmap, Pass&& pass) {
  if (!bitmap || !is_memory_bitmap(bitmap)) return false;
  switch (bitmap_color_depth(bitmap)) {
    case 15: pass(Pixel15{}); return true;
    case 16: pass(Pixel16{}); return true;
    case 24: pass(Pixel24{}); return true;
    case 32: pass(Pixel32{}); return true;
    default: return false;
  }
}
