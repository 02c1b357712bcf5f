// Helpers of the tests that compare new pixel paths with Allegro's own:
// a bitmap filled with random colours, and the first pixel two bitmaps differ at.
#pragma once

#include <allegro.h>

#include <random>

inline void paintNoise(BITMAP* b, std::mt19937& rng) {
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++)
      putpixel(b, x, y, makecol(rng() % 256, rng() % 256, rng() % 256));
}

// Index of the first pixel where the two bitmaps differ, or -1.
inline int firstDifference(BITMAP* a, BITMAP* b) {
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      if (getpixel(a, x, y) != getpixel(b, x, y)) return y * a->w + x;
  return -1;
}
