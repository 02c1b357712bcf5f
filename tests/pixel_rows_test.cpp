// The blended pixels written on the bitmap's rows against the generic
// getpixel / putpixel / makecol forms, in every truecolour depth: whole
// bitmaps must come out identical, at the edges, outside them, inside a
// clipping rectangle and at alpha 0 and 255.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>

#include "base/pixel_rows.h"
#include "base/pixels.h"
#include "sim/world.h"
#include <cerrno>

namespace {

BITMAP* noise(int w, int h, unsigned seed) {
  BITMAP* b = create_bitmap(w, h);
  seedRandom(seed);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putpixel(b, x, y, makecol(nextRandom(world.random) % 256, nextRandom(world.random) % 256, nextRandom(world.random) % 256));
  return b;
}

void expectSame(BITMAP* a, BITMAP* b, const char* what) {
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      ASSERT_EQ(getpixel(a, x, y), getpixel(b, x, y)) << what << " at " << x << "," << y;
}

class PixelRows : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(GetParam());
  }
};

TEST_P(PixelRows, BlendsMatchTheGenericFormEverywhere) {
  const int alphas[] = {0, 1, 64, 128, 160, 254, 255};
  const int colours[][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {200, 8, 8}, {17, 140, 230}};
  for (bool clipped : {false, true}) {
    BITMAP* fast = noise(13, 9, 5);
    BITMAP* generic = noise(13, 9, 5);
    if (clipped) {
      set_clip_rect(fast, 2, 1, 10, 6);
      set_clip_rect(generic, 2, 1, 10, 6);
    }
    for (int alpha : alphas)
      for (auto& c : colours)
        for (int y = -2; y < 11; y++)
          for (int x = -2; x < 15; x++) {
            int colour = makecol(c[0], c[1], c[2]);
            translucentPixel(fast, x, y, colour, alpha);
            translucentPixelGeneric(generic, x, y, colour, alpha);
            additivePixel(fast, x + 1, y, colour, alpha);
            additivePixelGeneric(generic, x + 1, y, colour, alpha);
          }
    expectSame(fast, generic, clipped ? "clipped" : "whole");
    destroy_bitmap(fast);
    destroy_bitmap(generic);
  }
}

// A spark's 3 x 3 block blended in one call against nine generic pixels:
// blocks on and past every edge, clipped and unclipped, and in a
// translucent drawing mode (where putpixel blends on its own).
TEST_P(PixelRows, BlocksMatchTheGenericFormPixelByPixel) {
  const int alphas[] = {0, 77, 128, 255};
  for (int setup = 0; setup < 3; setup++) {
    BITMAP* fast = noise(13, 9, 6);
    BITMAP* generic = noise(13, 9, 6);
    for (BITMAP* b : {fast, generic}) {
      if (setup == 1) set_clip_rect(b, 2, 1, 10, 6);
    }
    if (setup == 2) {
      set_trans_blender(0, 0, 0, 100);
      drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    }
    for (int alpha : alphas)
      for (int y = -4; y < 12; y++)
        for (int x = -4; x < 16; x += 2) {
          int colour = makecol(40 * (x & 7), 255 - 9 * y, 90 + alpha / 3);
          bool additive = (x + y) & 1;
          if (additive)
            additiveBlock(fast, x - 1, y - 1, 3, 3, colour, alpha);
          else
            translucentBlock(fast, x - 1, y - 1, 3, 3, colour, alpha);
          for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
              if (additive)
                additivePixelGeneric(generic, x + dx, y + dy, colour, alpha);
              else
                translucentPixelGeneric(generic, x + dx, y + dy, colour, alpha);
            }
        }
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    expectSame(fast, generic, setup == 1 ? "clipped" : setup == 2 ? "translucent mode" : "block");
    destroy_bitmap(fast);
    destroy_bitmap(generic);
  }
}

// A block as large as the minimap's ground is blended through tables of each
// channel's results: every alpha's and colour's block, on and past the
// edges and clipped, against the generic form pixel by pixel.
TEST_P(PixelRows, LargeTranslucentBlocksMatchTheGenericForm) {
  const int alphas[] = {0, 1, 100, 225, 254, 255};
  const int colours[][3] = {{0, 0, 0}, {255, 255, 255}, {200, 8, 90}};
  const int places[][4] = {{0, 0, 48, 40}, {-9, 5, 40, 30}, {20, -7, 40, 30}, {10, 12, 60, 50}};
  for (bool clipped : {false, true}) {
    BITMAP* fast = noise(48, 40, 14);
    BITMAP* generic = noise(48, 40, 14);
    if (clipped) {
      set_clip_rect(fast, 3, 2, 40, 33);
      set_clip_rect(generic, 3, 2, 40, 33);
    }
    for (int alpha : alphas)
      for (auto& c : colours)
        for (auto& p : places) {
          int colour = makecol(c[0], c[1], c[2]);
          translucentBlock(fast, p[0], p[1], p[2], p[3], colour, alpha);
          for (int y = p[1]; y < p[1] + p[3]; y++)
            for (int x = p[0]; x < p[0] + p[2]; x++) translucentPixelGeneric(generic, x, y, colour, alpha);
          expectSame(fast, generic, clipped ? "clipped large block" : "large block");
        }
    destroy_bitmap(fast);
    destroy_bitmap(generic);
  }
}

// In a translucent drawing mode putpixel itself blends; the row form must
// leave that to it.
TEST_P(PixelRows, FollowsPutpixelInTranslucentMode) {
  BITMAP* fast = noise(8, 8, 9);
  BITMAP* generic = noise(8, 8, 9);
  set_trans_blender(0, 0, 0, 100);
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  for (int i = 0; i < 8; i++) {
    translucentPixel(fast, i, i, makecol(250, 20, 90), 200);
    translucentPixelGeneric(generic, i, i, makecol(250, 20, 90), 200);
  }
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  expectSame(fast, generic, "translucent mode");
  destroy_bitmap(fast);
  destroy_bitmap(generic);
}

// A stipple row against putpixel: rows starting and ending past both
// edges, at both phases, clipped and not.
TEST_P(PixelRows, EverySecondPixelMatchesPutpixel) {
  for (bool clipped : {false, true}) {
    BITMAP* fast = noise(13, 9, 8);
    BITMAP* generic = noise(13, 9, 8);
    if (clipped) {
      set_clip_rect(fast, 3, 1, 9, 6);
      set_clip_rect(generic, 3, 1, 9, 6);
    }
    int colour = makecol(200, 120, 30);
    for (int y = -1; y < 10; y++)
      for (int x1 = -4; x1 < 15; x1 += 3)
        for (int x2 : {x1 - 1, x1, x1 + 5, 20}) {
          everySecondPixel(fast, x1, x2, y, colour + y);
          for (int x = x1; x <= x2; x += 2) putpixel(generic, x, y, colour + y);
        }
    expectSame(fast, generic, clipped ? "clipped" : "whole");
    destroy_bitmap(fast);
    destroy_bitmap(generic);
  }
}

// The backdrop's four mirrored, lit copies against Allegro's flipped sprites
// drawn on a cleared bitmap and draw_lit_sprite: odd and even sizes, tints
// and lights at both ends, a masked pixel, into a bitmap already drawn on.
TEST_P(PixelRows, LitMirrorTilesMatchFlippedSpritesLit) {
  const int tints[][3] = {{0, 0, 70}, {255, 255, 255}, {0, 0, 0}, {130, 20, 200}};
  for (int w : {5, 8})
    for (auto& tint : tints)
      for (int light : {0, 96, 255}) {
        BITMAP* picture = noise(w, 3, 9 + w);
        putpixel(picture, 1, 1, bitmap_mask_color(picture));  // a hole in the picture
        BITMAP* scratch = create_bitmap(2 * w, 6);
        clear_bitmap(scratch);
        draw_sprite(scratch, picture, 0, 0);
        draw_sprite_h_flip(scratch, picture, w, 0);
        draw_sprite_v_flip(scratch, picture, 0, 3);
        draw_sprite_vh_flip(scratch, picture, w, 3);
        BITMAP* expected = create_bitmap(2 * w, 6);
        BITMAP* got = noise(2 * w, 6, 3);  // a used bitmap: every pixel is written
        clear_bitmap(expected);
        set_trans_blender(tint[0], tint[1], tint[2], 255);
        draw_lit_sprite(expected, scratch, 0, 0, light);
        litMirrorTiles(picture, got, light);
        expectSame(expected, got, "lit tiles");
        for (BITMAP* b : {picture, scratch, expected, got}) destroy_bitmap(b);
      }
}

TEST_P(PixelRows, ReadsWhatGetpixelReads) {
  BITMAP* b = noise(7, 5, 3);
  for (int y = -1; y <= 5; y++)
    for (int x = -1; x <= 7; x++) EXPECT_EQ(readPixel(b, x, y), getpixel(b, x, y)) << x << "," << y;
  destroy_bitmap(b);
}


// The row types a whole-bitmap pass uses (the world hash, a snapshot's
// terrain) read, write, split and make pixels as getpixel, putpixel, getr
// and makecol do at the bitmap's depth, and are chosen by that depth.
TEST_P(PixelRows, RowTypesDoWhatTheGenericCallsDo) {
  BITMAP* b = noise(11, 6, 4);
  BITMAP* copy = create_bitmap(11, 6);
  clear_to_color(copy, 0);
  int chosen = 0;
  EXPECT_TRUE(withPixelRows(b, [&](auto pixel) {
    using Pixel = decltype(pixel);
    chosen = bitmap_color_depth(b);
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) {
        uint32_t c = Pixel::at(b->line[y], x);
        ASSERT_EQ((int)c, getpixel(b, x, y)) << x << "," << y;
        EXPECT_EQ(Pixel::red(c), getr(c));
        EXPECT_EQ(Pixel::green(c), getg(c));
        EXPECT_EQ(Pixel::blue(c), getb(c));
        EXPECT_EQ((int)Pixel::make(getr(c), getg(c), getb(c)), makecol(getr(c), getg(c), getb(c)));
        Pixel::put(copy->line[y], x, c);
      }
  }));
  EXPECT_EQ(chosen, GetParam());
  expectSame(copy, b, "put back");
  destroy_bitmap(copy);
  destroy_bitmap(b);
  BITMAP* eight = create_bitmap_ex(8, 4, 4);
  EXPECT_FALSE(withPixelRows(eight, [](auto) { FAIL() << "an 8-bit bitmap has no row type"; }));
  destroy_bitmap(eight);
}

}  // namespace

namespace {

// The world's layers are copied with maskedCopy in place of masked_blit:
// offsets past every edge of the source and the destination, and a clipping
// rectangle, must give the same picture.
TEST_P(PixelRows, MaskedCopyMatchesMaskedBlit) {
  BITMAP* source = noise(23, 17, 4);
  for (int y = 0; y < 17; y += 2)
    for (int x = y % 3; x < 23; x += 3) putpixel(source, x, y, bitmap_mask_color(source));
  const int cases[][6] = {
      // sx  sy  dx  dy   w   h
      {0, 0, 0, 0, 23, 17},    {3, 2, 1, 4, 10, 6},   {-5, -3, 0, 0, 16, 12},
      {15, 10, 0, 0, 16, 12},  {0, 0, -4, -6, 23, 17}, {2, 1, 9, 7, 30, 30},
      {30, 0, 0, 0, 5, 5},     {0, 0, 16, 12, 5, 5},  {-40, 0, 0, 0, 10, 10}};
  for (bool clipped : {false, true})
    for (auto& c : cases) {
      BITMAP* fast = noise(16, 12, 8);
      BITMAP* generic = noise(16, 12, 8);
      if (clipped) {
        set_clip_rect(fast, 2, 3, 12, 9);
        set_clip_rect(generic, 2, 3, 12, 9);
      }
      maskedCopy(source, fast, c[0], c[1], c[2], c[3], c[4], c[5]);
      masked_blit(source, generic, c[0], c[1], c[2], c[3], c[4], c[5]);
      expectSame(fast, generic, clipped ? "clipped copy" : "copy");
      destroy_bitmap(fast);
      destroy_bitmap(generic);
    }
  destroy_bitmap(source);
}

// The world's three layers in one pass against what Allegro makes of them
// on a cleared bitmap: places inside every layer give the same picture, and
// a place past any layer's edge, a clipped destination or a 24-bit one is
// refused with nothing drawn.
TEST_P(PixelRows, StackedCopyMatchesBlitAndMaskedBlitsOnAClearedBitmap) {
  BITMAP* under = noise(30, 22, 11);
  BITMAP* middle = noise(27, 20, 12);
  BITMAP* top = noise(25, 19, 13);
  for (int y = 0; y < 20; y++)
    for (int x = (y * 7) % 3; x < 27; x += 2) putpixel(middle, x, y, bitmap_mask_color(middle));
  for (int y = 0; y < 19; y++)
    for (int x = y % 4; x < 25; x += 3) putpixel(top, x, y, bitmap_mask_color(top));
  const struct {
    int ux, uy, mx, my, tx, ty;
    bool covered;
  } cases[] = {
      // under   middle  top     covered
      {0, 0, 0, 0, 0, 0, true},      {14, 10, 11, 8, 9, 7, true},  {3, 9, 7, 2, 4, 5, true},
      {15, 0, 0, 0, 0, 0, false},    {0, 11, 0, 0, 0, 0, false},   {0, 0, 12, 0, 0, 0, false},
      {0, 0, 0, -1, 0, 0, false},    {0, 0, 0, 0, 10, 0, false},   {0, 0, 0, 0, -1, 0, false},
  };
  for (bool clipped : {false, true})
    for (const auto& c : cases) {
      BITMAP* fast = noise(16, 12, 8);
      BITMAP* before = noise(16, 12, 8);
      BITMAP* reference = create_bitmap(16, 12);
      if (clipped) set_clip_rect(fast, 2, 3, 12, 9);
      bool drawn = stackedCopy(fast, {under, c.ux, c.uy}, {middle, c.mx, c.my}, {top, c.tx, c.ty});
      ASSERT_EQ(drawn, c.covered && !clipped && GetParam() != 24)
          << c.ux << "," << c.uy << " clipped " << clipped;
      if (drawn) {
        clear_bitmap(reference);
        blit(under, reference, c.ux, c.uy, 0, 0, 16, 12);
        masked_blit(middle, reference, c.mx, c.my, 0, 0, 16, 12);
        masked_blit(top, reference, c.tx, c.ty, 0, 0, 16, 12);
        expectSame(fast, reference, "stacked copy");
      } else {
        expectSame(fast, before, "refused stacked copy");
      }
      for (BITMAP* b : {fast, before, reference}) destroy_bitmap(b);
    }
  for (BITMAP* b : {under, middle, top}) destroy_bitmap(b);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Depths, PixelRows, ::testing::Values(15, 16, 24, 32));
