// The shared drawing primitives in each colour depth the game runs in: blended
// pixels, glowing lines, gradients, additive outlines and cut-corner frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "app/tick.h"
#include "base/pixels.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/primitives.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Runs each test at every depth listed at the end of the file. Most tests draw on one canvas and
// compare it with a reference canvas or with a computed set of coordinates; the outline tests use
// the session's back buffer instead. Raw pixel values are compared where the result must be exact,
// and channels with a tolerance where the depth's rounding shows.
class Primitives : public ::testing::TestWithParam<int> {
 protected:
  // create_bitmap uses whatever colour depth is current, so the arena is given the test's depth
  // before any canvas is made.
  void SetUp() override { arena = new TestWorld(GetParam(), false); }
  void TearDown() override {
    for (BITMAP* b : bitmaps) destroy_bitmap(b);
    delete arena;
  }
  // A bitmap of the test's depth filled with one colour, freed with the test.
  BITMAP* canvas(int w, int h, int colour) {
    // A new bitmap's contents are undefined, so it is filled before anything compares its pixels.
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    // The fixture owns the bitmap from here on; a test that destroyed it itself would have it
    // freed a second time in TearDown.
    bitmaps.push_back(b);
    return b;
  }
  // The pixels of `b` that differ from `background`.
  static Pixels changed(BITMAP* b, int background) {
    // A pixel counts only if its stored value differs, so drawing in the background colour goes
    // unnoticed. Tests therefore pick colours that stand apart from it.
    Pixels set;
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
        if (getpixel(b, x, y) != background) set.insert({x, y});
    return set;
  }
  // Pixels where two bitmaps of the same size differ.
  static int differences(BITMAP* a, BITMAP* b) {
    // The loops follow the size of `a`; each comparison adds 0 or 1.
    int n = 0;
    for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
  }
  static void expectNear(Rgb actual, Rgb expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
  }
  // Colour error allowed after a round trip through the depth's channels.
  int quantum() const { return GetParam() == 16 ? 8 : 1; }

  TestWorld* arena = nullptr;
  std::vector<BITMAP*> bitmaps;
};

// --- translucentPixel and additivePixel -------------------------------------

TEST_P(Primitives, TranslucentPixelAtAlpha0KeepsAndAt255WritesTheColour) {
  const Rgb olds[] = {{0, 0, 0}, {255, 255, 255}, {10, 200, 30}};
  const Rgb news[] = {{250, 0, 100}, {255, 255, 255}, {0, 0, 0}, {37, 140, 201}};
  BITMAP* b = canvas(4, 4, 0);
  for (Rgb o : olds)
    for (Rgb n : news) {
      // Packing rounds both colours to the depth first, so the checks below compare against what
      // the bitmap can really store.
      int old = makecol(o.r, o.g, o.b), colour = makecol(n.r, n.g, n.b);
      putpixel(b, 1, 1, old);
      translucentPixel(b, 1, 1, colour, 0);
      EXPECT_EQ(getpixel(b, 1, 1), old);
      translucentPixel(b, 1, 1, colour, 255);
      // The weights at 255 are not quite 1 and 0, and the sum is truncated, so with eight bits a
      // channel the result may be one unit low.
      expectNear(pixelAt(b, 1, 1), rgbOf(colour), GetParam() == 16 ? 0 : 1, "alpha 255");
    }
}

TEST_P(Primitives, TranslucentPixelMixesOldAndNewByAlpha) {
  BITMAP* b = canvas(4, 4, makecol(200, 0, 0));
  // Red gives 200 x 0.749 = 149.8 and blue 200 x 0.251 = 50.2, truncated to 149 and 50.
  translucentPixel(b, 2, 2, makecol(0, 0, 200), 64);  // a = 0.251, b = 0.749
  expectNear(pixelAt(b, 2, 2), Rgb{149, 0, 50}, quantum(), "alpha 64");
  EXPECT_EQ(pixelAt(b, 1, 2), rgbOf(makecol(200, 0, 0)));
}

// The weights are alpha x 0.003921569 worked out in double and rounded to
// float; a float constant would tip these sums over the next whole unit.
TEST_P(Primitives, TranslucentPixelWeightsAreRoundedFromTheDoubleProduct) {
  // At this depth red and blue have five bits and green six, so neighbouring values are 8 or 4
  // apart and a one-unit difference would be lost.
  if (GetParam() == 16) GTEST_SKIP() << "16 bits cannot hold single units";
  struct Case {
    int alpha, old, colour, expected;
  };
  // The sums fall just short of a whole number. For alpha 160, old 63 and colour 12, the weights
  // are 0.62745104 and 0.37254896, giving 7.529412 + 23.470584 = 30.999997, which truncates to 30,
  // not 31.
  const Case cases[] = {
      {255, 2, 1, 0},     // a is a touch over 1, b a touch under 0
      {250, 88, 37, 37},
      {160, 63, 12, 30},
      {160, 64, 13, 31},
  };
  BITMAP* b = canvas(2, 2, 0);
  for (const Case& c : cases) {
    putpixel(b, 0, 0, makecol(c.old, c.old, c.old));
    translucentPixel(b, 0, 0, makecol(c.colour, c.colour, c.colour), c.alpha);
    EXPECT_EQ(pixelAt(b, 0, 0), (Rgb{c.expected, c.expected, c.expected}))
        << "alpha " << c.alpha << " old " << c.old << " colour " << c.colour;
  }
}

TEST_P(Primitives, BlendedPixelsOutsideTheBitmapChangeNothing) {
  int background = makecol(50, 60, 70);
  BITMAP* b = canvas(5, 5, background);
  // One position just past each of the four edges, and one far outside. White at full alpha would
  // show up on this background wherever it landed.
  for (auto [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 5}, {-100, -100}}) {
    translucentPixel(b, x, y, makecol(255, 255, 255), 255);
    additivePixel(b, x, y, makecol(255, 255, 255), 255);
  }
  EXPECT_TRUE(changed(b, background).empty());
}

TEST_P(Primitives, AdditiveWhiteSaturatesAndAdditiveBlackChangesNothing) {
  const Rgb olds[] = {{0, 0, 0}, {10, 200, 30}, {255, 255, 255}, {128, 64, 250}};
  BITMAP* b = canvas(2, 2, 0);
  for (Rgb o : olds) {
    int old = makecol(o.r, o.g, o.b);
    for (int alpha : {0, 100, 200, 255}) {
      putpixel(b, 0, 0, old);
      // Adding black leaves the sum equal to the old colour, so the blend mixes that colour with
      // itself. It must not lose a unit to truncation at the alphas in between.
      additivePixel(b, 0, 0, makecol(0, 0, 0), alpha);
      EXPECT_EQ(pixelAt(b, 0, 0), rgbOf(old)) << "black at alpha " << alpha;
    }
    putpixel(b, 0, 0, old);
    additivePixel(b, 0, 0, makecol(255, 255, 255), 255);
    EXPECT_EQ(pixelAt(b, 0, 0), rgbOf(makecol(255, 255, 255)));
  }
}

TEST_P(Primitives, AdditivePixelMovesTowardsTheSaturatedSum) {
  BITMAP* b = canvas(2, 2, makecol(100, 200, 50));
  // The sums per channel are 200, 300 held to 255, and 150.
  additivePixel(b, 0, 0, makecol(100, 100, 100), 255);
  expectNear(pixelAt(b, 0, 0), Rgb{200, 255, 150}, quantum(), "alpha 255");
  // The weight is 128 x 0.003921569 = 0.502, so green becomes 200 x 0.498 + 255 x 0.502 = 227.6,
  // truncated to 227.
  additivePixel(b, 1, 0, makecol(100, 100, 100), 128);  // halfway to the sum
  expectNear(pixelAt(b, 1, 0), Rgb{150, 227, 100}, quantum() + 1, "alpha 128");
}

// --- glowLine --------------------------------------------------------------

struct Segment {
  int x1, y1, x2, y2;
};
// Horizontal in both directions, vertical, a shallow slope and a steep one drawn backwards. The
// thickness 2 test picks entries 0 and 2 by index as its horizontal and vertical lines, so their
// places matter.
const Segment segments[] = {
    {10, 10, 40, 10}, {40, 10, 10, 10}, {20, 5, 20, 45}, {5, 7, 40, 22}, {45, 45, 8, 3}};

// Allegro's line() is the reference, given the ends in the same order, so slanted lines must step
// through the same pixels too. Thickness 0 must draw the same as 1.
TEST_P(Primitives, ThinOpaqueGlowLineIsJustTheCoreLine) {
  int white = makecol(255, 255, 255);
  for (const Segment& s : segments)
    for (int thickness : {0, 1}) {
      BITMAP* b = canvas(50, 50, 0);
      BITMAP* reference = canvas(50, 50, 0);
      glowLine(b, s.x1, s.y1, s.x2, s.y2, thickness, 255, 255, 255, false);
      line(reference, s.x1, s.y1, s.x2, s.y2, white);
      EXPECT_EQ(differences(b, reference), 0)
          << "thickness " << thickness << " from " << s.x1 << "," << s.y1;
    }
}

TEST_P(Primitives, GlowLineOfThickness2OnlyRedrawsTheCore) {
  // Its two halo lines are offset by trunc(0.5) = 0, so they land on the core.
  int colour = makecol(200, 100, 50);
  for (const Segment& s : {segments[0], segments[2]}) {
    BITMAP* b = canvas(50, 50, 0);
    BITMAP* reference = canvas(50, 50, 0);
    glowLine(b, s.x1, s.y1, s.x2, s.y2, 2, 200, 100, 50, false);
    line(reference, s.x1, s.y1, s.x2, s.y2, colour);
    EXPECT_EQ(differences(b, reference), 0);

    // Translucent, the core stays opaque and the halo blends the colour with itself.
    BITMAP* t = canvas(50, 50, makecol(0, 0, 120));
    glowLine(t, s.x1, s.y1, s.x2, s.y2, 2, 200, 100, 50, true);
    // Only the sets of touched pixels are compared here, because blending a colour with itself may
    // shift a channel slightly; the next check covers the colour within a tolerance.
    EXPECT_EQ(changed(t, makecol(0, 0, 120)), changed(reference, 0));
    expectNear(pixelAt(t, s.x1, s.y1 + (s.y2 - s.y1) / 2), rgbOf(colour), quantum() + 1,
               "translucent core");
  }
}

TEST_P(Primitives, ThinTranslucentGlowLineBlendsItsCoreAtHalfOpacity) {
  int background = makecol(0, 0, 100), colour = makecol(200, 100, 50);
  BITMAP* b = canvas(50, 50, background);
  BITMAP* reference = canvas(50, 50, background);
  glowLine(b, 10, 20, 40, 20, 1, 200, 100, 50, true);
  // Both end points are included and each pixel is blended exactly once; a second blend would make
  // the line visibly stronger than half.
  for (int x = 10; x <= 40; x++) translucentPixel(reference, x, 20, colour, 128);
  EXPECT_EQ(differences(b, reference), 0);
  expectNear(pixelAt(b, 25, 20), Rgb{100, 50, 75}, quantum() + 1, "half way");
}

TEST_P(Primitives, ThickGlowLineSpreadsHalfItsThicknessToEachSide) {
  int colour = makecol(255, 255, 255);
  BITMAP* b = canvas(60, 60, 0);
  glowLine(b, 10, 30, 50, 30, 4, 255, 255, 255, false);  // rows 29 to 31
  glowLine(b, 30, 5, 30, 20, 4, 255, 255, 255, false);   // columns 29 to 31
  // Thickness 4 covers three rows, not four: the halo offsets 0.5, 1 and 1.5 truncate to 0, 1 and
  // 1, so nothing lies more than one pixel from the core.
  Pixels expected;
  for (int x = 10; x <= 50; x++)
    for (int y = 29; y <= 31; y++) expected.insert({x, y});
  for (int y = 5; y <= 20; y++)
    for (int x = 29; x <= 31; x++) expected.insert({x, y});
  EXPECT_EQ(changed(b, 0), expected);
  EXPECT_EQ(getpixel(b, 20, 30), colour);
}

TEST_P(Primitives, ThickTranslucentGlowLineFadesOutwards) {
  // Thickness 4: the opaque core, then for i = 1, 2, 3 the alphas 96, 64, 32 at
  // offsets 0, 1, 1 on each side.
  int background = makecol(0, 0, 100), colour = makecol(200, 100, 50);
  BITMAP* b = canvas(60, 60, background);
  BITMAP* reference = canvas(60, 60, background);
  glowLine(b, 10, 30, 50, 30, 4, 200, 100, 50, true);
  // The opaque core has to come first, as it would otherwise wipe out the halo blends that land on
  // the same row.
  line(reference, 10, 30, 50, 30, colour);
  for (int x = 10; x <= 50; x++) {
    // At offset 0 the halo lines of both sides fall on the core row, hence two blends.
    translucentPixel(reference, x, 30, colour, 96);
    translucentPixel(reference, x, 30, colour, 96);
    for (int y : {29, 31}) {
      // Each outer row takes alpha 64 and then 32, in the order the halo grows. Every step
      // truncates, so another order could differ by a unit, and the comparison below is exact.
      translucentPixel(reference, x, y, colour, 64);
      translucentPixel(reference, x, y, colour, 32);
    }
  }
  EXPECT_EQ(differences(b, reference), 0);
}

TEST_P(Primitives, GlowLineWithBothEndsEqualIsAPointWithAnUprightHalo) {
  BITMAP* b = canvas(60, 60, 0);
  glowLine(b, 30, 30, 30, 30, 1, 255, 255, 255, false);
  EXPECT_EQ(changed(b, 0), (Pixels{{30, 30}}));
  glowLine(b, 30, 30, 30, 30, 4, 255, 255, 255, false);  // heading 0: halo above and below
  EXPECT_EQ(changed(b, 0), (Pixels{{30, 29}, {30, 30}, {30, 31}}));
}

TEST_P(Primitives, TranslucentGlowLineBlendsOnlyWithinTheScreenEvenOnALargerBitmap) {
  int background = makecol(0, 0, 100);
  // Larger than the 640 x 480 screen, so that blending which stopped only at the bitmap's own
  // edges would be caught.
  BITMAP* b = canvas(800, 600, background);
  glowLine(b, 600, 470, 700, 470, 1, 255, 255, 255, true);   // crosses x = 640
  glowLine(b, 100, 470, 100, 500, 1, 255, 255, 255, true);   // crosses y = 480
  glowLine(b, -20, 10, 20, 10, 1, 255, 255, 255, true);      // starts left of the bitmap
  // The offsets 0.5, 1, 1.5 and 2 truncate to 0, 1, 1 and 2, so the halo would span rows 476 to
  // 480; row 480 is cut off.
  glowLine(b, 300, 478, 330, 478, 5, 255, 255, 255, true);   // halo crosses y = 480
  // The halo reaches one row to each side and stops at x = 639, while the core runs on to x = 660.
  glowLine(b, 620, 300, 660, 300, 3, 255, 255, 255, true);   // opaque core crosses x = 640
  Pixels expected;
  for (int x = 600; x <= 639; x++) expected.insert({x, 470});
  for (int y = 470; y <= 479; y++) expected.insert({100, y});
  for (int x = 0; x <= 20; x++) expected.insert({x, 10});
  for (int x = 300; x <= 330; x++)
    for (int y = 476; y <= 479; y++) expected.insert({x, y});
  for (int x = 620; x <= 660; x++) expected.insert({x, 300});  // drawn with line()
  for (int x = 620; x <= 639; x++) {
    expected.insert({x, 299});
    expected.insert({x, 301});
  }
  EXPECT_EQ(changed(b, background), expected);
}

// --- gradientRect ----------------------------------------------------------

TEST_P(Primitives, GradientRectTakesEachCornersColour) {
  BITMAP* b = canvas(100, 100, 0);
  // The colours go clockwise from the top left: top right, bottom right, bottom left.
  gradientRect(b, 10, 10, 60, 50, makecol(255, 0, 0), makecol(0, 255, 0), makecol(0, 0, 255),
               makecol(255, 255, 255));
  // The right and bottom samples lie one pixel inside the far corner, where the shading has
  // already moved by about 255 / 50 = 5 across and 255 / 40 = 6 down; the rest leaves room for the
  // depth's rounding.
  const int tolerance = 16;
  expectNear(pixelAt(b, 10, 10), Rgb{255, 0, 0}, tolerance, "top left");
  expectNear(pixelAt(b, 59, 10), Rgb{0, 255, 0}, tolerance, "top right");
  expectNear(pixelAt(b, 59, 49), Rgb{0, 0, 255}, tolerance, "bottom right");
  expectNear(pixelAt(b, 10, 49), Rgb{255, 255, 255}, tolerance, "bottom left");
  Rgb middle = pixelAt(b, 35, 30);
  EXPECT_GT(middle.r + middle.g + middle.b, 200) << "shaded in between";
  EXPECT_EQ(pixelAt(b, 9, 30), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 35, 9), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 61, 30), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(b, 35, 51), (Rgb{0, 0, 0}));
}

// --- additiveOutline -------------------------------------------------------

TEST_P(Primitives, AdditiveOutlineCoversColumnsX1ToX2Minus1AndRowsY1ToY2Minus1) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // An ordinary rectangle, one a single column wide, a single pixel, and one touching the bitmap's
  // top left corner.
  const Case cases[] = {{5, 5, 10, 9}, {5, 5, 6, 9}, {3, 4, 4, 5}, {0, 0, 3, 3}};
  int background = makecol(10, 10, 10);
  for (const Case& c : cases) {
    clear_to_color(session.backBuffer, background);
    // No bitmap is passed: the outline goes to the session's back buffer, which is why that is
    // cleared for each case.
    additiveOutline(c.x1, c.y1, c.x2, c.y2, makecol(100, 100, 100), 255);
    Pixels expected;
    for (int x = c.x1; x < c.x2; x++)
      for (int y = c.y1; y < c.y2; y++)
        if (x == c.x1 || y == c.y1 || x == c.x2 - 1 || y == c.y2 - 1) expected.insert({x, y});
    EXPECT_EQ(changed(session.backBuffer, background), expected) << c.x1 << "," << c.y1 << " to " << c.x2
                                                          << "," << c.y2;
    // The set is ordered by x and then y, so its first entry is the top left corner, where two
    // sides meet. A value of 10 + 100 = 110 shows that the corner is added once; twice would give
    // 210.
    auto [x, y] = *expected.begin();
    expectNear(pixelAt(session.backBuffer, x, y), Rgb{110, 110, 110}, quantum(), "sum");
  }
}

TEST_P(Primitives, AdditiveOutlineOfAnEmptyRectangleDrawsNothing) {
  // Zero width, negative width, zero height, negative height, and both negative.
  const int cases[][4] = {{5, 5, 5, 9}, {5, 5, 4, 9}, {5, 5, 10, 5}, {5, 5, 10, 2}, {9, 9, 1, 1}};
  // Cleared once for all the cases, so anything drawn by one of them is still there for the check
  // at the end.
  clear_bitmap(session.backBuffer);
  for (const auto& c : cases) additiveOutline(c[0], c[1], c[2], c[3], makecol(255, 255, 255), 255);
  EXPECT_TRUE(changed(session.backBuffer, 0).empty());
}

// --- chamferedFrame --------------------------------------------------------

TEST_P(Primitives, ChamferedFrameSpansWPlus1ByHPlus1WithCornersCutBy5) {
  struct Case {
    int x, y, w, h;
  };
  // The 10 x 10 frame is the tightest case: its cuts leave a single pixel of straight edge on each
  // side, as x runs from 8 to 8.
  for (Case c : {Case{10, 10, 20, 15}, Case{3, 30, 10, 10}, Case{40, 2, 12, 30}}) {
    BITMAP* b = canvas(60, 60, 0);
    chamferedFrame(b, c.x, c.y, c.w, c.h, makecol(255, 255, 255));
    // Both are inclusive: the frame draws on column x + w and row y + h themselves.
    int r = c.x + c.w, bottom = c.y + c.h;
    Pixels expected;
    for (int x = c.x + 5; x <= r - 5; x++) {
      expected.insert({x, c.y});
      expected.insert({x, bottom});
    }
    for (int y = c.y + 5; y <= bottom - 5; y++) {
      expected.insert({c.x, y});
      expected.insert({r, y});
    }
    // The ends of each cut, k = 0 and k = 5, are also the ends of the straight edges; the set
    // folds these duplicates together.
    for (int k = 0; k <= 5; k++) {  // the four 45-degree cuts
      expected.insert({c.x + k, c.y + 5 - k});
      expected.insert({r - k, c.y + 5 - k});
      expected.insert({c.x + k, bottom - 5 + k});
      expected.insert({r - k, bottom - 5 + k});
    }
    EXPECT_EQ(changed(b, 0), expected) << c.x << "," << c.y << " " << c.w << " x " << c.h;
    EXPECT_EQ(getpixel(b, c.x, c.y), 0) << "corner cut";
    EXPECT_EQ(getpixel(b, r, bottom), 0) << "corner cut";
  }
}

// quantum() and the 16-bit exceptions above treat 16 as the only depth with fewer than eight bits
// a channel, so adding 15 here means extending them too.
INSTANTIATE_TEST_SUITE_P(Depths, Primitives, ::testing::Values(16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names each run by its depth, such as 16bit; GoogleTest requires these
                           // suffixes to be unique and made of letters, digits or underscores.
                           return std::to_string(info.param) + "bit";
                         });

}  // namespace
