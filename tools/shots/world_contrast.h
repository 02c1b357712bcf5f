// How well walls stand apart from open space in a drawn frame: the mean
// relative luminance (sRGB, as WCAG defines it) of the wall pixels against
// that of the open pixels, as the ratio (lighter + 0.05) / (darker + 0.05).
#pragma once

#include <allegro.h>

#include <cmath>

#include "sim/terrain.h"

inline double linearChannel(int v) {
  double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double relativeLuminance(int r, int g, int b) {
  return 0.2126 * linearChannel(r) + 0.7152 * linearChannel(g) + 0.0722 * linearChannel(b);
}

inline double contrastRatio(double a, double b) {
  return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

struct WallSpaceLuminance {
  double wall = 0, space = 0;
  double ratio() const { return contrastRatio(wall, space); }
};

// Classifies each pixel of the frame's w x h top-left area by the terrain
// mask under it (the view's corner at viewX, viewY) and averages the two.
inline WallSpaceLuminance measureWallSpace(BITMAP* frame, int viewX, int viewY, int w, int h) {
  double sum[2] = {0, 0};
  long count[2] = {0, 0};
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int c = getpixel(frame, x, y);
      int open = isOpen(viewX + x, viewY + y) ? 1 : 0;
      sum[open] += relativeLuminance(getr(c), getg(c), getb(c));
      count[open]++;
    }
  WallSpaceLuminance l;
  if (count[0]) l.wall = sum[0] / count[0];
  if (count[1]) l.space = sum[1] / count[1];
  return l;
}
