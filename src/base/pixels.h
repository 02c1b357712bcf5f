// Pixels read and blended straight on a memory bitmap's rows in 15, 16, 24 or
// 32 bits, with the generic getpixel / putpixel / makecol forms beside them.
#pragma once

#include <vector>

struct BITMAP;

// Blends colour over the pixel by alpha / 255; nothing outside the bitmap.
void translucentPixel(BITMAP* bitmap, int x, int y, int colour, int alpha);
// Moves the pixel towards the saturated sum of itself and colour by alpha / 255.
void additivePixel(BITMAP* bitmap, int x, int y, int colour, int alpha);
// The same blends over every pixel of the w x h block at (x, y), the depth
// looked up once for the block (a spark is a 3 x 3 block).
void translucentBlock(BITMAP* bitmap, int x, int y, int w, int h, int colour, int alpha);
void additiveBlock(BITMAP* bitmap, int x, int y, int w, int h, int colour, int alpha);
// putpixel(bitmap, x, y, colour) at x = x1, x1 + 2, ... up to x2: one row of
// a stipple, written straight on the row where putpixel would write the same.
void everySecondPixel(BITMAP* bitmap, int x1, int x2, int y, int colour);
// What getpixel gives (-1 outside the bitmap), read from the row directly.
int readPixel(BITMAP* bitmap, int x, int y);

// The same blends through getpixel, putpixel and the generic colour calls:
// the reference the row forms above must match pixel for pixel.
void translucentPixelGeneric(BITMAP* bitmap, int x, int y, int colour, int alpha);
void additivePixelGeneric(BITMAP* bitmap, int x, int y, int colour, int alpha);

// Every pixel of the w x h piece of picture at (sx, sy) that is not mask,
// blended over dest at (dx, dy) as translucentPixel (or additivePixel) would
// blend it, the picture read as readPixel reads it; the depth looked up once.
void blendPicturePiece(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx, int dy,
                       int mask, bool additive, int alpha);

// What draw_sprite and its flips make of `picture` in the four quarters of
// `dest` (as is, mirrored left to right, upside down, both) followed by
// draw_lit_sprite(dest, that, 0, 0, light) under the current blender, the
// copies drawn on a cleared bitmap (so a masked pixel comes out as black
// lit): each picture pixel is lit once and written to its four places.
// `dest` is twice the picture's size; every pixel of it is written.
void litMirrorTiles(BITMAP* picture, BITMAP* dest, int light);

// masked_blit, clipped the same way, with the rows copied by plain loops that
// skip the source's mask colour.
void maskedCopy(BITMAP* source, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h);

// A layer of a stacked copy: its bitmap and the pixel of it that lands on
// the destination's top-left corner.
struct LayerPlace {
  BITMAP* bitmap;
  int x, y;
};
// What clear_bitmap(dest), blit of `under` and masked_blit of `middle` and
// then `top` over the whole of dest give, written in one pass (each pixel
// top's own, else middle's, else under's): when all three are memory bitmaps
// of dest's depth covering dest from their places and dest's clipping
// rectangle is the whole bitmap, at 15, 16 and 32 bits. False, with nothing
// drawn, otherwise.
bool stackedCopy(BITMAP* dest, LayerPlace under, LayerPlace middle, LayerPlace top);

// Spans of rows a fill leaves alone: pixels left[i] .. right[i] of row top + i
// (nothing where left[i] > right[i]; rows outside the table keep everything).
struct SkippedSpans {
  int top = 0;
  std::vector<int> left, right;
};

// What set_trans_blender(r, g, b, alpha), DRAW_MODE_TRANS and polygon() give,
// for any r, g, b, less the skipped spans: the rows are polygon()'s own,
// worked out by Allegro, and blended here on a memory bitmap's rows at 15,
// 16, 24 and 32 bits. Leaves the trans blender at (0, 0, 0, alpha) and the
// drawing mode solid.
void translucentPolygonSkipping(BITMAP* bitmap, int n, const int* points, int colour, int alpha,
                                const SkippedSpans& skip);

// circlefill and rectfill as Allegro draws them in the current drawing mode
// and blender. Under DRAW_MODE_TRANS with the trans or add blender on a
// memory bitmap with clipping on, Allegro still works out the rows and the
// rows are blended here (what Allegro's blenders give, at 15, 16, 24 and 32
// bits); everything else is left to Allegro. The mode and blender stay as
// they were.
void blendedCircleFill(BITMAP* bitmap, int x, int y, int radius, int colour);
void blendedRectFill(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour);
