// Translucent and additive discs and rectangles blended on the bitmap's rows
// against circlefill and rectfill in DRAW_MODE_TRANS, and pieces of pictures
// blended against the pixel-by-pixel loop the puffs used, at 15, 16, 24 and
// 32 bits: at the bitmap's edges, inside a clipping rectangle, with clipping
// off, at alpha 0 and 255.
#include <gtest/gtest.h>

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/pixels.h"

namespace {

void paintNoise(BITMAP* b, std::mt19937& rng) {
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++)
      putpixel(b, x, y, makecol(rng() % 256, rng() % 256, rng() % 256));
}

// Index of the first pixel where the two bitmaps differ, or -1.
int firstDifference(BITMAP* a, BITMAP* b) {
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      if (getpixel(a, x, y) != getpixel(b, x, y)) return y * a->w + x;
  return -1;
}

class BlendedFill : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(GetParam());
  }
};

// Random discs and rectangles, inside, across every edge and wholly outside,
// under both blenders with every alpha in turn, three ways of clipping.
TEST_P(BlendedFill, DiscsAndRectanglesMatchAllegro) {
  std::mt19937 rng(GetParam());
  BITMAP* before = create_bitmap(67, 45);
  BITMAP* expected = create_bitmap(67, 45);
  BITMAP* actual = create_bitmap(67, 45);
  paintNoise(before, rng);
  for (int round = 0; round < 4000; round++) {
    int alpha = round % 256;
    bool additive = round / 256 % 2;
    int clipping = round % 3;  // whole bitmap, a rectangle, off
    int colour = makecol(rng() % 256, rng() % 256, rng() % 256);
    int x = (int)(rng() % 110) - 20, y = (int)(rng() % 90) - 20;
    int radius = round % 5 == 0 ? (int)(rng() % 60) : (int)(rng() % 12);
    int x2 = (int)(rng() % 110) - 20, y2 = (int)(rng() % 90) - 20;
    for (BITMAP* bitmap : {expected, actual}) {
      blit(before, bitmap, 0, 0, 0, 0, before->w, before->h);
      if (clipping == 1)
        set_clip_rect(bitmap, 4, 3, 55, 38);
      else
        set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
      // With clipping off Allegro draws unclipped: keep to the bitmap then.
      set_clip_state(bitmap, clipping != 2);
    }
    if (clipping == 2) {
      radius = std::min({radius, x, y, before->w - 1 - x, before->h - 1 - y});
      if (radius < 0) continue;
      x2 = std::max(0, std::min(x2, before->w - 1)), y2 = std::max(0, std::min(y2, before->h - 1));
    }
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    if (additive)
      set_add_blender(255, 255, 255, alpha);
    else
      set_trans_blender(rng() % 256, rng() % 256, rng() % 256, alpha);
    if (round % 2) {
      circlefill(expected, x, y, radius, colour);
      blendedCircleFill(actual, x, y, radius, colour);
    } else {
      rectfill(expected, x, y, x2, y2, colour);
      blendedRectFill(actual, x, y, x2, y2, colour);
    }
    ASSERT_EQ(_drawing_mode, DRAW_MODE_TRANS);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    ASSERT_EQ(firstDifference(expected, actual), -1)
        << "round " << round << (additive ? " additive" : " translucent") << " clipping "
        << clipping;
  }
  // In solid mode the fills are Allegro's own.
  blendedCircleFill(actual, 30, 20, 15, makecol(1, 2, 3));
  circlefill(expected, 30, 20, 15, makecol(1, 2, 3));
  EXPECT_EQ(firstDifference(expected, actual), -1);
  destroy_bitmap(before);
  destroy_bitmap(expected);
  destroy_bitmap(actual);
}

// The puffs' blend before it moved onto the rows, pixel for pixel.
void referencePiece(BITMAP* picture, int sx, int sy, int w, int h, BITMAP* dest, int dx, int dy,
                    int mask, bool additive, int alpha) {
  for (int v = 0; v < h; v++)
    for (int u = 0; u < w; u++) {
      int colour = readPixel(picture, sx + u, sy + v);
      if (colour == mask) continue;
      if (additive)
        additivePixelGeneric(dest, dx + u, dy + v, colour, alpha);
      else
        translucentPixelGeneric(dest, dx + u, dy + v, colour, alpha);
    }
}

// Pictures with a third of their pixels the mask colour, pieces of them
// blended all over (and past) a bitmap, clipped or not, every alpha; pieces
// reaching out of the picture itself too.
TEST_P(BlendedFill, PicturePiecesMatchThePixelLoop) {
  std::mt19937 rng(GetParam() + 100);
  BITMAP* picture = create_bitmap(48, 24);
  paintNoise(picture, rng);
  int mask = bitmap_mask_color(picture);
  for (int i = 0; i < 400; i++) putpixel(picture, rng() % 48, rng() % 24, mask);
  BITMAP* before = create_bitmap(41, 33);
  BITMAP* expected = create_bitmap(41, 33);
  BITMAP* actual = create_bitmap(41, 33);
  paintNoise(before, rng);
  for (int round = 0; round < 1500; round++) {
    int alpha = round % 256;
    bool additive = round % 2;
    bool clipped = round % 3 == 0;
    int sx = (int)(rng() % 30) - (round % 7 == 0 ? 8 : 0), sy = (int)(rng() % 10);
    int w = (int)(rng() % 26), h = (int)(rng() % 26);
    int dx = (int)(rng() % 70) - 24, dy = (int)(rng() % 60) - 24;
    for (BITMAP* bitmap : {expected, actual}) {
      blit(before, bitmap, 0, 0, 0, 0, before->w, before->h);
      if (clipped)
        set_clip_rect(bitmap, 5, 2, 30, 25);
      else
        set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    }
    referencePiece(picture, sx, sy, w, h, expected, dx, dy, mask, additive, alpha);
    blendPicturePiece(picture, sx, sy, w, h, actual, dx, dy, mask, additive, alpha);
    ASSERT_EQ(firstDifference(expected, actual), -1) << "round " << round;
  }
  destroy_bitmap(picture);
  destroy_bitmap(before);
  destroy_bitmap(expected);
  destroy_bitmap(actual);
}

INSTANTIATE_TEST_SUITE_P(Depths, BlendedFill, ::testing::Values(15, 16, 24, 32));

}  // namespace
