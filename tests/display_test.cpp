// The display: the window factor for desktop sizes, full screen's centred
// picture, the pointer's mapping back into the picture, and the scaled copy
// pixel for pixel against stretch_blit at every colour depth.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "app/display.h"
#include "app/scale_copy.h"

namespace {

// The picture is 640 x 480, and the factor is the largest whole one from 1 to 4 that fits both
// ways, or a smaller one if asked for. On 1920 x 1080 factor 2 needs 1280 x 960 and fits, while 3
// would need 1440 rows. A request of zero or below means as large as possible, one too large is
// cut to what fits, and a desktop smaller than the picture still gets 1.
TEST(WindowFactor, LargestThatFitsOrTheOneAskedFor) {
  struct Case {
    int width, height, requested, factor;
  };
  //  desktop        asked  factor
  const Case cases[] = {
      {1920, 1080, 0, 2}, {2560, 1440, 0, 3}, {3840, 2160, 0, 4}, {7680, 4320, 0, 4},
      {1280, 1024, 0, 2}, {1366, 768, 0, 1},  {1600, 900, 0, 1},  {800, 600, 0, 1},
      {640, 480, 0, 1},   {320, 200, 0, 1},   {0, 0, 0, 1},       {-1, 1080, 3, 1},
      {1920, 1080, 1, 1}, {1920, 1080, 2, 2}, {1920, 1080, 3, 2}, {1920, 1080, 4, 2},
      {3840, 2160, 3, 3}, {3840, 2160, 5, 4}, {3840, 2160, -2, 4}, {2560, 1440, 4, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowFactor(c.width, c.height, c.requested), c.factor)
        << c.width << "x" << c.height << " asked " << c.requested;
  DisplayLayout window = windowLayout(3);
  EXPECT_EQ(window.width, 1920);
  EXPECT_EQ(window.height, 1440);
  EXPECT_EQ(window.offsetX, 0);
  EXPECT_FALSE(window.fullScreen);
}

// Auto takes the whole factor when it fills 80 % of the height, else Fit;
// 1 to 4 take that factor when it fits; Fit fills the height (or the width
// of a narrow screen) with square pixels. Always centred.
TEST(FullScreen, PictureCentredAtTheFactorAskedFor) {
  struct Case {
    int width, height, scale;
    int factor, offsetX, offsetY, shownWidth, shownHeight;
    bool fitted;
  };
  const Case cases[] = {
      // desktop   scale      factor offset    shown       fitted
      {1920, 1080, 0,         2, 320, 60,  1280, 960,  false},
      {2560, 1440, 0,         3, 320, 0,   1920, 1440, false},
      {3840, 2160, 0,         4, 640, 120, 2560, 1920, false},
      {1280, 1024, 0,         2, 0, 32,    1280, 960,  false},
      {800, 600, 0,           1, 80, 60,   640, 480,   false},  // 80 % exactly
      {640, 480, 0,           1, 0, 0,     640, 480,   false},
      {1366, 768, 0,          1, 171, 0,   1024, 768,  true},
      {1280, 720, 0,          1, 160, 0,   960, 720,   true},
      {1600, 900, 0,          1, 200, 0,   1200, 900,  true},
      {1920, 1080, 1,         1, 640, 300, 640, 480,   false},
      {1920, 1080, 4,         2, 320, 60,  1280, 960,  false},
      {1920, 1080, SCALE_FIT, 2, 240, 0,   1440, 1080, true},
      {1280, 1024, SCALE_FIT, 2, 0, 32,    1280, 960,  true},  // as wide as the screen
      {1366, 768, 3,          1, 363, 144, 640, 480,   false},
  };
  for (const Case& c : cases) {
    DisplayLayout layout = fullScreenLayout(c.width, c.height, c.scale);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " scale " +
                 std::to_string(c.scale));
    EXPECT_EQ(layout.factor, c.factor);
    EXPECT_TRUE(layout.fullScreen);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.offsetX, c.offsetX);
    EXPECT_EQ(layout.offsetY, c.offsetY);
    EXPECT_EQ(shownWidth(layout), c.shownWidth);
    EXPECT_EQ(shownHeight(layout), c.shownHeight);
    EXPECT_EQ(layout.fitWidth != 0, c.fitted);
  }
  // Smaller than the picture: no full screen, whatever was asked.
  for (int scale : {0, 1, SCALE_FIT}) EXPECT_EQ(fullScreenLayout(600, 480, scale).factor, 0);
  EXPECT_EQ(fullScreenLayout(0, 0, 0).factor, 0);
}

TEST(FitWindow, NineTenthsOfTheDesktopAtFourByThree) {
  DisplayLayout window = fitWindowLayout(1366, 768);
  EXPECT_FALSE(window.fullScreen);
  EXPECT_EQ(window.fitHeight, 691);
  EXPECT_EQ(window.fitWidth, 921);
  EXPECT_EQ(window.width, window.fitWidth);
  EXPECT_EQ(window.height, window.fitHeight);
  EXPECT_EQ(window.offsetX, 0);
  EXPECT_EQ(window.offsetY, 0);
}

TEST(PointerMapping, WindowPixelsBackToThePictureClampedAtItsEdges) {
  struct Case {
    DisplayLayout layout;
    int windowX, windowY, x, y;
  };
  const DisplayLayout f1 = windowLayout(1), f2 = windowLayout(2), f3 = windowLayout(3),
                      f4 = windowLayout(4), full = fullScreenLayout(1920, 1080),
                      fit = fullScreenLayout(1280, 720);
  const Case cases[] = {
      {f1, 0, 0, 0, 0},        {f1, 639, 479, 639, 479}, {f1, 320, 257, 320, 257},
      {f2, 640, 514, 320, 257}, {f2, 1, 1, 0, 0},        {f2, 1279, 959, 639, 479},
      {f2, 441, 291, 220, 145}, {f3, 962, 773, 320, 257}, {f3, 1919, 1439, 639, 479},
      {f3, 2, 2, 0, 0},         {f4, 1283, 1031, 320, 257}, {f4, 2559, 1919, 639, 479},
      // Beyond the window (a grabbed pointer can report these): the edge.
      {f2, -5, 2000, 0, 479},   {f4, 3000, -1, 639, 0},
      // Full screen on 1920 x 1080: the picture at (320, 60), factor 2.
      {full, 960, 540, 320, 240}, {full, 320, 60, 0, 0},   {full, 1599, 1019, 639, 479},
      {full, 319, 59, 0, 0},      {full, 0, 0, 0, 0},      {full, 1919, 1079, 639, 479},
      {full, 1600, 300, 639, 120}, {full, 100, 1050, 0, 479}, {full, 1000, 10, 340, 0},
      // Fit on 1280 x 720: 960 x 720 at (160, 0), one and a half to a pixel.
      {fit, 160, 0, 0, 0},        {fit, 1119, 719, 639, 479}, {fit, 640, 360, 320, 240},
      {fit, 161, 1, 0, 0},        {fit, 163, 3, 2, 2},        {fit, 10, 700, 0, 466},
      {fit, 1270, 5, 639, 3},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    pictureFromWindow(c.layout, c.windowX, c.windowY, x, y);
    EXPECT_EQ(x, c.x) << "factor " << c.layout.factor << " at " << c.windowX << "," << c.windowY;
    EXPECT_EQ(y, c.y) << "factor " << c.layout.factor << " at " << c.windowX << "," << c.windowY;
  }
}

// The parameter is the colour depth in bits per pixel.
class ScaledCopy : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // Allegro must be installed before bitmaps are made; SYSTEM_NONE does it without a screen. The
    // check skips a second install when another suite has already done it.
    if (!system_driver) install_allegro(SYSTEM_NONE, &errno, atexit);
  }
};

// A picture every pixel of which differs from its neighbours, in channels
// that survive 15-bit packing.
BITMAP* patternPicture(int width, int height) {
  // create_bitmap and makecol both follow the current colour depth, so set_color_depth has to come
  // before this call. The caller destroys the picture.
  BITMAP* picture = create_bitmap(width, height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      putpixel(picture, x, y, makecol((x * 37 + y * 11) & 255, (x * 5 + y * 53) & 255,
                                      (x * 91 ^ y * 23) & 255));
  return picture;
}

// Compares raw packed values over the size of a, so both bitmaps need the same size and depth.
int differingPixels(BITMAP* a, BITMAP* b) {
  int count = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      if (getpixel(a, x, y) != getpixel(b, x, y)) count++;
  return count;
}

TEST_P(ScaledCopy, MatchesStretchBlitAtEveryFactor) {
  set_color_depth(GetParam());
  BITMAP* picture = patternPicture(64, 48);
  for (int factor = 1; factor <= 5; factor++) {
    SCOPED_TRACE(factor);
    // Placed off the corner, with a margin that must stay untouched.
    int width = 64 * factor + 13, height = 48 * factor + 9;
    // At factor 2 the target is 141 x 105 and the picture covers x 7..134 and y 4..99, leaving
    // margins on all four sides.
    BITMAP* mine = create_bitmap(width, height);
    BITMAP* theirs = create_bitmap(width, height);
    // New bitmaps hold undefined pixels, so both get the same fill; a write into the margin then
    // shows up as a difference.
    clear_to_color(mine, makecol(10, 200, 30));
    clear_to_color(theirs, makecol(10, 200, 30));
    scaleCopy(picture, mine, 7, 4, factor);
    stretch_blit(picture, theirs, 0, 0, 64, 48, 7, 4, 64 * factor, 48 * factor);
    EXPECT_EQ(differingPixels(mine, theirs), 0);
    destroy_bitmap(mine);
    destroy_bitmap(theirs);
  }
  destroy_bitmap(picture);
}

TEST_P(ScaledCopy, CutsOffWhatFallsOutsideTheTarget) {
  set_color_depth(GetParam());
  BITMAP* picture = patternPicture(40, 30);
  struct Place {
    int x, y, factor;
  };
  // The first place starts in the middle of a magnified pixel: target column 0 is column 5 of the
  // scaled picture, source column 5 / 2 = 2. The second is cut at the left, right and bottom, the
  // third at the right and bottom, and the last two miss the target altogether.
  const Place places[] = {{-5, -3, 2}, {-7, 11, 3}, {50, 40, 4}, {-200, 0, 2}, {0, 500, 1}};
  for (const Place& p : places) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " x" +
                 std::to_string(p.factor));
    BITMAP* mine = create_bitmap(90, 70);
    BITMAP* theirs = create_bitmap(90, 70);
    // For the places that miss the target, both bitmaps must simply stay as cleared here.
    clear_bitmap(mine);
    clear_bitmap(theirs);
    scaleCopy(picture, mine, p.x, p.y, p.factor);
    stretch_blit(picture, theirs, 0, 0, 40, 30, p.x, p.y, 40 * p.factor, 30 * p.factor);
    EXPECT_EQ(differingPixels(mine, theirs), 0);
    destroy_bitmap(mine);
    destroy_bitmap(theirs);
  }
  destroy_bitmap(picture);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScaledCopy, ::testing::Values(15, 16, 24, 32));

}  // namespace
