// Height-field lighting (see surface.h).
#include "surface.h"

#include <algorithm>
#include <cmath>

float HeightField::get(int x, int y) const {
  if (wraps) {
    // In C++ % keeps the sign, so x = -1 with w = 8 gives -1, then 7.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
  } else {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
  }
  return v[y * w + x];
}

Light lightAt(const HeightField& f, int x, int y, float relief, float shininess) {
  float dx = (f.get(x + 1, y) - f.get(x - 1, y)) * 0.5f * relief;
  float dy = (f.get(x, y + 1) - f.get(x, y - 1)) * 0.5f * relief;
  float nx = -dx, ny = -dy, nz = 1;
  float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= len, ny /= len, nz /= len;
  // Already unit length (0.2304 + 0.4096 + 0.36 = 1), so diffuse needs no division.
  const float lx = -0.48f, ly = -0.64f, lz = 0.6f;
  float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // Halfway between the light and a viewer straight above, at (0, 0, 1).
  float hx = lx, hy = ly, hz = lz + 1;
  float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  float glint = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), shininess);
  return {diffuse, glint, nz};
}

Image opaqueImage(int w, int h) { return Image(w, h, {0, 0, 0}, 1); }

Colour awayFromBlack(Colour c, float least) {
  float top = std::max(c.r, std::max(c.g, c.b));
  if (top >= least) return c;
  // Black has no hue to keep, and scaling it would divide by zero.
  if (top <= 0) return grey(least);
  // One factor keeps the hue: top 0.1 with least 0.2 doubles each channel.
  return c * (least / top);
}
