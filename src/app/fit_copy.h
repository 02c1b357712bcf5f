// The copy of the game's picture to any size with square pixels, kept sharp:
// first a whole-number enlargement, then a smooth step to the final size (the
// sharp-bilinear method), so only the seams between picture pixels are
// blended and every pixel keeps its hard edges elsewhere.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;

// One axis of the copy: for each target pixel, the source pixel it starts
// from and how much of the next one is mixed in (0 to 256).
struct FitAxis {
  std::vector<uint16_t> first;
  std::vector<uint16_t> weight;
};

// The axis for `sourceSize` source pixels shown over `targetSize` target
// pixels: the source enlarged by the smallest whole factor that reaches
// targetSize, then filtered linearly down to targetSize, so at most one
// target pixel over each seam between source pixels mixes the two. At an
// exact whole factor every weight is 0, which is a plain enlargement.
FitAxis fitAxis(int sourceSize, int targetSize);

// Copies all of `source` into `target` as a width x height picture with its
// top-left corner at (x, y); what falls outside `target` is cut off. Both
// bitmaps have the same colour depth (15, 16, 24 or 32; 8 bits, which cannot
// be blended, gets Allegro's plain stretch).
void fitCopy(BITMAP* source, BITMAP* target, int x, int y, int width, int height);
