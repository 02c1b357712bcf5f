// Blasts: what one explosion makes and in which order it draws its randoms,
// how it shoves and hurts the ship and the cells in reach, the late flame
// puffs biting the walls, the puffs drawn from their strips, and the blasts
// of the ship's destruction and of dying type-6 cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/explosions.h"
#include "sim/membrane.h"
#include "sim/particles.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

class ExplosionTest : public ::testing::Test {
 protected:
  CellWorld arena{32};
  SavedShipState saved;

  void SetUp() override { settings.lightFlashes = 1; }

  // A type-0 cell at (x, y) with health to spare, so no blast kills it.
  GameObject* sturdyCell(float x, float y) {
    GameObject* cell = createCell(nullptr, (int)x, (int)y, 0);
    cell->x = x;
    cell->y = y;
    cell->health = cell->maxHealth = 1000;
    return cell;
  }
};

TEST_F(ExplosionTest, EffectCountsFollowSizeAndIntensity) {
  struct Case {
    int size, intensity, pairs, bubbles, ringEnd;
  } cases[] = {{48, 3, 48, 3, 72}, {13, 1, 4, 0, 19}, {64, 2, 42, 4, 96}, {10, 0, 0, 0, 15}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    spawnExplosion(400, 300, c.size, c.intensity);
    SCOPED_TRACE(testing::Message() << "size " << c.size << " intensity " << c.intensity);
    EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), c.pairs);
    EXPECT_EQ(countKind(world.mainList, KIND_SMOKE_PUFF), c.pairs);
    EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), c.bubbles);
    ASSERT_EQ(countKind(world.overlayList, KIND_RING), 1);
    EXPECT_EQ(world.overlayList->velX, 5);
    EXPECT_EQ(world.overlayList->velY, c.ringEnd);
    EXPECT_EQ(rgbOf(world.overlayList->colour), (Rgb{255, 128, 0}));
    if (c.intensity > 0) {
      EXPECT_FLOAT_EQ(world.overlayList->thrust, c.size * 1.35f / (c.intensity * 15));
    }
  }
}

// Each pair draws the flame puff's distance factor and direction, then the
// smoke puff's; lives spread with the distance factor over 10 x (intensity - 1).
TEST_F(ExplosionTest, PuffsArePlacedAndTimedInTheirDrawOrder) {
  seedRandom(7);
  spawnExplosion(400.5f, 300.25f, 48, 3);
  std::vector<GameObject*> puffs;
  for (GameObject* o = world.mainList; o; o = o->next)
    if (o->kind == KIND_FLAME_PUFF || o->kind == KIND_SMOKE_PUFF) puffs.push_back(o);
  ASSERT_EQ(puffs.size(), 96u);
  seedRandom(7);
  for (size_t i = 0; i < puffs.size(); i++) {
    float m = (float)(nextRandom(world.random) % 100 * 0.01);
    float direction = (nextRandom(world.random) % 360) * 0.01745328f;
    bool flame = i % 2 == 0;
    SCOPED_TRACE(i);
    EXPECT_EQ(puffs[i]->kind, flame ? KIND_FLAME_PUFF : KIND_SMOKE_PUFF);
    EXPECT_FLOAT_EQ(puffs[i]->x, 400.5f + std::cos(direction) * m * 48 - 12);
    EXPECT_FLOAT_EQ(puffs[i]->y, 300.25f + std::sin(direction) * m * 48 - 12);
    EXPECT_EQ(puffs[i]->life, (int)(m * 20 + (flame ? 20 : 30)));
  }
}

TEST_F(ExplosionTest, IntensityOneFiresEveryPuffAtOnce) {
  spawnExplosion(400, 300, 40, 1);
  for (GameObject* puff : objectsOfKind(world.mainList, KIND_FLAME_PUFF)) EXPECT_EQ(puff->life, 20);
  for (GameObject* puff : objectsOfKind(world.mainList, KIND_SMOKE_PUFF)) EXPECT_EQ(puff->life, 30);
}

// The ship is thrown by |48 - d| and hurt by trunc(0.15 x the shake), which
// only blasts above size 16 set; the damage is scaled by the model.
TEST_F(ExplosionTest, ShipIsShovedAndHurtThroughTheShake) {
  struct Case {
    const char* what;
    int model, size;
    float dx, shakeBefore, health, velX, shakeAfter;
  } cases[] = {
      {"at the centre", 1, 48, 0, 0, 100 - 14, 48, 96},
      {"at the centre, Juggernaut", 4, 48, 0, 0, 100 - 7, 48, 96},
      {"at the centre, Crimson Wing", 2, 48, 0, 0, 100 - 14 * 1.6f, 48, 96},
      {"exactly 48 away", 1, 48, 48, 0, 100, 0, 0},
      {"72 away, the edge of reach", 1, 48, 72, 0, 100 - 7, 24, 48},
      {"73 away, out of reach", 1, 48, 73, 5, 100, 0, 5},
      {"small blast, no shake running", 1, 16, 0, 0, 100, 48, 0},
      {"small blast, shake running", 1, 16, 0, 20, 100 - 3, 48, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freeAllObjects(world);
    GameObject* ship = arena.addShip(1000 - 16 + c.dx, 1000 - 16);  // centre (1000 + dx, 1000)
    ship->shipModel = c.model;
    world.shipHealth = 100;
    world.shakeAmount = c.shakeBefore;
    world.cameraX = 700;
    world.cameraY = 700;
    spawnExplosion(1000, 1000, c.size, 2);
    EXPECT_FLOAT_EQ(world.shipHealth, c.health);
    EXPECT_FLOAT_EQ(ship->velX, c.velX);
    EXPECT_NEAR(ship->velY, 0, 1e-4);
    EXPECT_FLOAT_EQ(world.shakeAmount, c.shakeAfter);
  }
}

// Cells within 5 x size are pushed away by 64 f and hurt by trunc(19.2 f),
// f = 1 - d / (5 x size); at exactly the edge of reach f is 0 and nothing
// happens, without a NaN anywhere.
TEST_F(ExplosionTest, CellsInReachArePushedAndHurtByNearness) {
  struct Place {
    float dx, dy;
    int damage;
  } places[] = {{0, 0, 19}, {100, 0, 11}, {0, -200, 3}, {239, 0, 0}, {240, 0, 0}, {-240, 0, 0},
                {241, 0, 0}, {0, 300, 0}};
  std::vector<GameObject*> cells;
  for (const Place& p : places) cells.push_back(sturdyCell(1000 + p.dx, 1000 + p.dy));
  spawnExplosion(1000, 1000, 48, 3);
  for (size_t i = 0; i < cells.size(); i++) {
    const Place& p = places[i];
    GameObject* cell = cells[i];
    SCOPED_TRACE(testing::Message() << "offset " << p.dx << ", " << p.dy);
    EXPECT_EQ(cell->health, 1000 - p.damage);
    float d = std::hypot(p.dx, p.dy);
    float f = d <= 240 ? 1 - d / 240 : 0;
    // 64 f away from the blast (along +x from the very centre), on top of the
    // dent's kick of at most the cell's top speed, which at the centre points -x.
    float away = d > 0 ? (cell->velX * p.dx + cell->velY * p.dy) / d : cell->velX;
    EXPECT_GE(away, 64 * f - (d > 0 ? 0 : cell->topSpeed) - 1e-3);
    EXPECT_LE(away, 64 * f + cell->topSpeed + 1e-3);
    EXPECT_TRUE(std::isfinite(cell->velX) && std::isfinite(cell->velY));
    for (int k = 0; k < cell->radius; k++)
      ASSERT_TRUE(std::isfinite(cell->membrane[k].radialVelocity)) << "point " << k;
    if (f == 0) {
      EXPECT_EQ(cell->velX, 0);
      EXPECT_EQ(cell->velY, 0);
      for (int k = 0; k < cell->radius; k++) EXPECT_EQ(cell->membrane[k].radialVelocity, 0);
    }
  }
}

TEST_F(ExplosionTest, BlastOfNoSizeReachesNoCell) {
  GameObject* cell = sturdyCell(1000, 1000);
  spawnExplosion(1000, 1000, 0, 1);
  EXPECT_EQ(cell->health, 1000);
  EXPECT_EQ(cell->velX, 0);
}

// Every flame puff that starts above life 20 bites a hole of 16 at its corner
// in the tick it lights up; those starting at 20 never do.
TEST_F(ExplosionTest, LateFlamePuffsCarveSixteenPixelHoles) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  std::multiset<std::pair<int, int>> carves;
  arena.onCarve([&](int x, int y, int radius) {
    EXPECT_EQ(radius, 16);
    carves.insert({x, y});
  });
  seedRandom(3);
  spawnExplosion(1000, 1000, 48, 3);
  std::multiset<std::pair<int, int>> late;
  for (GameObject* puff : objectsOfKind(world.mainList, KIND_FLAME_PUFF))
    if (puff->life > 20) late.insert({(int)puff->x, (int)puff->y});
  ASSERT_GT(late.size(), 20u);
  ASSERT_LT(late.size(), 48u);
  for (int tick = 0; tick < 60; tick++) updateObjects();
  EXPECT_EQ(carves, late);
  EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF) + countKind(world.mainList, KIND_SMOKE_PUFF), 0);
  for (const auto& corner : late) EXPECT_TRUE(isOpen(corner.first, corner.second));
}

// Strips of 24 x 24 frames, frame k filled with red 40 (k + 1), its top-left
// pixel magenta.
class PuffDrawTest : public ExplosionTest {
 protected:
  BITMAP* savedFlame = assetStore.flamePuffStrip;
  BITMAP* savedSmoke = assetStore.smokePuffStrip;
  std::vector<BITMAP*> strips;

  BITMAP* makeStrip(int frames) {
    BITMAP* strip = create_bitmap(24 * frames, 24);
    for (int k = 0; k < frames; k++) {
      rectfill(strip, 24 * k, 0, 24 * k + 23, 23, makecol(40 * (k + 1), 20, 10));
      putpixel(strip, 24 * k, 0, makecol(255, 0, 255));
    }
    strips.push_back(strip);
    return strip;
  }
  void TearDown() override {
    assetStore.flamePuffStrip = savedFlame;
    assetStore.smokePuffStrip = savedSmoke;
    for (BITMAP* strip : strips) destroy_bitmap(strip);
  }
  GameObject* puffAt(int kind, int life) {
    GameObject* puff = newObject(kind);
    puff->x = 110.7f;
    puff->y = 50.2f;
    puff->life = life;
    addObject(world, puff);
    return puff;
  }
  // Draws through the frame's dispatch onto a black back buffer.
  void draw(GameObject* puff) {
    clear_to_color(session.backBuffer, makecol(0, 0, 0));
    drawObject(puff);
  }
};

TEST_F(PuffDrawTest, FlamePuffsAddTheirFrameOnlyFromLifeTwenty) {
  assetStore.flamePuffStrip = makeStrip(5);
  struct Case {
    int life, frame;  // -1: nothing drawn
  } cases[] = {{21, -1}, {20, 0}, {17, 0}, {16, 1}, {5, 3}, {4, 4}, {1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    GameObject* puff = puffAt(KIND_FLAME_PUFF, c.life);
    draw(puff);
    Rgb inside = pixelAt(session.backBuffer, 110 + 5, 50 + 7);
    if (c.frame < 0) {
      EXPECT_EQ(inside, (Rgb{0, 0, 0}));
    } else {
      EXPECT_EQ(inside, (Rgb{40 * (c.frame + 1), 20, 10}));
      EXPECT_EQ(pixelAt(session.backBuffer, 110 + 23, 50 + 23), (Rgb{40 * (c.frame + 1), 20, 10}));
    }
    EXPECT_EQ(pixelAt(session.backBuffer, 110, 50), (Rgb{0, 0, 0})) << "magenta is transparent";
    EXPECT_EQ(pixelAt(session.backBuffer, 110 + 24, 50 + 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixelAt(session.backBuffer, 109, 50 + 5), (Rgb{0, 0, 0}));
  }
}

TEST_F(PuffDrawTest, SmokePuffsBlendTheirFrameAt160FromLifeThirty) {
  assetStore.smokePuffStrip = makeStrip(6);
  struct Case {
    int life, frame;
  } cases[] = {{31, -1}, {30, 0}, {26, 0}, {25, 1}, {6, 4}, {5, 5}, {1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    draw(puffAt(KIND_SMOKE_PUFF, c.life));
    Rgb inside = pixelAt(session.backBuffer, 110 + 12, 50 + 12);
    float a = 160 * 0.003921569f;
    Rgb expected = c.frame < 0 ? Rgb{0, 0, 0}
                               : Rgb{(int)(a * 40 * (c.frame + 1)), (int)(a * 20), (int)(a * 10)};
    EXPECT_EQ(inside, expected);
  }
}

// A strip shorter than the animation shows its last frame rather than
// whatever lies past its end; a puff half off the screen is clipped.
TEST_F(PuffDrawTest, FramesPastAShortStripShowItsLastFrame) {
  assetStore.flamePuffStrip = makeStrip(2);
  draw(puffAt(KIND_FLAME_PUFF, 1));
  EXPECT_EQ(pixelAt(session.backBuffer, 110 + 5, 50 + 5), (Rgb{80, 20, 10}));
  GameObject* edge = puffAt(KIND_FLAME_PUFF, 20);
  edge->x = -10;
  edge->y = 470;
  draw(edge);
  EXPECT_EQ(pixelAt(session.backBuffer, 0, 475), (Rgb{40, 20, 10}));
  EXPECT_EQ(pixelAt(session.backBuffer, 13, 479), (Rgb{40, 20, 10}));
}

// A type-6 cell dies in a blast of size 64 and intensity 2 at its centre,
// which hurts its neighbours.
TEST_F(ExplosionTest, DyingTypeSixCellExplodes) {
  world.cameraX = 700;
  world.cameraY = 700;
  GameObject* grey = createCell(nullptr, 1000, 1000, 6);
  GameObject* neighbour = sturdyCell(1100, 1000);
  grey->health = 1;
  damageCell(grey, 5);
  EXPECT_TRUE(grey->dead);
  EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), 42);
  EXPECT_EQ(countKind(world.mainList, KIND_SMOKE_PUFF), 42);
  EXPECT_EQ(neighbour->health, 1000 - (int)(64 * (1 - 100 / 320.0f) * 0.3f));
  GameObject* plain = createCell(nullptr, 1500, 1000, 0);
  plain->health = 1;
  damageCell(plain, 5);
  EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), 42) << "other types die without a blast";
}

// The ship's destruction: a blast of 48 and intensity 3 at its centre.
TEST(ShipDestructionBlast, TheShipExplodesWhereItDies) {
  TestWorld arena{32};
  TestPictures pictures;
  SavedShipState saved;
  world.screenMode = SCREEN_PLAYING;
  GameObject* ship = makePlayerShip(1000, 1000, true);
  world.cameraX = 1000 - 320;
  world.cameraY = 1000 - 240;
  world.shipHealth = 0;
  updateShip(ship);
  ASSERT_EQ(ship->inPlay, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), 48);
  EXPECT_EQ(countKind(world.mainList, KIND_SMOKE_PUFF), 48);
  EXPECT_FLOAT_EQ(world.shakeAmount, 96);
}

}  // namespace
