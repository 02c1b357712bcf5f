// The minimap at 16 and 32 bits: where it sits, the wall tone from the
// backdrop's tint, the outlined dots of the main list by kind, cells about to
// divide or just fed, the final cell, the laser beam, what it leaves out, and
// that walls and markers stand out from what lies under them in every tint.
#include <gtest/gtest.h>

#include <allegro.h>

#include "app/tick.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "sim/camera.h"
#include "sim/final_cell.h"
#include "sim/projectiles.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/frame.h"
#include "view/minimap.h"
#include "base/pixels.h"
#include "world_contrast.h"

namespace {

const Rgb kBlack{0, 0, 0};

class Minimap : public ::testing::TestWithParam<int> {
 protected:
  TestWorld arena{GetParam(), false};

  void SetUp() override {
    world.cameraX = 0;
    world.backdropTint[0] = 0, world.backdropTint[1] = 0, world.backdropTint[2] = 70;
  }
  void TearDown() override { world.finalCell = nullptr; }

  static Rgb rgb(int r, int g, int b) { return rgbOf(makecol(r, g, b)); }
  // A pixel of the map by its own coordinates, wherever the map was placed.
  static Rgb mapAt(int x, int y) {
    int px, py;
    minimapPlace(px, py);
    return pixelAt(session.backBuffer, px + x, py + y);
  }
  static GameObject* put(int kind, float x, float y) {
    GameObject* o = newObject(kind);
    o->x = x;
    o->y = y;
    addObject(world, o);
    return o;
  }
  // World coordinates of a map pixel's centre-ish point.
  static float worldX(int mx) { return mx * 2560 / 150.0f + 1; }
  static float worldY(int my) { return my * 1920 / 150.0f + 1; }
};

TEST_P(Minimap, SitsTopRightUnlessTheViewTouchesTheWorldsRightEdge) {
  struct Case {
    int cameraX, x, y;
  } cases[] = {{0, 488, 0}, {1919, 488, 0}, {1920, 2, 32}};
  arena.fillWall(0, 0, 2559, 1919);
  for (const Case& c : cases) {
    world.cameraX = c.cameraX;
    clear_to_color(session.backBuffer, makecol(50, 50, 50));
    drawMinimap();
    int px, py;
    minimapPlace(px, py);
    EXPECT_EQ(px, c.x) << c.cameraX;
    EXPECT_EQ(py, c.y) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 75, c.y + 75), rgb(120, 120, 230)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 149, c.y + 149), rgb(120, 120, 230)) << c.cameraX;
    // Three frames, from the outside in: 230, 180, 130.
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 75, c.y + 150), rgb(130, 130, 130)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 75, c.y + 151), rgb(180, 180, 180)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 75, c.y + 152), rgb(230, 230, 230)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 75, c.y + 153), rgb(50, 50, 50)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 150, c.y + 75), rgb(130, 130, 130)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x - 2, c.y + 75), rgb(230, 230, 230)) << c.cameraX;
    EXPECT_EQ(pixelAt(session.backBuffer, c.x + 150, c.y + 150), rgb(50, 50, 50)) << "a cut corner";
  }
  world.cameraX = 1919;
  clear_to_color(session.backBuffer, makecol(50, 50, 50));
  drawMinimap();
  EXPECT_EQ(pixelAt(session.backBuffer, 2 + 75, 32 + 75), rgb(50, 50, 50)) << "nothing on the left";
}

TEST_P(Minimap, WallsTakeALightToneOfTheTintAndOpenSpaceTheDarkenedWorld) {
  struct Case {
    int tint[3];
    Rgb wall;
  } cases[] = {
      {{70, 0, 0}, {230, 120, 120}},
      {{0, 70, 0}, {120, 230, 120}},
      {{0, 0, 70}, {120, 120, 230}},  // the attract world
      {{127, 128, 255}, {174, 175, 230}},
      {{255, 0, 255}, {230, 120, 230}},  // no channel at full
      {{0, 0, 0}, {200, 200, 200}},
  };
  arena.fillWall(0, 0, 1279, 1919);  // the left half is wall
  rectfill(world.terrainMask, 0, 0, 255, 255, makecol(0, 0, 0));  // a pure black patch of texture
  for (const Case& c : cases) {
    for (int i = 0; i < 3; i++) world.backdropTint[i] = c.tint[i];
    clear_bitmap(session.backBuffer);
    drawMinimap();
    EXPECT_EQ(mapAt(40, 100), rgb(c.wall.r, c.wall.g, c.wall.b)) << c.tint[0];
    EXPECT_EQ(mapAt(74, 100), rgb(c.wall.r, c.wall.g, c.wall.b)) << c.tint[0];
    EXPECT_EQ(mapAt(76, 100), kBlack) << "open space over a black world";
    EXPECT_EQ(mapAt(5, 5), rgb(c.wall.r, c.wall.g, c.wall.b)) << "a black wall texel is wall";
  }
}

TEST_P(Minimap, ObjectsOfTheMainListShowAsDotsInTheirKindsColours) {
  struct Case {
    int kind;
    Rgb colour;
  } cases[] = {
      {KIND_SHIP, {255, 255, 255}},        {KIND_BULLET, {200, 200, 200}},
      {KIND_BLASTER_BOLT, {80, 255, 230}}, {KIND_MISSILE, {255, 255, 120}},
      {KIND_BOMB_PELLET, {120, 190, 255}}, {KIND_CELL_BOLT, {255, 140, 40}},
      {KIND_SWARM_MISSILE, {230, 230, 90}}, {KIND_PARTICLE, kBlack},
      {KIND_FRAGMENT, kBlack},            {KIND_FLAME_PUFF, kBlack},
      {KIND_RING, kBlack},                {KIND_BUBBLE, kBlack},
  };
  int n = 0;
  for (const Case& c : cases) put(c.kind, worldX(10 + 10 * n), worldY(20)), n++;
  drawMinimap();
  n = 0;
  for (const Case& c : cases) {
    int x = 10 + 10 * n++;
    Rgb expected = rgb(c.colour.r, c.colour.g, c.colour.b);
    EXPECT_EQ(mapAt(x, 20), expected) << "kind " << c.kind;
    EXPECT_EQ(mapAt(x + 1, 20), expected) << "kind " << c.kind << ": a dot of radius 1";
    EXPECT_EQ(mapAt(x, 21), expected) << "kind " << c.kind;
    int ring = c.kind == KIND_SHIP ? 3 : 2;  // the ship's dot is larger
    EXPECT_EQ(mapAt(x + ring, 20), kBlack) << "kind " << c.kind << ": its dark outline";
  }
}

TEST_P(Minimap, TheCellsMissilesShowInTheirOwnColour) {
  GameObject* mine = put(KIND_MISSILE, worldX(30), worldY(30));
  GameObject* theirs = put(KIND_MISSILE, worldX(60), worldY(30));
  mine->cellType = OWNER_SHIP;
  theirs->cellType = OWNER_HOSTILE;
  drawMinimap();
  EXPECT_EQ(mapAt(30, 30), rgb(255, 255, 120));
  EXPECT_EQ(mapAt(60, 30), rgb(255, 140, 40));
}

TEST_P(Minimap, CellsGrowWithTheirRadiusAndShowDivisionAndFeeding) {
  struct Case {
    int radius, splitTimer, eatFlash;
    Rgb colour;
    int dot;
  } cases[] = {
      {45, 0, 0, {255, 70, 50}, 2},
      {19, 0, 0, {255, 70, 50}, 0},  // a single pixel
      {40, 20, 0, {255, 230, 0}, 2},
      {40, 1, 0, {255, 230, 0}, 2},
      {40, 21, 0, {255, 70, 50}, 2},
      {40, 10, 3, {255, 255, 255}, 2},  // white wins over yellow
      {40, 0, 1, {255, 255, 255}, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    GameObject* cell = put(KIND_CELL, worldX(10 + 15 * n++), worldY(40));
    cell->radius = c.radius;
    cell->splitTimer = c.splitTimer;
    cell->eatFlash = c.eatFlash;
  }
  drawMinimap();
  n = 0;
  for (const Case& c : cases) {
    int x = 10 + 15 * n++;
    Rgb expected = rgb(c.colour.r, c.colour.g, c.colour.b);
    EXPECT_EQ(mapAt(x, 40), expected) << n;
    EXPECT_EQ(mapAt(x + c.dot, 40), expected) << n;
    EXPECT_EQ(mapAt(x + c.dot + 1, 40), kBlack) << n;
  }
}

TEST_P(Minimap, FinalCellIsALargePlainDot) {
  GameObject* cell = put(KIND_CELL, 1280, 960);
  cell->radius = 150;
  cell->splitTimer = 5;
  cell->eatFlash = 1;
  world.finalCell = cell;
  drawMinimap();
  EXPECT_EQ(mapAt(75, 75), rgb(255, 70, 50));
  EXPECT_EQ(mapAt(75 + 6, 75), rgb(255, 70, 50));
  EXPECT_EQ(mapAt(75, 75 - 6), rgb(255, 70, 50));
  EXPECT_EQ(mapAt(75 + 7, 75), kBlack);
}

TEST_P(Minimap, LaserBeamIsALightRedLineOverADarkOne) {
  GameObject* beam = put(KIND_LASER_BEAM, 0, 0);
  beam->beamStartX = 256;
  beam->beamStartY = 960;
  beam->beamEndX = 2304;
  beam->beamEndY = 960;
  drawMinimap();
  for (int x = 15; x <= 135; x += 30) EXPECT_EQ(mapAt(x, 75), rgb(255, 120, 120)) << x;
  EXPECT_EQ(mapAt(14, 75), kBlack);
  EXPECT_EQ(mapAt(136, 75), kBlack);
  EXPECT_EQ(mapAt(75, 74), kBlack);
}

TEST_P(Minimap, DeadObjectsAndTheOtherListsAreNotShown) {
  GameObject* dead = put(KIND_SHIP, worldX(30), worldY(30));
  dead->dead = 1;
  GameObject* behind = newObject(KIND_MISSILE);
  behind->x = worldX(60), behind->y = worldY(30);
  addBackground(world, behind);
  GameObject* above = newObject(KIND_MISSILE);
  above->x = worldX(90), above->y = worldY(30);
  addOverlay(world, above);
  put(KIND_MISSILE, worldX(120), worldY(30));
  drawMinimap();
  EXPECT_EQ(mapAt(30, 30), kBlack);
  EXPECT_EQ(mapAt(60, 30), kBlack);
  EXPECT_EQ(mapAt(90, 30), kBlack);
  EXPECT_EQ(mapAt(120, 30), rgb(255, 255, 120)) << "a live one on the main list";
}

TEST_P(Minimap, NothingOfOneFrameCarriesIntoTheNext) {
  GameObject* ship = put(KIND_SHIP, worldX(50), worldY(50));
  drawMinimap();
  EXPECT_EQ(mapAt(50, 50), rgb(255, 255, 255));
  ship->x = worldX(100);
  clear_bitmap(session.backBuffer);  // each frame's world is drawn afresh under the map
  drawMinimap();
  EXPECT_EQ(mapAt(50, 50), kBlack);
  EXPECT_EQ(mapAt(100, 50), rgb(255, 255, 255));
}

// Whatever the tint and whatever the world shows under the map, the walls
// stand 3:1 off the map's ground, every marker's fill off the ground and its
// outline off the walls.
TEST_P(Minimap, WallsAndMarkersStandOutInEveryTintOverAnyWorld) {
  const int tints[][3] = {{0, 0, 70},     {0, 70, 0},     {70, 0, 0},   {255, 0, 255},
                          {255, 255, 255}, {0, 0, 0},     {255, 255, 0}, {30, 60, 255},
                          {0, 255, 255},   {128, 128, 128}};
  const int worlds[] = {0, 128, 255};  // grey of the picture under the map
  arena.fillWall(0, 0, 1279, 1919);  // the left half of the map is wall
  const int kinds[] = {KIND_SHIP, KIND_BULLET, KIND_BLASTER_BOLT, KIND_MISSILE,
                       KIND_BOMB_PELLET, KIND_CELL_BOLT, KIND_SWARM_MISSILE, KIND_CELL};
  int n = 0;
  for (int kind : kinds) {
    GameObject* o = put(kind, worldX(90 + 7 * (n % 8)), worldY(20 + 12 * (n / 8)));
    o->radius = 45;
    n++;
  }
  auto luminance = [](Rgb c) { return relativeLuminance(c.r, c.g, c.b); };
  for (const auto& tint : tints)
    for (int grey : worlds) {
      for (int i = 0; i < 3; i++) world.backdropTint[i] = tint[i];
      clear_to_color(session.backBuffer, makecol(grey, grey, grey));
      drawMinimap();
      double wall = luminance(mapAt(40, 100)), ground = luminance(mapAt(110, 100));
      SCOPED_TRACE(testing::Message() << "tint " << tint[0] << "," << tint[1] << "," << tint[2]
                                      << " over grey " << grey);
      EXPECT_GE(contrastRatio(wall, ground), 3.0);
      for (int i = 0; i < n; i++) {
        int x = 90 + 7 * (i % 8), y = 20 + 12 * (i / 8);
        EXPECT_GE(contrastRatio(luminance(mapAt(x, y)), ground), 3.0) << "kind " << kinds[i];
        int ring = kinds[i] == KIND_SHIP || kinds[i] == KIND_CELL ? 3 : 2;
        EXPECT_GE(contrastRatio(luminance(mapAt(x, y + ring)), wall), 3.0) << "outline " << kinds[i];
      }
    }
}

// The map's ground read straight from the walls' rows is what Allegro's own
// calls make of it: the world under the map darkened pixel by pixel, and the
// walls where masked_stretch_blit samples a non-mask pixel of a terrain of
// single-pixel walls, all in the one wall colour.
TEST_P(Minimap, GroundIsWhatAllegrosStretchAndTheGenericBlendGive) {
  // Walls in single pixels, so a sample one pixel off shows.
  seedRandom(5);
  int texture = makecol(90, 40, 40);
  for (int y = 0; y < world.terrainMask->h; y++)
    for (int x = 0; x < world.terrainMask->w; x++)
      if (randomInt(2)) putpixel(world.terrainMask, x, y, texture);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) putpixel(session.backBuffer, x, y, makecol(x % 256, y % 256, (x * y) % 256));
  int px, py;
  minimapPlace(px, py);
  BITMAP* ground = create_bitmap(MINIMAP_SIZE, MINIMAP_SIZE);
  blit(session.backBuffer, ground, px, py, 0, 0, MINIMAP_SIZE, MINIMAP_SIZE);
  for (int y = 0; y < MINIMAP_SIZE; y++)
    for (int x = 0; x < MINIMAP_SIZE; x++) translucentPixelGeneric(ground, x, y, makecol(0, 0, 0), 225);
  BITMAP* walls = create_bitmap(MINIMAP_SIZE, MINIMAP_SIZE);
  clear_to_color(walls, maskColour());
  masked_stretch_blit(world.terrainMask, walls, 0, 0, world.terrainMask->w, world.terrainMask->h, 0, 0,
                      MINIMAP_SIZE, MINIMAP_SIZE);
  drawMinimap();
  int wallPixels = 0, wall = -1;
  // The frames cover the map's outermost pixels and cut its corners.
  for (int y = 4; y < MINIMAP_SIZE - 4; y++)
    for (int x = 4; x < MINIMAP_SIZE - 4; x++) {
      int shown = getpixel(session.backBuffer, px + x, py + y);
      if (getpixel(walls, x, y) == maskColour()) {
        ASSERT_EQ(shown, getpixel(ground, x, y)) << "open at " << x << "," << y;
        continue;
      }
      if (wall == -1) wall = shown;
      ASSERT_EQ(shown, wall) << "wall at " << x << "," << y;
      wallPixels++;
    }
  EXPECT_GT(wallPixels, 100);
  EXPECT_LT(wallPixels, 142 * 142 - 5000);
  destroy_bitmap(ground);
  destroy_bitmap(walls);
}

// The value reaches TestWorld through GetParam as the colour depth, so each test runs once per
// depth.
INSTANTIATE_TEST_SUITE_P(Depths, Minimap, ::testing::Values(16, 32));

}  // namespace
