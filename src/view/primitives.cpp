// Small drawing routines shared by all drawing: glowing lines, four-corner
// gradients, additive outlines and cut-corner frames.
#include "view/primitives.h"

#include <allegro.h>

#include <cmath>
#include <cstdint>

#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"

namespace {

// do_line hands its callback one int: colour and alpha packed with the 32-bit
// component shifts. Only pixels on the screen's area are blended.
int packColourAlpha(int red, int green, int blue, int alpha) {
  // The casts to unsigned come first because a component shifted by 24 reaches the sign bit of an
  // int. Each argument must lie in 0 to 255, or its bits spill into a neighbouring component.
  return (int)(((uint32_t)red << _rgb_r_shift_32) | ((uint32_t)green << _rgb_g_shift_32) |
               ((uint32_t)blue << _rgb_b_shift_32) | ((uint32_t)alpha << _rgb_a_shift_32));
}

// Undoes packColourAlpha with the same shifts, then builds the colour again with makecol, so the
// packed form can stay 32-bit whatever the bitmap's depth.
void blendLinePixel(BITMAP* bitmap, int x, int y, int packed) {
  if (x < 0 || x >= session.screenWidth || y < 0 || y >= session.screenHeight) return;
  uint32_t p = (uint32_t)packed;
  int red = (p >> _rgb_r_shift_32) & 0xff;
  int green = (p >> _rgb_g_shift_32) & 0xff;
  int blue = (p >> _rgb_b_shift_32) & 0xff;
  int alpha = (p >> _rgb_a_shift_32) & 0xff;
  translucentPixel(bitmap, x, y, makecol(red, green, blue), alpha);
}

// The alpha counts in the translucent branch alone; the opaque one ignores it.
void strokeLine(BITMAP* bitmap, int x1, int y1, int x2, int y2, int red, int green,
                       int blue, bool translucent, int alpha) {
  if (translucent)
    do_line(bitmap, x1, y1, x2, y2, packColourAlpha(red, green, blue, alpha), blendLinePixel);
  else
    line(bitmap, x1, y1, x2, y2, makecol(red, green, blue));
}

}  // namespace

void glowLine(BITMAP* bitmap, int x1, int y1, int x2, int y2, int thickness, int red, int green,
              int blue, bool translucent) {
  // Equal end points give atan2(0, 0) = 0, so a single dot gets its halo above and below.
  float heading = (float)std::atan2((double)(y2 - y1), (double)(x2 - x1));
  // A translucent line of thickness 2 or more keeps an opaque core.
  strokeLine(bitmap, x1, y1, x2, y2, red, green, blue, translucent && thickness < 2, 128);
  // The core is drawn by now, so a thickness of 0 or less still leaves one plain line.
  if (thickness < 2) return;
  float pcos = std::cos(heading + 1.570795f), psin = std::sin(heading + 1.570795f);
  float ncos = std::cos(heading - 1.570795f), nsin = std::sin(heading - 1.570795f);
  for (int i = 1; i < thickness; i++) {
    // Thickness 4 gives alphas 96, 64 and 32 at distances 0.5, 1 and 1.5. The offsets are cut
    // towards zero, so the pair at i = 1 lands on the core itself.
    int alpha = translucent ? (int)((1 - (float)i / thickness) * 128) : 255;
    float d = 0.5f * i;
    int px = (int)(pcos * d), py = (int)(psin * d);
    strokeLine(bitmap, x1 + px, y1 + py, x2 + px, y2 + py, red, green, blue, translucent, alpha);
    int nx = (int)(ncos * d), ny = (int)(nsin * d);
    strokeLine(bitmap, x1 + nx, y1 + ny, x2 + nx, y2 + ny, red, green, blue, translucent, alpha);
  }
}

namespace {

V3D_f gradientCorner(int x, int y, int colour) {
  V3D_f v = {};
  v.x = (float)x;
  v.y = (float)y;
  v.c = colour;
  return v;
}

}  // namespace

void gradientRect(BITMAP* bitmap, int x1, int y1, int x2, int y2, int topLeft, int topRight,
                  int bottomRight, int bottomLeft) {
  V3D_f v1 = gradientCorner(x1, y1, topLeft);
  V3D_f v2 = gradientCorner(x2, y1, topRight);
  V3D_f v3 = gradientCorner(x2, y2, bottomRight);
  V3D_f v4 = gradientCorner(x1, y2, bottomLeft);
  // The corners must go round the edge in turn, or the quad would cross itself. Gouraud shading
  // reads no texture, hence the null.
  quad3d_f(bitmap, POLYTYPE_GCOL, nullptr, &v1, &v2, &v3, &v4);
}

void additiveOutline(int x1, int y1, int x2, int y2, int colour, int alpha) {
  // One pass with an edge test blends a corner pixel once; four separate lines would add its
  // colour twice.
  for (int i = x1; i < x2; i++)
    for (int j = y1; j < y2; j++)
      if (i == x1 || j == y1 || i == x2 - 1 || j == y2 - 1)
        additivePixel(session.backBuffer, i, j, colour, alpha);
}

void chamferedFrame(BITMAP* bitmap, int x, int y, int w, int h, int colour) {
  // Both w and h need to be at least 10, or the straight edges between the cuts run backwards.
  int r = x + w, b = y + h;
  line(bitmap, x + 5, y, r - 5, y, colour);
  line(bitmap, r, y + 5, r, b - 5, colour);
  line(bitmap, x + 5, b, r - 5, b, colour);
  line(bitmap, x, y + 5, x, b - 5, colour);
  line(bitmap, x, y + 5, x + 5, y, colour);
  line(bitmap, r, y + 5, r - 5, y, colour);
  line(bitmap, x, b - 5, x + 5, b, colour);
  line(bitmap, r, b - 5, r - 5, b, colour);
}
