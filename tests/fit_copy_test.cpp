// The sharp-bilinear "Fit" copy: its weights on each axis, a plain
// enlargement at whole factors, blending only at the seams between picture
// pixels (one target pixel per seam at most), flat areas kept exactly, and
// the cut at the target's edges, at every colour depth.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "app/fit_copy.h"
#include "app/scale_copy.h"
#include "support/test_world.h"

namespace {

TEST(FitAxis, WholeFactorsAreAPlainEnlargement) {
  for (int factor : {1, 2, 3}) {
    FitAxis axis = fitAxis(480, 480 * factor);
    ASSERT_EQ(axis.first.size(), 480u * factor);
    for (int t = 0; t < 480 * factor; t++) {
      EXPECT_EQ(axis.first[t], t / factor) << factor << " at " << t;
      EXPECT_EQ(axis.weight[t], 0) << factor << " at " << t;
    }
  }
}

// Between whole factors only the target pixels that straddle a seam of the
// enlarged picture mix two source pixels; the rest are copies, in order.
TEST(FitAxis, OnlyPixelsAtASeamMix) {
  struct Case {
    int source, target;
  };
  const Case cases[] = {{480, 720}, {480, 768}, {480, 1080}, {640, 1366}, {640, 1440}, {480, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.target));
    FitAxis axis = fitAxis(c.source, c.target);
    int mixed = 0;
    for (int t = 0; t < c.target; t++) {
      if (t > 0) {
        EXPECT_GE(axis.first[t], axis.first[t - 1]);
        EXPECT_LE(axis.first[t], axis.first[t - 1] + 1);
      }
      EXPECT_LT(axis.first[t] + (axis.weight[t] ? 1 : 0), c.source);
      EXPECT_LT(axis.weight[t], 256);
      if (axis.weight[t]) mixed++;
    }
    // At most one mixed pixel per seam.
    EXPECT_LE(mixed, c.source - 1);
    EXPECT_EQ(axis.first.front(), 0);
    EXPECT_EQ(axis.first.back() + (axis.weight.back() ? 1 : 0), c.source - 1);
  }
}

class FitCopy : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  }
  void SetUp() override { set_color_depth(GetParam()); }
};

BITMAP* stripes(int width, int height, int stripe) {
  BITMAP* picture = create_bitmap(width, height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      bool light = (x / stripe + y / stripe) % 2 == 0;
      putpixel(picture, x, y, light ? makecol(240, 200, 40) : makecol(16, 40, 200));
    }
  return picture;
}

TEST_P(FitCopy, AtAWholeFactorItIsTheWholeFactorCopy) {
  BITMAP* picture = stripes(64, 48, 3);
  BITMAP* fitted = create_bitmap(64 * 3 + 10, 48 * 3 + 6);
  BITMAP* whole = create_bitmap(fitted->w, fitted->h);
  clear_to_color(fitted, makecol(0, 0, 0));
  clear_to_color(whole, makecol(0, 0, 0));
  fitCopy(picture, fitted, 5, 3, 64 * 3, 48 * 3);
  scaleCopy(picture, whole, 5, 3, 3);
  int differing = 0;
  for (int y = 0; y < fitted->h; y++)
    for (int x = 0; x < fitted->w; x++) differing += getpixel(fitted, x, y) != getpixel(whole, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(picture);
  destroy_bitmap(fitted);
  destroy_bitmap(whole);
}

// 1.6 times (480 to 768): squares of 4 x 4 pixels stay flat inside, each
// seam is at most one mixed pixel wide, the mix lies between the two
// colours, and the border round the picture is untouched.
TEST_P(FitCopy, SharpEdgesFlatInsidesAndAnUntouchedBorder) {
  BITMAP* picture = stripes(40, 30, 4);
  int width = 64, height = 48, left = 7, top = 5;
  BITMAP* target = create_bitmap(width + 2 * left, height + 2 * top);
  clear_to_color(target, makecol(0, 0, 0));
  fitCopy(picture, target, left, top, width, height);
  Rgb light = rgbOf(makecol(240, 200, 40)), dark = rgbOf(makecol(16, 40, 200));
  int mixedInARow = 0, worstRun = 0;
  for (int y = 0; y < target->h; y++)
    for (int x = 0; x < target->w; x++) {
      Rgb c = pixelAt(target, x, y);
      bool inside = x >= left && x < left + width && y >= top && y < top + height;
      if (!inside) {
        EXPECT_EQ(c, (Rgb{0, 0, 0})) << x << "," << y;
        continue;
      }
      bool pure = c == light || c == dark;
      if (!pure) {
        for (int k : {0, 1, 2}) {
          int lo = std::min((&light.r)[k], (&dark.r)[k]) - 8, hi = std::max((&light.r)[k], (&dark.r)[k]) + 8;
          EXPECT_GE((&c.r)[k], lo);
          EXPECT_LE((&c.r)[k], hi);
        }
      }
      // Along the middle row of a square, mixed pixels come one at a time.
      if (y == top + 3) {
        mixedInARow = pure ? 0 : mixedInARow + 1;
        worstRun = std::max(worstRun, mixedInARow);
      }
    }
  EXPECT_LE(worstRun, 1);
  // The middle of each source pixel's square is that pixel's colour.
  for (int sy = 0; sy < 30; sy++)
    for (int sx = 0; sx < 40; sx++)
      if (sx % 4 == 1 || sx % 4 == 2)
        if (sy % 4 == 1 || sy % 4 == 2) {
          int tx = left + (sx * 2 + 1) * width / 80, ty = top + (sy * 2 + 1) * height / 60;
          EXPECT_EQ(pixelAt(target, tx, ty), rgbOf(getpixel(picture, sx, sy))) << sx << "," << sy;
        }
  destroy_bitmap(picture);
  destroy_bitmap(target);
}

// Placed partly outside the target, the copy is the same as the part of an
// uncut copy that falls inside.
TEST_P(FitCopy, CutsOffWhatFallsOutsideTheTarget) {
  BITMAP* picture = stripes(40, 30, 3);
  const int places[][2] = {{-9, -5}, {20, 17}, {-70, 0}, {0, 60}};
  for (const auto& place : places) {
    SCOPED_TRACE(std::to_string(place[0]) + "," + std::to_string(place[1]));
    BITMAP* whole = create_bitmap(300, 300);
    BITMAP* cut = create_bitmap(60, 50);
    clear_bitmap(whole);
    clear_bitmap(cut);
    fitCopy(picture, whole, 100 + place[0], 100 + place[1], 68, 51);
    fitCopy(picture, cut, place[0], place[1], 68, 51);
    int differing = 0;
    for (int y = 0; y < cut->h; y++)
      for (int x = 0; x < cut->w; x++)
        differing += getpixel(cut, x, y) != getpixel(whole, 100 + x, 100 + y);
    EXPECT_EQ(differing, 0);
    destroy_bitmap(whole);
    destroy_bitmap(cut);
  }
  destroy_bitmap(picture);
}

INSTANTIATE_TEST_SUITE_P(Depths, FitCopy, ::testing::Values(15, 16, 24, 32));

}  // namespace
