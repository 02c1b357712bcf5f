// Shots in flight, stepped through the dispatcher: what bullets, blaster
// bolts, missiles and cell bolts hit, how they end, and the sub-step they end in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/tick.h"
#include "base/assets.h"
#include "base/objects.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/membrane.h"
#include "sim/object_sizes.h"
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

// Cells, shots and a ship (32 x 32, centre (216, 316)) around y = 316, within
// reach of the view at the world's corner so every effect is made.
class ProjectilesTest : public ::testing::Test {
 protected:
  CellWorld arena{32};
  SavedShipState saved;
  BITMAP* savedMissile = assetStore.missileSprite;
  BITMAP* savedSwarm = assetStore.swarmMissileSprite;
  GameObject* ship = nullptr;
  std::vector<std::vector<int>> carves;

  void SetUp() override {
    assetStore.missileSprite = create_bitmap(16, 8);
    assetStore.swarmMissileSprite = create_bitmap(12, 6);
    settings.lightFlashes = 1;
    ship = arena.addShip(200, 300);
    world.cameraX = world.cameraY = 0;
    arena.onCarve([this](int x, int y, int r) { carves.push_back({x, y, r}); });
  }

  void TearDown() override {
    freeAllObjects(world);
    destroy_bitmap(assetStore.missileSprite);
    destroy_bitmap(assetStore.swarmMissileSprite);
    assetStore.missileSprite = savedMissile;
    assetStore.swarmMissileSprite = savedSwarm;
  }

  // A fresh arena with only the ship.
  void reset() {
    freeAllObjects(world);
    ship = arena.addShip(200, 300);
  }

  GameObject* cellAt(int type, int x, int y) {
    GameObject* cell = createCell(nullptr, x, y, type);
    cell->health = 100000;
    carves.clear();  // the cell's own clearing
    return cell;
  }

  GameObject* shot(int kind, float x, float y, float velX, float velY, int mark = OWNER_SHIP) {
    GameObject* o = newObject(kind);
    o->x = x;
    o->y = y;
    o->velX = velX;
    o->velY = velY;
    o->angle = (float)(std::atan2(velY, velX) * 180 / 3.14159);
    o->cellType = mark;
    ObjectSize size = kind == KIND_SWARM_MISSILE ? SWARM_MISSILE_SIZE : MISSILE_SIZE;
    if (kind == KIND_MISSILE || kind == KIND_SWARM_MISSILE) o->halfW = size.w / 2, o->halfH = size.h / 2;
    if (kind == KIND_MISSILE) o->sprite = assetStore.missileSprite;
    if (kind == KIND_SWARM_MISSILE) o->sprite = assetStore.swarmMissileSprite;
    addObject(world, o);
    return o;
  }

  // Updates only this object, a tick at a time, until it is dead; the ticks
  // it took, or -1.
  int ticksUntilDead(GameObject* o, int maxTicks) {
    for (int t = 1; t <= maxTicks; t++) {
      updateObject(o);
      if (o->dead) return t;
    }
    return -1;
  }
};

float speedOf(const GameObject* o) { return std::hypot(o->velX, o->velY); }

// The blasts' fiery rings on the overlay list as (x, y, final radius).
std::vector<std::vector<int>> blastRings() {
  std::vector<std::vector<int>> rings;
  for (GameObject* o = world.overlayList; o; o = o->next)
    rings.push_back({(int)o->x, (int)o->y, (int)o->velY});
  return rings;
}

// A bullet grazing an armoured cell is thrown off radially at its own speed as
// often as it touches, does no harm, and flies on.
TEST_F(ProjectilesTest, BulletsBounceOffArmouredCellsAtUnchangedSpeed) {
  GameObject* cell = cellAt(6, 600, 316);
  int health = cell->health;
  GameObject* bullet = shot(KIND_BULLET, 480, 316 - 20, 2, 0);
  int deflections = 0;
  for (int t = 0; t < 40; t++) {
    float velX = bullet->velX, velY = bullet->velY;
    updateObject(bullet);
    ASSERT_FALSE(bullet->dead);
    if (bullet->velX == velX && bullet->velY == velY) continue;
    deflections++;
    EXPECT_NEAR(speedOf(bullet), 2, 1e-5);
    float outward = std::atan2(bullet->y - cell->y, bullet->x - cell->x);
    EXPECT_NEAR(std::atan2(bullet->velY, bullet->velX), outward, 0.05);
  }
  EXPECT_GE(deflections, 1);
  EXPECT_EQ(cell->health, health);
  EXPECT_GT(countKind(world.backList, KIND_PARTICLE), 0) << "sparks";
  EXPECT_LT(bullet->x, 600 - cell->radius) << "sent back out";
  EXPECT_TRUE(carves.empty());
}

// Deflected inside a wall, the bullet ends there all the same.
TEST_F(ProjectilesTest, DeflectedBulletInAWallStillEnds) {
  GameObject* cell = cellAt(6, 600, 316);
  int edge = 600 - cell->radius;
  arena.fillWall(edge - 5, 0, edge - 3, 1919);
  GameObject* bullet = shot(KIND_BULLET, (float)(edge - 4), 316, 0.5f, 0);
  updateObject(bullet);
  EXPECT_TRUE(bullet->dead);
  EXPECT_LT(bullet->velX, 0) << "deflected first";
  ASSERT_EQ(carves.size(), 1u);
  EXPECT_EQ(carves[0][2], 3);
}

// Each kind ends in the sub-step that reaches the membrane: the bullet's
// second of six, the bolt's second of three; it is not stepped further.
TEST_F(ProjectilesTest, ShotsEndInTheSubStepTheyHit) {
  struct Case {
    int kind, lowDamage, highDamage, hole;
  } cases[] = {{KIND_BULLET, 1, 2, 3}, {KIND_BLASTER_BOLT, 10, 10, 15}};
  for (const Case& c : cases) {
    reset();
    GameObject* cell = cellAt(0, 600, 316);
    int contact = 600 - cell->radius - 5;  // the first whole pixel in reach
    float start = contact - 4 + 0.5f;
    GameObject* s = shot(c.kind, start, 316, 2, 0);
    int health = cell->health;
    updateObject(s);
    EXPECT_TRUE(s->dead) << c.kind;
    EXPECT_FLOAT_EQ(s->x, start + 4) << "two sub-steps, no more";
    int taken = health - cell->health;
    EXPECT_GE(taken, c.lowDamage);
    EXPECT_LE(taken, c.highDamage);
    EXPECT_GT(cell->velX, 0) << "pushed away";
    ASSERT_EQ(carves.size(), 1u);
    EXPECT_EQ(carves[0], (std::vector<int>{contact, 316, c.hole}));
  }
}

// Blaster bolts fly until something stops them: the arena's edge is wall.
TEST_F(ProjectilesTest, BlasterBoltEndsAtTheArenaEdge) {
  GameObject* bolt = shot(KIND_BLASTER_BOLT, 2400, 316, 2, 0);
  EXPECT_EQ(ticksUntilDead(bolt, 100), 27);
  EXPECT_EQ(carves.back(), (std::vector<int>{2560, 316, 15}));
}

// A powered missile is sent back by a black cell at twice its speed, now
// hostile, and hurts the ship when it gets within 15 pixels of its centre:
// 10 for the hit plus what its blast's shake takes.
TEST_F(ProjectilesTest, MissileTurnedBackByABlackCellHurtsTheShip) {
  GameObject* cell = cellAt(8, 600, 320);
  GameObject* missile = shot(KIND_MISSILE, 300, 316, 4, 0);  // centre (308, 320)
  int t = 0;
  while (missile->cellType == OWNER_SHIP && t++ < 200) updateObject(missile);
  ASSERT_EQ(missile->cellType, OWNER_HOSTILE);
  EXPECT_FALSE(missile->dead);
  EXPECT_FLOAT_EQ(missile->velX, -8);
  EXPECT_FLOAT_EQ(missile->angle, -180);
  EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), 15);
  EXPECT_EQ(cell->health, 100000);

  int back = ticksUntilDead(missile, 100);
  ASSERT_GT(back, 0);
  EXPECT_LE(std::fabs(missile->x + 8 - 216), 15 + 8);
  EXPECT_GT(world.shakeAmount, 0) << "the blast went off beside the ship";
  EXPECT_FLOAT_EQ(world.shipHealth, 100 - 10 - (int)(0.15f * world.shakeAmount));
  EXPECT_EQ(cell->health, 100000);
}

// A black cell swallows a swarm missile outright: no blast, no harm to it.
TEST_F(ProjectilesTest, SwarmMissileVanishesAtABlackCell) {
  GameObject* cell = cellAt(8, 600, 319);
  GameObject* missile = shot(KIND_SWARM_MISSILE, 560 - cell->radius, 316, 4, 0);
  missile->topSpeed = 0;
  int t = ticksUntilDead(missile, 30);
  ASSERT_GT(t, 0);
  EXPECT_EQ(cell->health, 100000);
  EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), 15);
  EXPECT_EQ(countKind(world.overlayList, KIND_RING), 0) << "no blast";
}

// A black cell closer than 300 pixels to a powered missile flinches from it.
TEST_F(ProjectilesTest, BlackCellsFlinchFromNearMissiles) {
  struct Case {
    int cellX;
    bool flinches;
  } cases[] = {{600, true}, {700, false}};
  for (const Case& c : cases) {
    reset();
    GameObject* cell = cellAt(8, c.cellX, 320);
    cell->velX = 1;
    // Its centre is (308, 320) after its move.
    GameObject* missile = shot(KIND_MISSILE, 300 - 4, 316, 4, 0);
    updateObject(missile);
    EXPECT_FLOAT_EQ(cell->velX, c.flinches ? 0.8f : 1) << c.cellX;
  }
}

// What a touched cell takes: the hit itself, from a single missile 25 more
// when the cell's centre is within 50 pixels of the missile, and up to 19 from
// the blast; a hostile missile passes through armoured cells; a frozen missile
// does not fear black cells.
TEST_F(ProjectilesTest, MissileHitsByOwnerAndCellType) {
  struct Case {
    int kind, mark, type, frozen, damage;
  } cases[] = {
      {KIND_MISSILE, OWNER_SHIP, 0, 0, 100},     {KIND_MISSILE, OWNER_SHIP, 6, 0, 100},
      {KIND_MISSILE, OWNER_HOSTILE, 0, 0, 100},  {KIND_MISSILE, OWNER_HOSTILE, 6, 0, 0},
      {KIND_MISSILE, OWNER_SHIP, 8, 30, 100},    {KIND_SWARM_MISSILE, OWNER_SHIP, 0, 0, 30},
      {KIND_SWARM_MISSILE, OWNER_SHIP, 8, 30, 30},
  };
  for (const Case& c : cases) {
    reset();
    ship->x = 100;  // far from every missile
    ship->y = 1000;
    GameObject* cell = cellAt(c.type, 600, 320);
    GameObject* missile =
        shot(c.kind, (float)(600 - cell->radius - 3), 316, c.frozen ? 0.0f : 0.5f, 0, c.mark);
    missile->frozenTicks = c.frozen;
    missile->topSpeed = 0;
    updateObject(missile);
    bool nearBlast = std::hypot(missile->x - 600, missile->y - 320) <= 50;
    int shove = c.damage > 0 && c.kind == KIND_MISSILE && nearBlast ? 25 : 0;
    int blast = 100000 - cell->health - c.damage - shove;
    EXPECT_EQ((bool)missile->dead, c.damage > 0);
    if (c.damage == 0) {
      EXPECT_EQ(blast, 0) << "passed through";
      continue;
    }
    EXPECT_GE(blast, 1) << "kind " << c.kind << " mark " << c.mark << " type " << c.type;
    EXPECT_LE(blast, 19) << "kind " << c.kind << " mark " << c.mark << " type " << c.type;
  }
}

// A missile bursting on a wall gives 25 more to the first cell whose centre
// lies within 50 pixels of the missile, pushed the less the nearer it is (not
// at all at 0); a cell further out only feels the blast.
TEST_F(ProjectilesTest, MissileBlastHurtsTheFirstCellWithin50Pixels) {
  struct Case {
    float distance;
    int damage;
  } cases[] = {{40, 25}, {0, 25}, {50.5f, 0}};
  for (const Case& c : cases) {
    reset();
    GameObject* cell = cellAt(2, 600, 316);
    float mx = 600 + c.distance;
    arena.fillWall((int)mx, 300, (int)mx + 30, 330);
    GameObject* missile = shot(KIND_MISSILE, mx - 0.5f, 316, 0.5f, 0);
    updateObject(missile);
    ASSERT_TRUE(missile->dead) << "burst on the wall";
    int blast = 100000 - cell->health - c.damage;  // the size-40 blast's own share
    EXPECT_GE(blast, 0) << c.distance;
    EXPECT_LE(blast, 19) << c.distance;
    EXPECT_FALSE(std::isnan(cell->velX));
    for (int i = 0; i < cell->radius; i++)
      ASSERT_FALSE(std::isnan(cell->membrane[i].radialVelocity)) << c.distance;
    if (c.distance == 40) {
      EXPECT_LT(cell->velX, 0) << "shoved away from the blast";
    }
    arena.fillOpen(0, 0, 2559, 1919);
  }
}

// Two single missiles within 13 pixels both end in the same pass: a size-24
// blast on the other missile's corner, the usual size-40 one on this one.
TEST_F(ProjectilesTest, TwoMissilesMeeting) {
  struct Case {
    float gap;
    bool meet;
  } cases[] = {{12, true}, {13, true}, {14, false}};
  for (const Case& c : cases) {
    reset();
    GameObject* a = shot(KIND_MISSILE, 500 - 4, 500, 4, 0);  // moves to 500 first
    GameObject* b = shot(KIND_MISSILE, 500 + c.gap, 500, -4, 0);
    updateObject(a);
    EXPECT_EQ((bool)a->dead, c.meet) << c.gap;
    EXPECT_EQ(b->life, c.meet ? -1 : 0) << c.gap;
    if (!c.meet) continue;
    auto expected = std::vector<std::vector<int>>{{508, 504, 60}, {(int)b->x, 500, 36}};
    EXPECT_EQ(blastRings(), expected) << "newest first";
    float bx = b->x;
    updateObject(b);
    EXPECT_TRUE(b->dead);
    EXPECT_EQ(b->x, bx) << "an ended missile is not stepped again";
  }
  // A swarm missile meets single missiles, but not its own kind.
  reset();
  GameObject* swarm = shot(KIND_SWARM_MISSILE, 500, 500, 0, 0);
  GameObject* other = shot(KIND_SWARM_MISSILE, 504, 500, 0, 0);
  swarm->frozenTicks = other->frozenTicks = 30;
  updateObject(swarm);
  EXPECT_FALSE(swarm->dead);
  GameObject* single = shot(KIND_MISSILE, 500, 500, 0, 0);
  single->frozenTicks = 30;
  updateObject(swarm);
  EXPECT_TRUE(swarm->dead);
  EXPECT_EQ(single->life, -1);
}

// Frozen with no speed, a missile hangs where it is for 59 ticks and bursts
// on the 59th, when its freeze is down to 1; it burns no fuel meanwhile.
TEST_F(ProjectilesTest, FrozenMissileBursts59TicksLater) {
  GameObject* missile = shot(KIND_MISSILE, 500, 500, 0, 0);
  missile->frozenTicks = 60;
  EXPECT_EQ(ticksUntilDead(missile, 100), 59);
  EXPECT_EQ(missile->x, 500);
  EXPECT_EQ(missile->y, 500);
  EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 0);
  EXPECT_EQ(blastRings(), (std::vector<std::vector<int>>{{508, 504, 60}})) << "where it hung";
}

// A powered missile bursts when its centre enters a wall. A single missile
// keeps its heading; a swarm missile weaves at 4.25 within 30 degrees of its
// own.
TEST_F(ProjectilesTest, PoweredFlight) {
  GameObject* single = shot(KIND_MISSILE, 300, 500, 4, 0);
  GameObject* swarm = shot(KIND_SWARM_MISSILE, 300, 600, 4, 0);
  swarm->topSpeed = 1234;
  for (int t = 0; t < 60; t++) {
    world.gameTicks = t;
    updateObject(single);
    updateObject(swarm);
    EXPECT_EQ(single->velX, 4);
    EXPECT_NEAR(speedOf(swarm), 4.25, 1e-4);
    float course = std::atan2(swarm->velY, swarm->velX) * 180 / 3.14159f;
    EXPECT_NEAR(course, 30 * std::sin(0.1 * (t + 1234)), 1e-2);
  }
  arena.fillWall(0, 0, 2559, 1919);
  updateObject(single);
  EXPECT_TRUE(single->dead);
}

// Cell bolts pass through cells and hurt the ship by the closing speed,
// handing it their velocity.
TEST_F(ProjectilesTest, CellBoltHitsTheShipThroughCells) {
  GameObject* cell = cellAt(0, 300, 316);
  ship->velX = 1.5f;
  GameObject* bolt = shot(KIND_CELL_BOLT, 400, 316, -2, 0);
  int t = ticksUntilDead(bolt, 200);
  ASSERT_GT(t, 0);
  EXPECT_NEAR(bolt->x, 216 + 10, 2);
  EXPECT_FLOAT_EQ(world.shipHealth, 100 - (int)(4 * (1.5f + 2)));
  EXPECT_EQ(ship->velX, -2);
  EXPECT_EQ(ship->velY, 0);
  EXPECT_EQ(cell->health, 100000);
  ASSERT_EQ(carves.size(), 1u);
  EXPECT_EQ(carves[0][2], 15);
}

// The owner mark picks the trail: orange-bound for hostile bolts (the final
// cell's), cyan-to-blue for the others.
TEST_F(ProjectilesTest, CellBoltTrailsByOwnerMark) {
  struct Case {
    int mark;
    Rgb start, end;
  } cases[] = {{OWNER_HOSTILE, {16, 255, 128}, {255, 190, 0}},
               {OWNER_SHIP, {16, 255, 255}, {16, 16, 255}}};
  for (const Case& c : cases) {
    reset();
    while (world.backList) removeObject(world, world.backList, &world.backList);
    GameObject* bolt = shot(KIND_CELL_BOLT, 500, 500, 0, 2, c.mark);
    updateObject(bolt);
    EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 2) << "one per sub-step";
    GameObject* p = world.backList;
    EXPECT_EQ((Rgb{p->startRed, p->startGreen, p->startBlue}), c.start);
    EXPECT_EQ((Rgb{p->endRed, p->endGreen, p->endBlue}), c.end);
  }
}

// Both kinds of bolt end on a wall with a 15-pixel hole; only a hostile one
// (the final cell's) bursts into a size-16 blast as well.
TEST_F(ProjectilesTest, CellBoltEndingsByOwnerMark) {
  struct Case {
    int mark, flamePuffs;
  } cases[] = {{OWNER_HOSTILE, 16 / 3}, {OWNER_SHIP, 0}};
  for (const Case& c : cases) {
    reset();
    carves.clear();
    arena.fillWall(503, 0, 600, 1919);
    GameObject* bolt = shot(KIND_CELL_BOLT, 500, 500, 2, 0, c.mark);
    updateObject(bolt);
    EXPECT_TRUE(bolt->dead);
    EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), c.flamePuffs) << c.mark;
    EXPECT_EQ(countKind(world.mainList, KIND_SMOKE_PUFF), c.flamePuffs) << c.mark;
    ASSERT_FALSE(carves.empty());
    EXPECT_EQ(carves.back(), (std::vector<int>{504, 500, 15}));
    arena.fillOpen(0, 0, 2559, 1919);
  }
}

// A bullet is a 3 x 3 block of a light colour; a missile its sprite.
TEST_F(ProjectilesTest, BulletsAndMissilesAreDrawn) {
  GameObject* bullet = shot(KIND_BULLET, 100.7f, 80.2f, 0, 0);
  clear_bitmap(session.backBuffer);
  drawObject(bullet);
  for (int y = 79; y <= 81; y++) {
    for (int x = 99; x <= 101; x++) {
      Rgb c = pixelAt(session.backBuffer, x, y);
      EXPECT_GE(c.r, 100);
      EXPECT_LT(c.r, 200);
      EXPECT_GE(c.b, 100);
    }
  }
  EXPECT_EQ(pixelAt(session.backBuffer, 102, 80), (Rgb{0, 0, 0}));

  clear_to_color(assetStore.missileSprite, makecol(250, 250, 0));
  GameObject* missile = shot(KIND_MISSILE, 200, 200, 0, 4);  // pointing down
  clear_bitmap(session.backBuffer);
  drawObject(missile);
  EXPECT_EQ(pixelAt(session.backBuffer, 208, 204), (Rgb{250, 250, 0}));
  EXPECT_EQ(pixelAt(session.backBuffer, 208, 210), (Rgb{250, 250, 0})) << "turned upright";
}

}  // namespace
