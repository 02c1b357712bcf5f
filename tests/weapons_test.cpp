// The weapon slots fired through the ship's trigger, the launchers shared
// with the cells, and the hit-scan laser with its beam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/input.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_behaviour.h"
#include "sim/cell_types.h"
#include "sim/projectiles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

std::vector<GameObject*> objectsOfKind(int kind) {
  std::vector<GameObject*> found;
  for (GameObject* o = world.mainList; o; o = o->next)
    if (o->kind == kind) found.push_back(o);
  return found;
}

float headingOf(const GameObject* o) {
  return (float)(std::atan2(o->velY, o->velX) * 180 / 3.14159);
}

// The ship in play at (400, 300) (centre (416, 316)) with the camera at the
// world's corner, so every effect is near the view; missile sprites of the
// generated sizes.
class WeaponsTest : public ::testing::Test {
 protected:
  CellWorld arena{32};
  TestPictures pictures;
  SavedShipState saved;
  TickHarness input;
  BITMAP* savedMissile = assetStore.missileSprite;
  BITMAP* savedSwarm = assetStore.swarmMissileSprite;
  GameObject* ship = nullptr;

  void SetUp() override {
    assetStore.missileSprite = create_bitmap(16, 8);
    assetStore.swarmMissileSprite = create_bitmap(12, 6);
    clear_to_color(assetStore.missileSprite, makecol(200, 200, 0));
    clear_to_color(assetStore.swarmMissileSprite, makecol(200, 200, 0));
    world.screenMode = SCREEN_PLAYING;
    settings.lightFlashes = 1;
    world.activeBeam = nullptr;
    ship = makePlayerShip(400, 300, true);
    world.cameraX = world.cameraY = 0;
    aimAt(100, 0);
  }

  void TearDown() override {
    freeAllObjects(world);
    world.activeBeam = nullptr;
    destroy_bitmap(assetStore.missileSprite);
    destroy_bitmap(assetStore.swarmMissileSprite);
    assetStore.missileSprite = savedMissile;
    assetStore.swarmMissileSprite = savedSwarm;
  }

  // Pointer (dx, dy) from the ship's centre; the facing follows at the next
  // update, or at once here for the launchers called directly.
  void aimAt(int dx, int dy) {
    input.pointAt((int)ship->x + 16 + dx - world.cameraX, (int)ship->y + 16 + dy - world.cameraY);
    ship->angle = (float)(std::atan2(dy, dx) * 180 / 3.14159);
  }

  void select(int model, int slot) {
    selectShip(model);
    world.currentWeapon = slot;
    world.weaponSlots[slot].cooldown = 0;
  }

  // The ticks (of `ticks` ship updates with the trigger held) on which the
  // number of objects of `kind` grew, and by how much in all.
  std::vector<int> firingTicks(int kind, int ticks, int* made = nullptr) {
    input.pressButtons(1);
    std::vector<int> fired;
    int count = countKind(world.mainList, kind), first = count;
    for (int t = 0; t < ticks; t++) {
      updateShip(ship);
      int now = countKind(world.mainList, kind);
      if (now > count) fired.push_back(t);
      count = now;
    }
    if (made) *made = count - first;
    return fired;
  }

  GameObject* cellAhead(int type, float distance) {
    GameObject* cell = createCell(nullptr, (int)(416 + distance), 316, type);
    cell->health = 1000000;
    return cell;
  }
};

TEST_F(WeaponsTest, BlasterFiresEvery25TicksWithoutEnd) {
  select(1, 0);
  std::vector<int> fired = firingTicks(KIND_BLASTER_BOLT, 1001);
  ASSERT_EQ(fired.size(), 41u);
  for (size_t i = 0; i < fired.size(); i++) EXPECT_EQ(fired[i], 25 * (int)i);
  EXPECT_EQ(world.weaponSlots[0].ammo, -1);

  GameObject* bolt = objectsOfKind(KIND_BLASTER_BOLT).back();
  EXPECT_FLOAT_EQ(bolt->x, 416);
  EXPECT_FLOAT_EQ(bolt->y, 316);
  EXPECT_NEAR(bolt->velX, 2, 1e-5);
  EXPECT_NEAR(bolt->velY, 0, 1e-5);
  EXPECT_EQ(bolt->sprite, nullptr);
  EXPECT_EQ(bolt->cellType, OWNER_SHIP);
}

// Bullets per trigger pull and pulls per tick: two guns every third tick,
// the Juggernaut's one minigun and the Doubleheader's pair every tick.
TEST_F(WeaponsTest, MachineGunRatesByModel) {
  struct Case {
    int model, bullets, spreadLow, spreadHigh;
  } cases[] = {{1, 2 * 20, -2, 3}, {4, 1 * 60, -4, 4}, {5, 2 * 60, -2, 3}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(c.model, 1);
    aimAt(100, 0);
    world.weaponSlots[1].ammo = 1000;
    world.weaponSlots[1].regenTimer = 100000;
    int made = 0;
    firingTicks(KIND_BULLET, 60, &made);
    EXPECT_EQ(made, c.bullets) << "model " << c.model;
    int low = 99, high = -99;
    for (GameObject* b : objectsOfKind(KIND_BULLET)) {
      low = std::min(low, (int)std::lround(b->angle));
      high = std::max(high, (int)std::lround(b->angle));
      EXPECT_NEAR(std::hypot(b->velX, b->velY), 2, 1e-5);
    }
    EXPECT_EQ(low, c.spreadLow) << "model " << c.model;
    EXPECT_EQ(high, c.spreadHigh) << "model " << c.model;
  }
}

// Over 600 ticks the miniguns pay a unit for about every other pull.
TEST_F(WeaponsTest, MinigunsPayHalfTheAmmunitionOnAverage) {
  for (int model : {4, 5}) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(model, 1);
    world.weaponSlots[1].ammo = 1000;
    world.weaponSlots[1].regenTimer = 100000;
    std::vector<int> fired = firingTicks(KIND_BULLET, 600);
    EXPECT_EQ(fired.size(), 600u) << "model " << model;
    int used = 1000 - world.weaponSlots[1].ammo;
    EXPECT_GT(used, 240) << "model " << model;
    EXPECT_LT(used, 360) << "model " << model;
  }
}

// Model 1's two guns sit 6 pixels either side of the centre, across the nose.
TEST_F(WeaponsTest, TwinGunsFireFromBothSidesOfTheNose) {
  select(1, 1);
  aimAt(0, 100);  // facing down: the guns are to the left and right
  fireWeapon(1);
  std::vector<GameObject*> bullets = objectsOfKind(KIND_BULLET);
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_NEAR(bullets[0]->x, 416 - 6, 1e-4);
  EXPECT_NEAR(bullets[1]->x, 416 + 6, 1e-4);
  EXPECT_NEAR(bullets[0]->y, 316, 1e-4);
}

// One unit pays for both of the Doubleheader's shots, 8 pixels either side of
// its centre; the ship is back where it was afterwards.
TEST_F(WeaponsTest, DoubleheaderFiresPairsForOneUnit) {
  struct Case {
    int slot, kind;
    float halfWidth, halfHeight;  // of what is placed at the muzzle
  } cases[] = {{2, KIND_MISSILE, 8, 4}, {0, KIND_BLASTER_BOLT, 0, 0}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(5, c.slot);
    world.weaponSlots[c.slot].ammo = c.slot == 0 ? -1 : 1;
    world.weaponSlots[c.slot].regenTimer = 100000;
    int made = 0;
    firingTicks(c.kind, 1, &made);
    EXPECT_EQ(made, 2) << "slot " << c.slot;
    EXPECT_EQ(world.weaponSlots[c.slot].ammo, c.slot == 0 ? -1 : 0);
    std::vector<GameObject*> shots = objectsOfKind(c.kind);
    ASSERT_EQ(shots.size(), 2u);
    // Facing right, +90 degrees is down the screen.
    EXPECT_NEAR(shots[0]->x + c.halfWidth, 416, 1);
    EXPECT_NEAR(shots[0]->y + c.halfHeight, 316 + 8, 1);
    EXPECT_NEAR(shots[1]->y + c.halfHeight, 316 - 8, 1);
    EXPECT_FLOAT_EQ(ship->x, 400);
    EXPECT_FLOAT_EQ(ship->y, 300);
  }
  // Out of missiles: the trigger does nothing until a unit comes back.
  select(5, 2);
  int made = 0;
  firingTicks(KIND_MISSILE, 100, &made);
  EXPECT_EQ(made, 0);
}

TEST_F(WeaponsTest, ShipMissileLeavesAlongTheFacing) {
  select(1, 2);
  aimAt(0, -100);
  fireWeapon(2);
  std::vector<GameObject*> missiles = objectsOfKind(KIND_MISSILE);
  ASSERT_EQ(missiles.size(), 1u);
  GameObject* m = missiles[0];
  EXPECT_EQ(m->x, 416 - 8);
  EXPECT_EQ(m->y, 316 - 4);
  EXPECT_NEAR(m->velX, 0, 1e-3);
  EXPECT_NEAR(m->velY, -4, 1e-4);
  EXPECT_NEAR(m->angle, -90, 1e-3);
  EXPECT_EQ(m->sprite, assetStore.missileSprite);
  EXPECT_EQ(m->cellType, OWNER_SHIP);
  EXPECT_EQ(m->frozenTicks, 0);
  EXPECT_EQ(m->life, 0);
}

// The ship's missiles carry its facing unchanged, so the sprite turns by the
// same rotation step as the ship (45 degrees is step 31, not 32); the swarm
// adds whole degrees only.
TEST_F(WeaponsTest, MissilesKeepTheFacingExactly) {
  for (float facing : {45.0f, 135.0f, -30.0f, 90.0f, 12.5f}) {
    for (int model : {1, 4}) {
      freeAllObjects(world);
      ship = makePlayerShip(400, 300, true);
      select(model, 2);
      ship->angle = facing;
      fireWeapon(2);
      for (GameObject* m : objectsOfKind(model == 4 ? KIND_SWARM_MISSILE : KIND_MISSILE)) {
        float scatter = m->angle - facing;
        EXPECT_EQ(scatter, (int)scatter) << "facing " << facing << " model " << model;
        if (model == 1) {
          EXPECT_EQ((int)(m->angle * 0.7111111), (int)(facing * 0.7111111));
        }
      }
    }
  }
}

// A cell aims at the ship's centre, ahead by the ship's velocity times a
// forty-fifth of the distance, at 4.5 pixels per tick; the missile is hostile.
TEST_F(WeaponsTest, CellMissileLeadsAMovingShip) {
  struct Case {
    float velX, velY;
  } cases[] = {{0, 0}, {2, -1.5f}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    ship->velX = c.velX;
    ship->velY = c.velY;
    GameObject* cell = createCell(nullptr, 850, 620, 6);
    cell->x += 0.7f;  // the launch point is truncated, the aim is not
    fireMissile(cell);
    std::vector<GameObject*> missiles = objectsOfKind(KIND_MISSILE);
    ASSERT_EQ(missiles.size(), 1u);
    GameObject* m = missiles[0];
    EXPECT_EQ(m->x, 850 - 8);
    EXPECT_EQ(m->y, 620 - 4);
    float t = std::hypot(cell->x - 400, cell->y - 300) / 45;
    float aimX = 416 + t * c.velX, aimY = 316 + t * c.velY;
    float expected = (float)(std::atan2(aimY - cell->y, aimX - cell->x) * 180 / 3.14159);
    EXPECT_NEAR(m->angle, expected, 1e-3);
    EXPECT_NEAR(headingOf(m), expected, 1e-3);
    EXPECT_NEAR(std::hypot(m->velX, m->velY), 4.5, 1e-4);
    EXPECT_EQ(m->cellType, OWNER_HOSTILE);
  }
}

// The Juggernaut's five swarm missiles leave staggered along the line of fire
// with headings spread over 30 degrees; their velocity is the facing's.
TEST_F(WeaponsTest, SwarmLeavesStaggeredAndSpread) {
  select(4, 2);
  fireWeapon(2);
  std::vector<GameObject*> swarm = objectsOfKind(KIND_SWARM_MISSILE);
  ASSERT_EQ(swarm.size(), 5u);
  for (GameObject* m : swarm) {
    float shift = m->x + 6 - 416;
    EXPECT_GE(shift, -8);
    EXPECT_LE(shift, 7);
    EXPECT_EQ(m->y, 316 - 3);
    EXPECT_GE(m->angle, -15);
    EXPECT_LE(m->angle, 14);
    EXPECT_NEAR(m->velX, 4, 1e-5);
    EXPECT_NEAR(m->velY, 0, 1e-5);
    EXPECT_GE(m->topSpeed, 0);
    EXPECT_LT(m->topSpeed, 50000);
    EXPECT_EQ(m->sprite, assetStore.swarmMissileSprite);
    EXPECT_EQ(m->cellType, OWNER_SHIP);
  }
  EXPECT_EQ(countKind(world.mainList, KIND_MISSILE), 0);
}

// The bomb slot drops one ring of pellets, the Doubleheader's included: only
// its blaster and missiles fire in pairs.
TEST_F(WeaponsTest, BombSlotDropsOneRing) {
  for (int model : {1, 5}) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(model, 4);
    world.weaponSlots[4].ammo = 5;
    world.weaponSlots[4].regenTimer = 100000;
    int made = 0;
    firingTicks(KIND_BOMB_PELLET, 1, &made);
    EXPECT_EQ(made, 180) << "model " << model;
    EXPECT_EQ(world.weaponSlots[4].ammo, 4);
    for (GameObject* p : objectsOfKind(KIND_BOMB_PELLET)) ASSERT_EQ(p->x, 416);
  }
}

// A laser fired against a wall ends at its first step of 2 pixels, still
// carves its hole there and leaves a beam about 2 long; in the open it runs
// to the arena's edge.
TEST_F(WeaponsTest, LaserStopsAtTheFirstWall) {
  arena.fillWall(418, 0, 2559, 1919);
  std::vector<std::vector<int>> carves;
  arena.onCarve([&](int x, int y, int r) { carves.push_back({x, y, r}); });
  select(1, 3);
  fireLaser();
  ASSERT_EQ(carves.size(), 1u);
  EXPECT_EQ(carves[0], (std::vector<int>{418, 316, 3}));
  EXPECT_TRUE(isOpen(418, 316));
  ASSERT_NE(world.activeBeam, nullptr);
  EXPECT_EQ(world.activeBeam->kind, KIND_LASER_BEAM);
  EXPECT_EQ(world.activeBeam->beamStartX, 416);
  EXPECT_EQ(world.activeBeam->beamStartY, 316);
  EXPECT_EQ(world.activeBeam->beamEndX, 418);
  EXPECT_EQ(world.activeBeam->beamEndY, 316);
  EXPECT_EQ(world.activeBeam->life, 16);
  EXPECT_EQ(world.activeBeam->x, 400);

  arena.fillOpen(0, 0, 2559, 1919);
  carves.clear();
  selectShip(3);  // the purple laser bites a little wider
  fireLaser();
  EXPECT_EQ(carves[0], (std::vector<int>{2560, 316, 4}));
  EXPECT_EQ(countKind(world.mainList, KIND_LASER_BEAM), 2);
}

// Per shot: a black cell takes 1 one time in three and warms up, every other
// cell 2 (3 from the purple laser) one time in two.
TEST_F(WeaponsTest, LaserDamageOdds) {
  struct Case {
    int model, type, damage;
    double odds;
  } cases[] = {{1, 8, 1, 1 / 3.0}, {3, 8, 1, 1 / 3.0}, {1, 0, 2, 0.5}, {3, 11, 3, 0.5}};
  const int shots = 3000;
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(c.model, 3);
    GameObject* cell = cellAhead(c.type, 200);
    int hits = 0;
    for (int i = 0; i < shots; i++) {
      int before = cell->health;
      fireLaser();
      int taken = before - cell->health;
      ASSERT_TRUE(taken == 0 || taken == c.damage) << taken;
      hits += taken != 0;
    }
    EXPECT_NEAR((double)hits / shots, c.odds, 0.04) << "model " << c.model << " type " << c.type;
    if (c.type == 8) {
      EXPECT_EQ(cell->red, std::min(255, 16 + hits));
      EXPECT_EQ(cell->green, 0);
    }
    EXPECT_EQ(world.activeBeam->beamEndY, 316);
    EXPECT_LT(world.activeBeam->beamEndX, 416 + 200 - cell->radius + 6) << "stopped at the membrane";
  }
}

// Whatever the draw, the laser slows a black cell by a tenth; the purple
// laser stops any cell dead.
TEST_F(WeaponsTest, LaserSlowsBlackCellsAndThePurpleLaserStopsCells) {
  struct Case {
    int model, type;
    float velXAfter;
  } cases[] = {{1, 8, 0.9f}, {3, 0, 0.0f}, {1, 0, -1}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(400, 300, true);
    select(c.model, 3);
    GameObject* cell = cellAhead(c.type, 200);
    cell->velX = 1;
    fireLaser();
    if (c.velXAfter >= 0)
      EXPECT_NEAR(cell->velX, c.velXAfter, 1e-6) << "model " << c.model << " type " << c.type;
    else
      EXPECT_GT(cell->velX, 1) << "pushed away, not stopped";
  }
}

// The beam lives 16 ticks; activeBeam lets go of it when it dies, and also
// when a new arena clears it away.
TEST_F(WeaponsTest, ActiveBeamIsDroppedWhenItDies) {
  select(1, 3);
  fireLaser();
  GameObject* beam = world.activeBeam;
  for (int i = 0; i < 15; i++) updateObject(beam);
  EXPECT_EQ(world.activeBeam, beam);
  EXPECT_FALSE(beam->dead);
  updateObject(beam);
  EXPECT_TRUE(beam->dead);
  EXPECT_EQ(world.activeBeam, nullptr);

  fireLaser();
  ASSERT_NE(world.activeBeam, nullptr);
  clearArena();
  updateObjects();
  EXPECT_EQ(world.activeBeam, nullptr);
  EXPECT_EQ(countKind(world.mainList, KIND_LASER_BEAM), 0);
}

int litPixels(BITMAP* bitmap) {
  int n = 0;
  for (int y = 0; y < bitmap->h; y++)
    for (int x = 0; x < bitmap->w; x++) n += getpixel(bitmap, x, y) != makecol(0, 0, 0);
  return n;
}

// Only the newest beam is drawn, from wherever the ship's centre is now, and
// it thins as it ages.
TEST_F(WeaponsTest, OnlyTheNewestBeamIsDrawnAttachedToTheShip) {
  select(1, 3);
  fireLaser();
  GameObject* old = world.activeBeam;
  fireLaser();
  GameObject* beam = world.activeBeam;
  ASSERT_NE(old, beam);

  clear_bitmap(session.backBuffer);
  drawObject(old);
  EXPECT_EQ(litPixels(session.backBuffer), 0);

  ship->x += 10;
  ship->y += 20;
  int firedX = beam->beamStartX, firedY = beam->beamStartY;
  drawObject(beam);
  EXPECT_EQ(beam->beamStartX, firedX) << "drawing leaves the beam as it was fired";
  EXPECT_EQ(beam->beamStartY, firedY);
  EXPECT_NEAR(pixelAt(session.backBuffer, 426, 336).r, 200, 2) << "the beam's core, red";
  int wide = litPixels(session.backBuffer);

  beam->life = 3;  // thickness trunc(3 / 16 x 15) = 2
  clear_bitmap(session.backBuffer);
  drawObject(beam);
  int thin = litPixels(session.backBuffer);
  EXPECT_GT(thin, 0);
  EXPECT_LT(thin * 4, wide);

  selectShip(3);
  clear_bitmap(session.backBuffer);
  drawObject(beam);
  Rgb core = pixelAt(session.backBuffer, 426, 336);
  EXPECT_NEAR(core.r, 100, 2);
  EXPECT_NEAR(core.b, 200, 2);
}

// Through the real loop: a held laser fires every tick and plays its sound
// every 30 ticks. Each new beam is appended behind the ship and so already
// ages once in the tick it is made.
TEST_F(WeaponsTest, HeldLaserSoundsEvery30Ticks) {
  world.cellCount = 1;  // a wave is on
  select(1, 3);
  TickHarness loop;
  loop.pressButtons(1);
  loop.beforeEachTick([&](int) { aimAt(100, 0); });
  std::vector<int> sounded;
  for (int t = 0; t < 70; t++) {
    loop.run(1);
    if (world.laserSoundTimer == 29) sounded.push_back(t);
    ASSERT_NE(world.activeBeam, nullptr);
    EXPECT_EQ(world.activeBeam->life, 15);
  }
  EXPECT_EQ(sounded, (std::vector<int>{0, 30, 60}));
  EXPECT_EQ(countKind(world.mainList, KIND_LASER_BEAM), 15) << "the older beams run out";
}

// Standing off inside 400 pixels, a cell fires a bolt along its heading when
// its countdown runs out, then waits its shot period again.
TEST_F(WeaponsTest, StandOffCellFiresABoltWhenItsCountdownEnds) {
  GameObject* cell = createCell(nullptr, 716, 316, 11);
  cell->behaviour = BEHAVIOUR_STAND_OFF;
  cell->shotTimer = 1;
  updateCell(cell);
  std::vector<GameObject*> bolts = objectsOfKind(KIND_CELL_BOLT);
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_NEAR(bolts[0]->angle, 180, 1e-3);
  EXPECT_NEAR(bolts[0]->velX, -2, 1e-4);
  EXPECT_EQ(bolts[0]->x, 716);
  EXPECT_EQ(bolts[0]->cellType, OWNER_SHIP) << "ordinary cells' bolts carry no hostile mark";
  EXPECT_EQ(cell->shotTimer, cell->shotPeriod);
  updateCell(cell);
  EXPECT_EQ(countKind(world.mainList, KIND_CELL_BOLT), 1);
}

// A seeking grey cell with a clear line fires a hostile missile at the ship.
TEST_F(WeaponsTest, GreyCellFiresAMissileOnAClearLine) {
  GameObject* cell = createCell(nullptr, 816, 316, 6);
  cell->behaviour = BEHAVIOUR_SEEK;
  updateCell(cell);
  std::vector<GameObject*> missiles = objectsOfKind(KIND_MISSILE);
  ASSERT_EQ(missiles.size(), 1u);
  EXPECT_EQ(missiles[0]->cellType, OWNER_HOSTILE);
  EXPECT_LT(missiles[0]->velX, -4);
  EXPECT_EQ(cell->life, 70);
}

}  // namespace
