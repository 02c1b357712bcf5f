// Blended single pixels on any memory bitmap in 16, 24 or 32 bits, going
// through getpixel, putpixel and makecol only.
#pragma once

struct BITMAP;

// Blends colour over the pixel by alpha / 255; nothing outside the bitmap.
void translucentPixel(BITMAP* bitmap, int x, int y, int colour, int alpha);
// Moves the pixel towards the saturated sum of itself and colour by alpha / 255.
void additivePixel(BITMAP* bitmap, int x, int y, int colour, int alpha);
