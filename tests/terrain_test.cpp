// The destructible world: holes cut into both world bitmaps, tiling an organ
// map, the tunnel network, the mirrored backdrop and the three world layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "app/tick.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/frame.h"

namespace {

// A bitmap of random colours, none of them the mask colour even at 16 bits.
BITMAP* noiseBitmap(int w, int h, unsigned seed) {
  BITMAP* b = create_bitmap(w, h);
  seedRandom(seed);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      putpixel(b, x, y, makecol(nextRandom(world.random) % 256, 8 + nextRandom(world.random) % 248, nextRandom(world.random) % 256));
  return b;
}

BITMAP* copyOf(BITMAP* source) {
  // The copy gets the current colour depth, so it is taken after the TestWorld has set one. The
  // caller destroys it.
  BITMAP* b = create_bitmap(source->w, source->h);
  blit(source, b, 0, 0, 0, 0, source->w, source->h);
  return b;
}

// Counts world pixels where terrainMask and terrainImage disagree on openness,
// or where terrainImage holds anything but black or the mask colour.
int disagreements() {
  int open = maskColour(), bad = 0;
  for (int y = 0; y < world.terrainMask->h; y++)
    for (int x = 0; x < world.terrainMask->w; x++) {
      int image = getpixel(world.terrainImage, x, y);
      if ((image != open && image != 0) || (image == open) != isOpen(x, y)) bad++;
    }
  return bad;
}

// --- carveHole -------------------------------------------------------------

TEST(Terrain, HolesAtAndBeyondTheEdgesCutOnlyTheInsideOfBothBitmaps) {
  TestWorld arena(16, true);
  struct Hole {
    int x, y, r;
  };
  const Hole holes[] = {{5, 5, 20}, {2555, 1915, 30}, {-100, 900, 120}, {1280, 1930, 25}};
  for (const Hole& h : holes) carveHole(h.x, h.y, h.r);
  carveHole(-500, -500, 50);  // wholly outside: nothing at all

  EXPECT_EQ(disagreements(), 0);
  for (const Hole& h : holes) {
    for (int y = h.y - h.r - 2; y <= h.y + h.r + 2; y++)
      for (int x = h.x - h.r - 2; x <= h.x + h.r + 2; x++) {
        if (x < 0 || y < 0 || x >= 2560 || y >= 1920) continue;
        double d = std::hypot(x - h.x, y - h.y);
        if (d <= h.r - 1) {
          ASSERT_TRUE(isOpen(x, y)) << x << "," << y;
        } else if (d >= h.r + 1) {
          ASSERT_FALSE(isOpen(x, y)) << x << "," << y;
        }
      }
  }
  EXPECT_FALSE(isOpen(-1, 900)) << "outside the world is wall";
}

// --- tileLevelMap ----------------------------------------------------------

// Every world pixel comes from the map tile it lies in, mirrored by the
// tile's column and row parity, or keeps the earlier terrain where the map
// holds the mask colour.
void expectMirrorTiled(BITMAP* map, BITMAP* before) {
  int w = map->w, h = map->h, magenta = maskColour(), wrong = 0;
  for (int y = 0; y < WORLD_HEIGHT; y++) {
    int i = y / h, v = y % h;
    int mapY = i % 2 ? h - 1 - v : v;
    for (int x = 0; x < WORLD_WIDTH; x++) {
      int j = x / w, u = x % w;
      int mapX = j % 2 ? w - 1 - u : u;
      int expected = getpixel(map, mapX, mapY);
      if (expected == magenta) expected = getpixel(before, x, y);
      if (getpixel(world.terrainMask, x, y) != expected && wrong++ < 5)
        ADD_FAILURE() << "world pixel " << x << "," << y << " (tile " << j << "," << i << ")";
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Terrain, SmallMapTilesTheWorldInMirrorImagesAndItsMaskPixelsKeepEarlierTerrain) {
  TestWorld arena(32, true);
  carveHole(30, 30, 12);  // earlier open space shows through the map's holes
  BITMAP* map = noiseBitmap(7, 5, 1);
  for (int x = 0; x < 7; x++) putpixel(map, x, 1, maskColour());
  putpixel(map, 0, 4, maskColour());
  BITMAP* before = copyOf(world.terrainMask);
  tileLevelMap(map);
  expectMirrorTiled(map, before);
  EXPECT_TRUE(isOpen(30, 31)) << "map row 1 in tile row 6 lies over the earlier hole";
  destroy_bitmap(before);
  destroy_bitmap(map);
}

TEST(Terrain, MapThatDividesTheWorldExactlyFillsItToTheLastPixel) {
  TestWorld arena(16, false);
  BITMAP* map = noiseBitmap(640, 480, 2);
  BITMAP* before = copyOf(world.terrainMask);
  tileLevelMap(map);
  expectMirrorTiled(map, before);
  // Tile (3, 3) is flipped both ways: its bottom-right pixel is the map's top-left.
  EXPECT_EQ(getpixel(world.terrainMask, 2559, 1919), getpixel(map, 0, 0));
  destroy_bitmap(before);
  destroy_bitmap(map);
}

// --- carveTunnels ----------------------------------------------------------

struct Disc {
  int x, y, r;
  bool operator==(const Disc& o) const { return x == o.x && y == o.y && r == o.r; }
};

// The tunnel network the generator must produce from a given seed: 70 to 99
// tunnels of 10 to 69 discs, each bound drawn afresh before its loop's pass.
std::vector<Disc> expectedTunnels(unsigned seed) {
  seedRandom(seed);
  std::vector<Disc> discs;
  for (int t = 0; t < nextRandom(world.random) % 30 + 70; t++) {
    int x = nextRandom(world.random) % 2560;
    int y = nextRandom(world.random) % 1920;
    int heading = nextRandom(world.random) % 360;
    int s = nextRandom(world.random) % 40 + 20;
    int turn = nextRandom(world.random) % 10 - 4;
    for (int k = 0; k < nextRandom(world.random) % 60 + 10; k++) {
      int r = nextRandom(world.random) % (s / 2) + s - (s / 2) / 2;
      discs.push_back({x, y, r});
      heading += turn;
      x = (int)(x + 0.75 * r * std::cos(heading * 3.14159 / 180));
      y = (int)(y + 0.75 * r * std::sin(heading * 3.14159 / 180));
    }
  }
  return discs;
}

TEST(Terrain, TunnelsFollowTheirRandomDrawsInOrder) {
  TestWorld arena(16, true);
  std::vector<Disc> carved;
  arena.onCarve([&](int x, int y, int r) { carved.push_back({x, y, r}); });
  seedRandom(1234);
  carveTunnels();
  std::vector<Disc> expected = expectedTunnels(1234);
  ASSERT_EQ(carved.size(), expected.size());
  for (size_t i = 0; i < carved.size(); i++) {
    ASSERT_EQ(carved[i], expected[i]) << "disc " << i << ": carved " << carved[i].x << ","
                                      << carved[i].y << " r " << carved[i].r;
    ASSERT_GE(carved[i].r, 15);
    ASSERT_LE(carved[i].r, 73);
  }
  EXPECT_GE(carved.size(), 700u);
}

TEST(Terrain, TunnelsResetTheSilhouetteAndBothBitmapsAgreeAfterwards) {
  TestWorld arena(32, true);
  clear_to_color(world.terrainImage, makecol(1, 2, 3));
  seedRandom(5);
  carveTunnels();
  EXPECT_EQ(disagreements(), 0);
}

TEST(Terrain, DifferentSeedsCutDifferentNetworks) {
  TestWorld arena(16, true);
  seedRandom(5);
  carveTunnels();
  BITMAP* first = copyOf(world.terrainMask);
  clear_to_color(world.terrainMask, makecol(90, 40, 40));
  seedRandom(6);
  carveTunnels();
  int differing = 0;
  for (int y = 0; y < 1920; y += 4)
    for (int x = 0; x < 2560; x += 4)
      if (getpixel(first, x, y) != getpixel(world.terrainMask, x, y)) differing++;
  EXPECT_GT(differing, 1000);
  destroy_bitmap(first);
}

// --- makeBackdrop ----------------------------------------------------------

class Backdrop : public ::testing::TestWithParam<int> {};

// The backdrop is lit towards a dark shade of the tint (its hue, a quarter
// greyed, no lighter than relative luminance 0.012), so open space stays dark
// under glaring tints; backdropTint keeps the tint as it was asked for.
TEST_P(Backdrop, MirrorsThePictureIntoFourQuadrantsAndLightsItTowardsTheTintsDarkShade) {
  TestWorld arena(GetParam());
  const int w = 6, h = 4;
  BITMAP* picture = create_bitmap(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putpixel(picture, x, y, makecol(40 * x, 60 * y, 200 - 30 * x));
  putpixel(picture, 5, 3, maskColour());  // leaves undefined pixels: not checked

  struct Case {
    int tint[3], light[3];
  } cases[] = {
      {{0, 30, 200}, {10, 23, 94}},
      {{255, 0, 255}, {58, 10, 58}},  // survival's garish magenta, tamed
      {{255, 255, 255}, {34, 34, 34}},
      {{70, 0, 0}, {58, 5, 5}},  // the heart levels' tint is dark already
  };
  int tolerance = GetParam() == 16 ? 9 : 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tint " << c.tint[0] << "," << c.tint[1] << "," << c.tint[2]);
    BITMAP* result = makeBackdrop(picture, c.tint[0], c.tint[1], c.tint[2]);
    ASSERT_EQ(result->w, 2 * w);
    ASSERT_EQ(result->h, 2 * h);
    for (int i = 0; i < 3; i++) EXPECT_EQ(world.backdropTint[i], c.tint[i]);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        if (x == 5 && y == 3) continue;
        Rgb p = pixelAt(picture, x, y);
        int source[3] = {p.r, p.g, p.b};
        int lit[3];
        for (int k = 0; k < 3; k++) lit[k] = source[k] + (c.light[k] - source[k]) * 96 / 256;
        const int mirrors[4][2] = {{x, y}, {2 * w - 1 - x, y}, {x, 2 * h - 1 - y},
                                   {2 * w - 1 - x, 2 * h - 1 - y}};
        for (const auto& m : mirrors) {
          Rgb q = pixelAt(result, m[0], m[1]);
          EXPECT_NEAR(q.r, lit[0], tolerance) << "picture " << x << "," << y << " at " << m[0];
          EXPECT_NEAR(q.g, lit[1], tolerance) << "picture " << x << "," << y << " at " << m[0];
          EXPECT_NEAR(q.b, lit[2], tolerance) << "picture " << x << "," << y << " at " << m[0];
        }
      }
    destroy_bitmap(result);
  }
  destroy_bitmap(picture);
}

INSTANTIATE_TEST_SUITE_P(Depths, Backdrop, ::testing::Values(16, 24, 32));

// --- drawWorld -------------------------------------------------------------

class WorldLayers : public ::testing::TestWithParam<int> {
 protected:
  // A noise backdrop, so that a wrong offset cannot match by chance.
  void SetUp() override {
    arena = new TestWorld(GetParam(), false);
    marker = makecol(10, 200, 30);
    world.backdrop.reset();
    world.backdrop = noiseBitmap(1280, 960, 9);
  }
  void TearDown() override { delete arena; }
  void useBackdrop(int w, int h) {
    if (world.backdrop->w == w && world.backdrop->h == h) return;
    world.backdrop.reset();
    world.backdrop = noiseBitmap(w, h, 9);
  }
  TestWorld* arena = nullptr;
  int marker = 0;
};

TEST_P(WorldLayers, BackdropScrollsAtAThirdOfTheCameraAndClipsAboveItsTop) {
  struct Case {
    int backdropW, backdropH, cameraX, cameraY, sx, sy;
  };
  const Case cases[] = {
      {1280, 960, 0, 0, 0, 0},         {1280, 960, 1000, 700, 300, 210},
      {1280, 960, 1920, 1472, 576, 441}, {1280, 960, 333, 5, 99, 1},
      {1280, 960, 0, -1, 0, 0},        {1280, 960, 0, -20, 0, -6},
      {1280, 960, 700, -32, 210, -9},  {200, 150, 1000, 700, 0, 60},
      {200, 150, 1900, -32, 70, -9},
  };
  for (const Case& c : cases) {
    useBackdrop(c.backdropW, c.backdropH);
    world.cameraX = c.cameraX;
    world.cameraY = c.cameraY;
    clear_to_color(session.backBuffer, marker);
    drawWorld();
    int wrong = 0;
    for (int py = 0; py < 480; py += 7)
      for (int px = 0; px < 640; px += 11) {
        int bx = c.sx + px, by = c.sy + py;
        bool inside = bx >= 0 && by >= 0 && bx < world.backdrop->w && by < world.backdrop->h;
        int expected = inside ? getpixel(world.backdrop, bx, by) : marker;
        if (getpixel(session.backBuffer, px, py) != expected) wrong++;
      }
    EXPECT_EQ(wrong, 0) << "camera " << c.cameraX << "," << c.cameraY << " on a " << c.backdropW
                        << " x " << c.backdropH << " backdrop";
  }
}

TEST_P(WorldLayers, WallsAndTheirShadowStartAtTheWorldsTopEdge) {
  arena->fillWall(100, 0, 139, 39);
  int wall = getpixel(world.terrainMask, 100, 0);
  world.cameraX = 60;
  world.cameraY = -20;  // screen row 20 shows world row 0
  clear_to_color(session.backBuffer, marker);
  drawWorld();
  // The wall covers screen (40..79, 20..59); its shadow lands 7 pixels right
  // of and below it, at (47..86, 27..66).
  EXPECT_EQ(getpixel(session.backBuffer, 50, 3), marker) << "above the backdrop's top";
  EXPECT_EQ(getpixel(session.backBuffer, 50, 10), getpixel(world.backdrop, 18 + 50, -6 + 10));
  for (int y = 0; y < 20; y++) {
    ASSERT_NE(getpixel(session.backBuffer, 60, y), wall) << "row " << y;
    ASSERT_NE(getpixel(session.backBuffer, 83, y), 0) << "row " << y;
  }
  EXPECT_EQ(getpixel(session.backBuffer, 50, 20), wall);
  EXPECT_EQ(getpixel(session.backBuffer, 79, 59), wall);
  EXPECT_EQ(getpixel(session.backBuffer, 83, 40), 0) << "shadow right of the wall";
  EXPECT_EQ(getpixel(session.backBuffer, 60, 64), 0) << "shadow below the wall";
  EXPECT_EQ(getpixel(session.backBuffer, 86, 66), 0);
  EXPECT_NE(getpixel(session.backBuffer, 87, 40), 0);
  EXPECT_NE(getpixel(session.backBuffer, 60, 67), 0);
  EXPECT_NE(getpixel(session.backBuffer, 83, 26), 0);
}

// The scene's world in one pass is the world's layers on a cleared picture,
// from the middle of the world to each of its edges, where the one pass
// gives way.
TEST_P(WorldLayers, WholeWorldIsTheLayersOnAClearedPicture) {
  arena->fillWall(100, 40, 900, 700);
  for (int i = 0; i < 40; i++) carveHole(120 + 19 * i, 60 + 15 * i, 12 + i % 9);
  BITMAP* reference = create_bitmap(640, 480);
  const int cameras[][3] = {
      // x     y     one pass
      {60, 20, 1},   {333, 217, 1},  {7, 7, 1},     {6, 100, 0},  {100, 6, 0},
      {0, -20, 0},   {world.terrainMask->w - 640, 300, 1}, {world.terrainMask->w - 639, 300, 0},
      {500, world.terrainMask->h - 480, 1},  {500, world.terrainMask->h - 470, 0},
  };
  for (const auto& c : cameras) {
    world.cameraX = c[0];
    world.cameraY = c[1];
    clear_bitmap(session.backBuffer);
    drawWorld();
    blit(session.backBuffer, reference, 0, 0, 0, 0, 640, 480);
    clear_to_color(session.backBuffer, marker);
    ASSERT_EQ(drawWholeWorld(), c[2] == 1) << "camera " << c[0] << "," << c[1];
    if (!c[2]) continue;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
        ASSERT_EQ(getpixel(session.backBuffer, x, y), getpixel(reference, x, y))
            << "camera " << c[0] << "," << c[1] << " at " << x << "," << y;
  }
  destroy_bitmap(reference);
}

INSTANTIATE_TEST_SUITE_P(Depths, WorldLayers, ::testing::Values(16, 32));

}  // namespace
