// Blended single pixels in any colour depth: the building block of the game's
// translucent and additive drawing, and of the ice painted onto the walls.
#include "base/pixels.h"

#include <allegro.h>

void translucentPixel(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = getpixel(bitmap, x, y);
  // The weight is worked out in double and only then rounded to a float, so
  // alpha 255 weighs a touch over 1 and can land a unit under the colour.
  float a = (float)(alpha * 0.003921569);
  float b = 1 - a;
  int red = (int)(b * getr(old) + a * getr(colour));
  int green = (int)(b * getg(old) + a * getg(colour));
  int blue = (int)(b * getb(old) + a * getb(colour));
  putpixel(bitmap, x, y, makecol(red, green, blue));
}

static int saturate(int value) { return value > 255 ? 255 : value; }

void additivePixel(BITMAP* bitmap, int x, int y, int colour, int alpha) {
  int old = getpixel(bitmap, x, y);
  int red = saturate(getr(old) + getr(colour));
  int green = saturate(getg(old) + getg(colour));
  int blue = saturate(getb(old) + getb(colour));
  translucentPixel(bitmap, x, y, makecol(red, green, blue), alpha);
}

