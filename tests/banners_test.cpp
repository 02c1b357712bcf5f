// Banners: the lettering of digit and word pictures in every depth (with the
// stand-in for draw_gouraud_sprite at 32 bits), the banners' slide over time,
// what each kind of game announces, and the banners' and the new-ship
// preview's places in the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/screen.h"
#include "base/session.h"
#include "flow/endscreens.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/banners.h"
#include "view/frame.h"

namespace {

// Equal channels make any tint show as a difference between them, and a value above 0 keeps the
// lettering apart from the cleared background that lit() tests for.
const Rgb kGrey{100, 100, 100};
// The bottom row of a grey 100 picture 36 rows high lettered in red, cyan and
// blue: light 132 there, a little over half way to the colour. (The blender
// may round one channel up by 1.)
const Rgb kRedTint{174, 51, 51};
const Rgb kCyanTint{51, 174, 174};
const Rgb kBlueTint{51, 51, 174};
// Added to a banner's y, this reaches the last of its 36 rows, where the tint is strongest.
const int kBottom = 35;

// Digit d is a bar d + 2 pixels wide on a 26 x 36 mask-coloured picture, so
// a digit can be told by its width; the words are solid blocks of their own
// widths (wave 130, level 146, final 102).
struct BannerPictures {
  // The tests build this after their TestWorld, because create_bitmap and makecol work in the
  // current colour depth. Being destroyed in reverse order, it puts the pictures back while that
  // world still stands.
  BannerPictures() {
    int grey = makecol(kGrey.r, kGrey.g, kGrey.b);
    for (int d = 0; d < 10; d++) {
      saved.push_back(assetStore.digitPictures[d]);
      assetStore.digitPictures[d] = create_bitmap(26, 36);
      clear_to_color(assetStore.digitPictures[d], makecol(255, 0, 255));
      // rectfill includes both end columns, so 0 to d + 1 makes d + 2 columns: digit 8 is 10
      // pixels wide.
      rectfill(assetStore.digitPictures[d], 0, 0, d + 1, 35, grey);
    }
    BITMAP** words[3] = {&assetStore.waveWord, &assetStore.levelWord, &assetStore.finalWord};
    const int widths[3] = {130, 146, 102};
    for (int i = 0; i < 3; i++) {
      // The words follow the ten digits in the saved list, at places 10 to 12 in the order wave,
      // level, final.
      saved.push_back(*words[i]);
      *words[i] = create_bitmap(widths[i], 36);
      clear_to_color(*words[i], grey);
    }
  }
  ~BannerPictures() {
    // This list must keep the order in which the constructor saved the pictures, since entry i
    // gets saved[i] back.
    BITMAP** all[13] = {&assetStore.digitPictures[0], &assetStore.digitPictures[1], &assetStore.digitPictures[2],
                        &assetStore.digitPictures[3], &assetStore.digitPictures[4], &assetStore.digitPictures[5],
                        &assetStore.digitPictures[6], &assetStore.digitPictures[7], &assetStore.digitPictures[8],
                        &assetStore.digitPictures[9], &assetStore.waveWord,         &assetStore.levelWord,
                        &assetStore.finalWord};
    for (int i = 0; i < 13; i++) {
      // Frees whatever the slot holds now, so a test that swaps in a picture of its own has to
      // swap it out again first.
      destroy_bitmap(*all[i]);
      *all[i] = saved[i];
    }
  }
  std::vector<BITMAP*> saved;
};

// Needs a background cleared to 0. getpixel gives -1 outside the bitmap, which counts as lit too,
// so the points asked for lie inside it.
bool lit(int x, int y) { return getpixel(session.backBuffer, x, y) != 0; }
Rgb at(int x, int y) { return pixelAt(session.backBuffer, x, y); }

// The width of the lettered run starting at (x, y).
int runWidth(int x, int y) {
  // Counts to the right only: an unlit start gives 0, and a start inside a run gives just the rest
  // of it. That is why some tests also check that the pixel to the left is unlit. The run must end
  // before the bitmap's right edge.
  int w = 0;
  while (lit(x + w, y)) w++;
  return w;
}

bool nothingDrawn() {
  for (int y = 0; y < session.backBuffer->h; y++)
    for (int x = 0; x < session.backBuffer->w; x++)
      if (lit(x, y)) return false;
  return true;
}

// The tolerance holds for each channel on its own and includes its limit. It absorbs the blender's
// rounding and the coarser steps of 16-bit colour.
bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A picture of varied colours with mask-coloured holes.
BITMAP* patchworkPicture() {
  BITMAP* picture = create_bitmap(37, 29);
  // The same seed before each picture gives the same colours, which lets one test compare a
  // picture made at 24 bits with one made at 32.
  seedRandom(4);
  // About one pixel in eleven becomes a hole: in row 0 these are x = 0, 11, 22 and 33.
  for (int y = 0; y < picture->h; y++)
    for (int x = 0; x < picture->w; x++)
      putpixel(picture, x, y,
               (x * 7 + y * 3) % 11 == 0
                   ? makecol(255, 0, 255)
                   : makecol(nextRandom(world.random) % 256, nextRandom(world.random) % 256, nextRandom(world.random) % 256));
  return picture;
}

// --- Lettering --------------------------------------------------------------

class OwnGouraud : public ::testing::TestWithParam<int> {};

// Draws the same sprite with both routines on equal backgrounds and counts the pixels that differ,
// so a failure tells how far apart they are.
TEST_P(OwnGouraud, MatchesDrawGouraudSpriteWhereThatCallWorks) {
  TestWorld arena{GetParam()};
  BITMAP* picture = patchworkPicture();
  struct Case {
    int x, y, c1, c2, c3, c4, r, g, b;
  };
  // The picture is 37 x 29, so at (-9, -5) it loses 9 columns and 5 rows, and at (620, 470) only
  // 20 columns and 10 rows remain on the bitmap.
  const Case cases[] = {
      {10, 10, 255, 255, 128, 128, 0, 255, 255},  // the banners' lettering
      {50, 60, 10, 200, 60, 255, 255, 0, 0},      // every corner different
      {-9, -5, 0, 255, 0, 255, 20, 90, 200},      // clipped at the top left
      {620, 470, 128, 64, 32, 16, 255, 255, 255}, // clipped at the bottom right
  };
  for (const Case& c : cases) {
    BITMAP* real = create_bitmap(640, 480);
    BITMAP* own = create_bitmap(640, 480);
    // A background that is not black shows up a routine that paints black into the picture's
    // holes.
    clear_to_color(real, makecol(40, 50, 60));
    clear_to_color(own, makecol(40, 50, 60));
    // Neither call takes a colour, so the tint comes from this blender, which must be set before
    // both.
    set_trans_blender(c.r, c.g, c.b, 255);
    draw_gouraud_sprite(real, picture, c.x, c.y, c.c1, c.c2, c.c3, c.c4);
    gouraudLitSprite(own, picture, c.x, c.y, c.c1, c.c2, c.c3, c.c4);
    int differing = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) differing += getpixel(real, x, y) != getpixel(own, x, y);
    EXPECT_EQ(differing, 0) << "at (" << c.x << ", " << c.y << ")";
    destroy_bitmap(real);
    destroy_bitmap(own);
  }
  destroy_bitmap(picture);
}

// 32 bits is absent because the expected picture comes from Allegro's own call; the next test
// covers that depth by way of 24 bits.
INSTANTIATE_TEST_SUITE_P(Depths, OwnGouraud, ::testing::Values(15, 16, 24),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

// Both depths keep 8 bits per channel, so the channels can be compared exactly although the pixel
// values differ in layout. The 24-bit world is closed before the 32-bit one opens.
TEST(Lettering, ThirtyTwoBitsLetterAsTheRealCallDoesAt24) {
  std::vector<Rgb> expected;
  {
    TestWorld arena{24};
    BannerPictures pictures;
    BITMAP* picture = patchworkPicture();
    // The tint and the corner lights 255, 255, 128, 128 must match what drawNumber uses below, or
    // the two pictures could not agree.
    set_trans_blender(255, 160, 0, 255);
    draw_gouraud_sprite(session.backBuffer, picture, 30, 40, 255, 255, 128, 128);
    // The picture covers columns 30 to 66 and rows 40 to 68; the wider window also catches pixels
    // drawn outside it.
    for (int y = 30; y < 80; y++)
      for (int x = 20; x < 80; x++) expected.push_back(at(x, y));
    destroy_bitmap(picture);
  }
  TestWorld arena{32};
  BannerPictures pictures;
  BITMAP* picture = patchworkPicture();
  // drawNumber letters digit pictures; a patchwork digit 7 shows every pixel.
  BITMAP* seven = assetStore.digitPictures[7];
  assetStore.digitPictures[7] = picture;
  drawNumber(7, 30, 40, 255, 160, 0);
  // The slot gets its digit back before BannerPictures is destroyed. Otherwise the patchwork would
  // be freed twice and the digit never.
  assetStore.digitPictures[7] = seven;
  size_t i = 0, differing = 0;
  // The loops run in the order in which the expected pixels were stored, since i is their only
  // link.
  for (int y = 30; y < 80; y++)
    for (int x = 20; x < 80; x++) differing += !(at(x, y) == expected[i++]);
  EXPECT_EQ(differing, 0u);
  destroy_bitmap(picture);
}

class LetteringDepth : public ::testing::TestWithParam<int> {};

TEST_P(LetteringDepth, DigitKeepsItsColourAtTheTopAndTurnsHalfWayAtTheBottom) {
  TestWorld arena{GetParam()};
  BannerPictures pictures;
  drawNumber(8, 100, 50, 0, 255, 255);
  // At 16 bits red and blue have 5 bits, so neighbouring shades lie about 8 apart.
  int tolerance = GetParam() == 16 ? 8 : 1;
  EXPECT_TRUE(near(at(100, 50), kGrey, tolerance)) << at(100, 50);
  EXPECT_TRUE(near(at(109, 50), kGrey, tolerance)) << at(109, 50);
  Rgb bottom = at(109, 85);
  EXPECT_TRUE(near(bottom, kCyanTint, tolerance)) << bottom;
  // Row 67 is about half way down the digit. Green must still be well below its final 174 and red
  // well above its final 51, which rules out a tint that arrives in one step.
  Rgb middle = at(100, 67);
  EXPECT_LT(middle.g, bottom.g - 20) << middle;
  EXPECT_GT(middle.r, bottom.r + 10) << middle;
  EXPECT_GT(middle.g, 120) << middle;
  // The shape is the picture's: 10 columns by 36 rows, mask pixels untouched.
  EXPECT_EQ(runWidth(100, 50), 10);
  EXPECT_EQ(runWidth(100, 85), 10);
  // Rows 49 and 86 and column 110 lie just past the digit's 50 to 85 and 100 to 109.
  EXPECT_FALSE(lit(100, 86));
  EXPECT_FALSE(lit(100, 49));
  EXPECT_FALSE(lit(110, 60));
}

INSTANTIATE_TEST_SUITE_P(Depths, LetteringDepth, ::testing::Values(16, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

TEST(Lettering, NumbersAndWords) {
  TestWorld arena{32};
  BannerPictures pictures;
  // Digits advance by 28 pixels, more than their 26-pixel pictures, so 3, 0 and 5 start at 10, 38
  // and 66.
  drawNumber(305, 10, 10, 255, 0, 0);
  EXPECT_EQ(runWidth(10, 10), 5);  // "3"
  EXPECT_EQ(runWidth(38, 10), 2);  // "0"
  EXPECT_EQ(runWidth(66, 10), 7);  // "5"
  EXPECT_TRUE(near(at(10, 10 + kBottom), kRedTint, 1)) << at(10, 10 + kBottom);
  // A minus sign keeps its place but is not drawn.
  drawNumber(-4, 10, 100, 255, 0, 0);
  EXPECT_FALSE(lit(10, 100));
  EXPECT_EQ(runWidth(38, 100), 6);
  drawBannerWord('W', 10, 200, 0, 255, 255);
  drawBannerWord('L', 10, 250, 0, 255, 255);
  drawBannerWord('F', 10, 300, 0, 255, 255);
  EXPECT_EQ(runWidth(10, 200), 130);
  EXPECT_EQ(runWidth(10, 250), 146);
  EXPECT_EQ(runWidth(10, 300), 102);
  // Clears the words above, so that anything found below comes from the two unknown letters. The
  // lower-case w shows that the letter's case matters.
  clear_bitmap(session.backBuffer);
  drawBannerWord('X', 10, 10, 0, 255, 255);
  drawBannerWord('w', 10, 10, 0, 255, 255);
  EXPECT_TRUE(nothingDrawn());
}

// --- The banners' motion ------------------------------------------------------

TEST(Banners, SlideInHoldAndSlideOut) {
  struct Case {
    int timer, waveX, levelY;
  };
  // From 200 down to 160 the wave moves 12 pixels a tick and the level 6: at 180 that is -140 + 20
  // * 12 = 100 and -100 + 20 * 6 = 20. From 40 down they move on at the same pace, the wave to the
  // right and the level back up, so at 1 the wave is at 380 + 39 * 12 = 848.
  const Case cases[] = {
      {200, -140, -100}, {180, 100, 20},  {161, 328, 134}, {160, 340, 140},
      {159, 380, 140},   {100, 380, 140}, {41, 380, 140},  {40, 380, 140},
      {20, 620, 20},     {1, 848, -94},
  };
  for (const Case& c : cases) {
    BannerPlace place = bannerPlace(c.timer);
    EXPECT_EQ(place.waveX, c.waveX) << "T = " << c.timer;
    EXPECT_EQ(place.levelY, c.levelY) << "T = " << c.timer;
  }
}

// The world is declared before the pictures so that the depth is set when they are made.
class BannerScenes : public ::testing::Test {
 protected:
  TestWorld arena{32};
  BannerPictures pictures;
  // Clears the buffer first, so a test can call this several times and see the last scene alone.
  void show(bool survival, int lvl, int wv, int timer) {
    clear_bitmap(session.backBuffer);
    world.survivalMode = survival;
    world.level = lvl;
    world.wave = wv;
    world.bannerTimer = timer;
    drawBanners();
  }
  // The world is global, so survival mode would otherwise carry over into later tests.
  void TearDown() override { world.survivalMode = false; }
};

TEST_F(BannerScenes, StoryWaveOneShowsTheLevelAndTheWave) {
  show(false, 2, 1, 100);
  // The level word is 146 wide, so centring it on 300 puts its left edge at 300 - 73 = 227.
  EXPECT_EQ(runWidth(227, 140), 146) << "level word centred on 300";
  EXPECT_FALSE(lit(226, 140));
  EXPECT_TRUE(near(at(227, 140 + kBottom), kRedTint, 1)) << at(227, 140 + kBottom);
  EXPECT_EQ(runWidth(380, 140), 4) << "level 2";
  EXPECT_EQ(runWidth(240, 280), 130) << "wave word at X - 140";
  EXPECT_TRUE(near(at(240, 280 + kBottom), kCyanTint, 1)) << at(240, 280 + kBottom);
  EXPECT_EQ(runWidth(380, 280), 3) << "wave 1";
  // Later waves of the level show the wave alone.
  show(false, 2, 3, 100);
  EXPECT_FALSE(lit(227, 140));
  EXPECT_EQ(runWidth(380, 280), 5);
}

TEST_F(BannerScenes, NothingAtTimerZeroAndAllOffScreenAtTheStart) {
  show(false, 1, 1, 0);
  EXPECT_TRUE(nothingDrawn());
  // At 200 the wave number stands at -140 and the level banner at -100, so both end before
  // reaching column or row 0.
  show(false, 1, 1, 200);
  EXPECT_TRUE(nothingDrawn()) << "wave banner left of the screen, level banner above it";
  show(false, 1, 1, 199);
  EXPECT_TRUE(nothingDrawn());
  // 15 ticks in, the number stands at -140 + 15 * 12 = 40, while the word, 140 further left, is
  // still off the screen.
  show(false, 1, 1, 185);
  EXPECT_EQ(runWidth(40, 280), 3) << "the wave number comes in from the left";
}

TEST_F(BannerScenes, WaveBannerSteps40PixelsRightWhenItStartsToHold) {
  // The place is 340 at 160 and 380 at 159, and the word stands 140 to its left: 200, then 240.
  show(false, 1, 2, 160);
  EXPECT_EQ(runWidth(200, 280), 130);
  EXPECT_FALSE(lit(199, 280));
  show(false, 1, 2, 159);
  EXPECT_FALSE(lit(239, 280));
  EXPECT_EQ(runWidth(240, 280), 130);
}

TEST_F(BannerScenes, LastWaveOfALevelIsTheFinalWaveInBlue) {
  show(false, 1, 4, 100);
  EXPECT_EQ(runWidth(210, 280), 102) << "final at X - 170";
  EXPECT_EQ(runWidth(320, 280), 130) << "wave at X - 60";
  EXPECT_TRUE(near(at(210, 280 + kBottom), kBlueTint, 1)) << at(210, 280 + kBottom);
  EXPECT_TRUE(near(at(320, 280 + kBottom), kBlueTint, 1)) << at(320, 280 + kBottom);
  // The wave word ends at 320 + 130 = 450, so this is the first column after it.
  EXPECT_FALSE(lit(450, 280)) << "no number";
  EXPECT_FALSE(lit(227, 140)) << "no level banner";
}

TEST_F(BannerScenes, FinalLevelShowsTheTwoWordsAndNoWave) {
  show(false, 4, 1, 100);
  EXPECT_EQ(runWidth(220, 140), 102) << "final at 220";
  EXPECT_EQ(runWidth(330, 140), 146) << "level at 330";
  EXPECT_TRUE(near(at(220, 140 + kBottom), kRedTint, 1)) << at(220, 140 + kBottom);
  EXPECT_FALSE(lit(476, 140)) << "no number";
  // Row 290 crosses the 36 rows that start at 280, so a wave banner would be found wherever it
  // stood across the screen.
  for (int x = 0; x < 640; x++) ASSERT_FALSE(lit(x, 290)) << "no wave banner, x " << x;
}

TEST_F(BannerScenes, SurvivalShowsOnlyTheWaveInCyan) {
  show(true, 2, 12, 100);
  EXPECT_EQ(runWidth(240, 280), 130);
  EXPECT_EQ(runWidth(380, 280), 3) << "\"1\" at X";
  EXPECT_EQ(runWidth(408, 280), 4) << "\"2\" at X + 28";
  EXPECT_TRUE(near(at(408, 280 + kBottom), kCyanTint, 1)) << at(408, 280 + kBottom);
  show(true, 1, 1, 100);
  EXPECT_FALSE(lit(227, 140)) << "no level banner in survival";
  show(true, 1, 4, 100);
  // Wave 4 of a story level is blue, so cyan here shows that survival has no final wave at that
  // number.
  EXPECT_TRUE(near(at(240, 280 + kBottom), kCyanTint, 1)) << "survival's wave 4 is ordinary";
  EXPECT_EQ(runWidth(380, 280), 6);
}

// --- In the frame ----------------------------------------------------------------

TEST_F(BannerScenes, BannersAreDrawnOverTheFade) {
  world.level = 1;
  world.wave = 2;
  world.bannerTimer = 100;
  world.fadeState = FADE_FALLING;
  // A white fade at full alpha hides what was drawn before it, so grey and tinted pixels can only
  // survive if the banner comes after. The wave word spans 240 to 369, which takes in the x = 250
  // read below.
  world.fadeAlpha = 255;
  world.fadeColour = makecol(255, 255, 255);
  world.tickInput.pointerX = world.tickInput.pointerY = 0;
  drawTestFrame();
  EXPECT_TRUE(near(at(250, 280 + kBottom), kCyanTint, 1)) << at(250, 280 + kBottom);
  EXPECT_EQ(at(250, 280), kGrey);
  EXPECT_EQ(at(100, 100), (Rgb{255, 255, 255})) << "the fade covers the rest";
  world.bannerTimer = 0;
}

TEST(NewShipBox, PreviewOfTheUnlockedModelAtHalfSizeUnderTheBox) {
  TestWorld arena{32};
  TestPictures ships;
  assetStore.gameFont = font;
  session.menuColour = makecol(170, 120, 0);
  arena.addShip(1000, 800);
  world.screenMode = SCREEN_PLAYING;
  world.tickInput.pointerX = world.tickInput.pointerY = 0;
  // Saved before the box opens, because opening it unlocks the model. Models count from 1 and this
  // table from 0, so model 3 is entry 2.
  int savedUnlock = world.shipUnlocked[2];
  openShipUnlocked(3);
  ASSERT_EQ(session.currentMenu, MENU_SHIP_UNLOCKED);
  drawTestFrame();
  // The preview's ground is pure green. The points tested place it at columns 278 to 362 and rows
  // 255 to 334, with one check just inside and one just outside each side.
  auto ground = [](int x, int y) {
    Rgb c = at(x, y);
    return c.r == 0 && c.b == 0 && c.g >= 30;
  };
  EXPECT_TRUE(ground(278, 255));
  EXPECT_TRUE(ground(362, 255));
  EXPECT_TRUE(ground(278, 334));
  EXPECT_TRUE(ground(362, 334));
  EXPECT_FALSE(ground(277, 300));
  EXPECT_FALSE(ground(363, 300));
  EXPECT_FALSE(ground(300, 254));
  EXPECT_FALSE(ground(300, 335));
  // The model's own colours turn in the middle: it is unlocked now.
  bool shipSeen = false;
  // A 40 x 40 window about the middle of the ground. The ground has no red, so any red there
  // belongs to the ship.
  for (int y = 275; y < 315; y++)
    for (int x = 300; x < 340; x++) shipSeen |= at(x, y).r > 0;
  EXPECT_TRUE(shipSeen);
  // The menu, the pause and the unlock are global state, put back here for the tests that follow.
  clearMenu();
  session.currentMenu = MENU_NONE;
  world.paused = false;
  world.shipUnlocked[2] = savedUnlock;
}

}  // namespace
