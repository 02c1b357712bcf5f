// Bombs and ice cracks: the ring of pellets from the ship and from cells,
// pellets against walls, cells, missiles and the ship with their end effects,
// the cracks that branch and paint the walls, and the cells' bomb hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "app/tick.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/bombs.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/membrane.h"
#include "sim/particles.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

class BombTest : public ::testing::Test {
 protected:
  CellWorld arena{32};
  SavedShipState saved;

  void SetUp() override {
    settings.lightFlashes = 1;
    world.cameraX = 700;
    world.cameraY = 700;
  }

  // A pellet at rest at (x, y): owner mark 0 or -1, a heading or FIRE_PELLET.
  GameObject* pelletAt(float x, float y, int owner, float angle = 0) {
    GameObject* pellet = newObject(KIND_BOMB_PELLET);
    pellet->x = x;
    pellet->y = y;
    pellet->angle = angle;
    pellet->life = 200;
    pellet->cellType = owner;
    addObject(world, pellet);
    return pellet;
  }

  // A pellet of the ship's at rest on the cell's membrane, right of its centre.
  GameObject* pelletOnMembrane(GameObject* cell, float angle = 0) {
    return pelletAt(cell->x + cell->radius, cell->y, 0, angle);
  }

  GameObject* cellOfType(int type, float x = 1000, float y = 1000) {
    GameObject* cell = createCell(nullptr, (int)x, (int)y, type);
    cell->health = cell->maxHealth = 1000;
    return cell;
  }
};

TEST_F(BombTest, BombReleasesARingOf180PelletsFromItsOwner) {
  struct Case {
    const char* owner;
    int model;
    bool fire, hostile;
    Rgb ring;
    int sparks;
  } cases[] = {
      {"ship", 1, false, false, {32, 128, 255}, 15},
      {"Crimson Wing", 2, true, false, {255, 32, 32}, 15},
      {"cell", 2, false, true, {32, 128, 255}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    freeAllObjects(world);
    GameObject* ship = arena.addShip(1000.7f, 1000.2f);  // centre (1016.7, 1016.2)
    ship->shipModel = c.model;
    GameObject* owner = ship;
    int cx = 1016, cy = 1016;
    if (c.hostile) {
      owner = cellOfType(7, 1200, 900);
      owner->x = 1200.9f;
      cx = 1200;
      cy = 900;
    }
    dropBomb(owner);
    std::vector<GameObject*> pellets = objectsOfKind(world.mainList, KIND_BOMB_PELLET);
    ASSERT_EQ(pellets.size(), 180u);
    for (int i = 0; i < 180; i++) {
      GameObject* p = pellets[i];
      float heading = 2.0f * i * 0.01745328f;
      EXPECT_EQ(p->x, cx);
      EXPECT_EQ(p->y, cy);
      EXPECT_NEAR(p->velX, 4 * std::cos(heading), 1e-5) << i;
      EXPECT_NEAR(p->velY, 4 * std::sin(heading), 1e-5) << i;
      EXPECT_EQ(p->angle, c.fire ? 1.0f : 2.0f * i);
      EXPECT_EQ(p->life, 200);
      EXPECT_EQ(p->cellType, c.hostile ? -1 : 0);
    }
    ASSERT_EQ(countKind(world.overlayList, KIND_RING), 1);
    EXPECT_EQ(world.overlayList->velX, 4);
    EXPECT_EQ(world.overlayList->velY, 64);
    EXPECT_FLOAT_EQ(world.overlayList->thrust, 2.25f);
    EXPECT_EQ(rgbOf(world.overlayList->colour), c.ring);
    EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), c.sparks);
  }
}

// In open space a pellet lives 200 ticks and flies 800 pixels.
TEST_F(BombTest, PelletRunsOutAfter200TicksInOpenSpace) {
  GameObject* pellet = pelletAt(100, 1000, 0, 0);
  pellet->velX = 4;
  for (int tick = 1; tick < 200; tick++) {
    updateObject(pellet);
    ASSERT_FALSE(pellet->dead) << tick;
  }
  updateObject(pellet);
  EXPECT_TRUE(pellet->dead);
  EXPECT_EQ(pellet->x, 900);
}

// A bomb in a pocket too small to leave: every pellet strikes the wall on its
// first step; freeze pellets start ice cracks there about three times in ten.
TEST_F(BombTest, PelletsStrikingWallsStartIceCracksAboutThreeInTen) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  int cracks = 0, pellets = 0;
  for (unsigned seed = 1; seed <= 10; seed++) {
    freeAllObjects(world);
    seedRandom(seed);
    GameObject* ship = arena.addShip(1000, 1000);
    arena.fillOpen(1015, 1015, 1017, 1017);
    dropBomb(ship);
    std::vector<GameObject*> ring = objectsOfKind(world.mainList, KIND_BOMB_PELLET);
    std::vector<std::pair<int, int>> ends;
    for (GameObject* p : ring) {
      updateObject(p);  // each pellet alone, so new cracks are not yet stepped
      ASSERT_TRUE(p->dead);
      ends.push_back({(int)p->x, (int)p->y});
    }
    for (GameObject* crack : objectsOfKind(world.mainList, KIND_ICE_CRACK)) {
      EXPECT_EQ(crack->life, 3);
      int heading = (int)crack->angle;
      ASSERT_EQ(heading % 2, 0);
      ASSERT_EQ(crack->angle, heading);
      EXPECT_EQ((int)crack->x, ends[heading / 2].first);
      EXPECT_EQ((int)crack->y, ends[heading / 2].second);
      cracks++;
    }
    pellets += (int)ring.size();
  }
  EXPECT_GT(cracks, pellets * 0.24);
  EXPECT_LT(cracks, pellets * 0.34);

}

// An ending fire pellet bursts four times in ten into a blast of size 13 (four
// flame puffs, all lit at once) with a 16-pixel hole at the pellet.
TEST_F(BombTest, FirePelletsEndInSmallBlastsAndHolesFourTimesInTen) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  std::multiset<std::pair<int, int>> holes;
  arena.onCarve([&](int x, int y, int radius) {
    if (radius == 16) holes.insert({x, y});
  });
  int pellets = 0, blasts = 0;
  for (unsigned seed = 1; seed <= 5; seed++) {
    freeAllObjects(world);
    holes.clear();
    seedRandom(seed);
    GameObject* ship = arena.addShip(1000, 1000);
    ship->shipModel = 2;
    arena.fillOpen(1015, 1015, 1017, 1017);
    dropBomb(ship);
    std::multiset<std::pair<int, int>> ends;
    for (GameObject* p : objectsOfKind(world.mainList, KIND_BOMB_PELLET)) {
      // Wall again around the pocket, so one pellet's hole does not let the next fly on.
      arena.fillWall(980, 980, 1050, 1050);
      arena.fillOpen(1015, 1015, 1017, 1017);
      updateObject(p);
      ASSERT_TRUE(p->dead);
      ends.insert({(int)p->x, (int)p->y});
      pellets++;
    }
    std::vector<GameObject*> flames = objectsOfKind(world.mainList, KIND_FLAME_PUFF);
    EXPECT_EQ(flames.size(), 4 * holes.size());
    EXPECT_EQ(countKind(world.mainList, KIND_SMOKE_PUFF), (int)flames.size());
    for (GameObject* flame : flames) EXPECT_EQ(flame->life, 20);
    EXPECT_EQ(countKind(world.mainList, KIND_ICE_CRACK), 0) << "fire pellets start no cracks";
    for (const auto& hole : holes) EXPECT_GE(ends.count(hole), 1u);
    blasts += (int)holes.size();
  }
  EXPECT_GT(blasts, pellets * 0.33);
  EXPECT_LT(blasts, pellets * 0.47);
}

// A fire pellet touching a cell burns it for 3 and slows it; it has ended, so
// it may burst as well.
TEST_F(BombTest, FirePelletBurnsTheCellItTouches) {
  for (unsigned seed = 1; seed <= 10; seed++) {
    freeAllObjects(world);
    seedRandom(seed);
    GameObject* cell = cellOfType(0);
    cell->velX = 1;
    GameObject* pellet = pelletOnMembrane(cell, FIRE_PELLET);
    updateObject(pellet);
    EXPECT_TRUE(pellet->dead);
    EXPECT_EQ(cell->frozenTicks, 0);
    if (countKind(world.mainList, KIND_FLAME_PUFF) == 0) {
      EXPECT_EQ(cell->health, 997);
      EXPECT_FLOAT_EQ(cell->velX, 0.7f);
    } else {  // the pellet burst too, its blast of 13 reaching the cell's centre
      float f = 1 - cell->radius / 65.0f;
      EXPECT_EQ(cell->health, 997 - (int)(64 * f * 0.3f));
    }
  }
}

// Type 7 feeds on the cold, one hit in four adding a membrane point, up to
// twice its type's base radius, and is never hurt.
TEST_F(BombTest, FreezePelletsGrowTypeSevenUpToTwiceItsBaseRadiusWithoutDamage) {
  GameObject* cell = cellOfType(7);
  int start = cell->radius, cap = 2 * cellTypes[7].baseRadius;
  ASSERT_EQ(cap, 80);
  int hits = 0;
  for (; hits < 100; hits++) updateObject(pelletOnMembrane(cell));
  int grown = cell->radius - start;
  EXPECT_GT(grown, 10);
  EXPECT_LT(grown, 40);
  while (cell->radius < cap && hits < 2000) {
    GameObject* pellet = pelletOnMembrane(cell);
    updateObject(pellet);
    ASSERT_TRUE(pellet->dead) << "the pellet stops at the membrane";
    hits++;
  }
  for (int i = 0; i < 200; i++) updateObject(pelletOnMembrane(cell));
  EXPECT_EQ(cell->radius, cap);
  EXPECT_EQ(cell->health, 1000);
  EXPECT_EQ(cell->frozenTicks, 0);
}

// Type 6 turns bluer by 2 per hit within 0..255, stops and freezes for 30.
TEST_F(BombTest, FreezePelletsBlueAndStopTypeSix) {
  struct Case {
    int red, green, blue, frozen;
    Rgb after;
  } cases[] = {{128, 128, 128, 0, {126, 126, 130}}, {1, 0, 254, 80, {0, 0, 255}},
               {2, 3, 255, 5, {0, 1, 255}}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    GameObject* cell = cellOfType(6);
    cell->red = c.red;
    cell->green = c.green;
    cell->blue = c.blue;
    cell->frozenTicks = c.frozen;
    cell->velX = 2;
    cell->velY = -1;
    updateObject(pelletOnMembrane(cell));
    EXPECT_EQ((Rgb{cell->red, cell->green, cell->blue}), c.after);
    EXPECT_EQ(cell->frozenTicks, 30);
    EXPECT_EQ(cell->velX, 0);
    EXPECT_EQ(cell->velY, 0);
    EXPECT_EQ(cell->health, 1000);
  }
}

// Other cells are dented, hurt by 1, frozen 100 ticks longer and kept from
// dividing for ten periods. A freeze pellet stopped by a cell leaves only its
// four frost sparks: none of the end effects follow.
TEST_F(BombTest, FreezePelletsHurtFreezeAndPostponeOtherCells) {
  for (unsigned seed = 1; seed <= 20; seed++) {
    freeAllObjects(world);
    seedRandom(seed);
    GameObject* cell = cellOfType(0);
    cell->frozenTicks = 5;
    cell->splitTimer = 40;
    cell->velX = 1;
    GameObject* pellet = pelletOnMembrane(cell);
    updateObject(pellet);
    EXPECT_TRUE(pellet->dead);
    EXPECT_EQ(cell->health, 999);
    EXPECT_EQ(cell->frozenTicks, 105);
    EXPECT_EQ(cell->splitTimer, 10 * cell->splitPeriod);
    EXPECT_LT(cell->membrane[0].radialVelocity, 0) << "dented where the pellet struck";
    EXPECT_LT(cell->velX, 0.7f) << "slowed, then kicked away from the pellet";
    EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 4) << "seed " << seed;
  }
}

TEST_F(BombTest, CellsPelletsPassThroughCells) {
  GameObject* cell = cellOfType(0);
  cell->velX = 1;
  GameObject* pellet = pelletAt(cell->x + cell->radius, cell->y, -1);
  updateObject(pellet);
  EXPECT_FALSE(pellet->dead);
  EXPECT_EQ(cell->health, 1000);
  EXPECT_EQ(cell->velX, 1);
}

// Freeze pellets of either owner stop a single missile whose centre is within
// 6 pixels; fire pellets and swarm missiles are left alone.
TEST_F(BombTest, FreezePelletsFreezeNearbyMissiles) {
  BITMAP* sprite = create_bitmap(16, 8);
  struct Case {
    const char* what;
    int kind, owner;
    float angle, dx;
    bool frozen;
  } cases[] = {
      {"ship's pellet 5 from the centre", KIND_MISSILE, 0, 90, 5, true},
      {"cell's pellet 6 from the centre", KIND_MISSILE, -1, 90, 6, true},
      {"7 from the centre", KIND_MISSILE, 0, 90, 7, false},
      {"fire pellet on the centre", KIND_MISSILE, 0, FIRE_PELLET, 0, false},
      {"swarm missile", KIND_SWARM_MISSILE, 0, 90, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freeAllObjects(world);
    GameObject* missile = newObject(c.kind);
    missile->sprite = sprite;
    missile->halfW = 8, missile->halfH = 4;
    missile->x = 1000;
    missile->y = 1000;  // centre (1008, 1004)
    missile->velX = 4;
    missile->velY = 1;
    missile->life = 0;
    addObject(world, missile);
    GameObject* pellet = pelletAt(1008 + c.dx, 1004, c.owner, c.angle);
    updateObject(pellet);
    EXPECT_EQ(pellet->dead, c.frozen);
    EXPECT_EQ(missile->frozenTicks, c.frozen ? 60 : 0);
    EXPECT_EQ(missile->velX, c.frozen ? 0 : 4);
    EXPECT_EQ(missile->velY, c.frozen ? 0 : 1);
  }
  destroy_bitmap(sprite);
}

// Each hostile pellet within 10 pixels of the ship's centre freezes it 50
// ticks more and costs 1 health times the model's damage factor.
TEST_F(BombTest, HostilePelletsFreezeAndHurtTheShip) {
  struct Case {
    int model;
    float health;
  } cases[] = {{1, 97}, {2, 100 - 3 * 1.6f}, {4, 98.5f}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    GameObject* ship = arena.addShip(1000, 1000);  // centre (1016, 1016)
    ship->shipModel = c.model;
    ship->frozenTicks = 7;
    world.shipHealth = 100;
    std::vector<GameObject*> hits = {pelletAt(1026, 1016, -1), pelletAt(1016, 1006, -1),
                                     pelletAt(1020, 1020, -1)};
    std::vector<GameObject*> misses = {pelletAt(1027, 1016, -1), pelletAt(1016, 1016, 0)};
    for (GameObject* p : hits) updateObject(p);
    for (GameObject* p : misses) updateObject(p);
    for (GameObject* p : hits) EXPECT_TRUE(p->dead);
    for (GameObject* p : misses) EXPECT_FALSE(p->dead);
    EXPECT_EQ(ship->frozenTicks, 7 + 150);
    EXPECT_FLOAT_EQ(world.shipHealth, c.health) << "model " << c.model;
  }
}

class IceCrackTest : public BombTest {
 protected:
  // Runs update passes until no crack is left; returns how many ran.
  int runOutCracks(int limit) {
    for (int tick = 1; tick <= limit; tick++) {
      updateObjects();
      if (countKind(world.mainList, KIND_ICE_CRACK) == 0) return tick;
    }
    return -1;
  }
};

// A crack creeps a pixel a tick through the wall and dies as it comes out;
// it tints wall pixels blue and never turns one into open space.
TEST_F(IceCrackTest, CrackDiesAsItLeavesTheWallAndNeverOpensIt) {
  for (unsigned seed = 1; seed <= 10; seed++) {
    arena.fillWall(1000, 400, 1011, 600);
    freeAllObjects(world);
    seedRandom(seed);
    spawnIceCrack(1001, 500, 0, 3);
    int ticks = runOutCracks(300);
    ASSERT_GT(ticks, 0) << "seed " << seed;
    EXPECT_LT(ticks, 100) << "every line soon comes out of a wall 12 pixels thick";
    for (int y = 380; y <= 620; y++) {
      for (int x = 990; x <= 1022; x++) {
        bool wall = x >= 1000 && x <= 1011 && y >= 400 && y <= 600;
        ASSERT_EQ(isOpen(x, y), !wall) << x << ", " << y;
      }
    }
    Rgb iced = pixelAt(world.terrainMask, 1005, 500);
    EXPECT_GT(iced.b, iced.r) << "the crack's line is tinted ice blue";
    EXPECT_GT(iced.g, 40);
  }
}

TEST_F(IceCrackTest, CrackStartedInOpenSpaceDiesAtOnce) {
  spawnIceCrack(500, 500, 45, 3);
  GameObject* crack = world.mainList;
  updateObject(crack);
  EXPECT_EQ(crack->life, 0);
  EXPECT_TRUE(crack->dead);
}

// A wall pixel once painted by the crack's centre line, at 170 and then the
// sides at 70; the sides are one pixel across the heading.
TEST_F(IceCrackTest, CrackPaintsItsLineAndSoftEdges) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  // A seed whose first draw of 10 is not 0, so the crack does not branch.
  unsigned seed = 1;
  for (;; seed++) {
    seedRandom(seed);
    if (nextRandom(world.random) % 10 != 0) break;
  }
  seedRandom(seed);
  spawnIceCrack(1000, 500, 90, 3);
  updateObject(world.mainList);
  float a = 170 * 0.003921569f, b = 1 - a;
  Rgb line = {(int)(b * 90), (int)(b * 40 + a * 140), (int)(b * 40 + a * 230)};
  EXPECT_EQ(pixelAt(world.terrainMask, 1000, 501), line);
  a = 70 * 0.003921569f, b = 1 - a;
  Rgb edge = {(int)(b * 90), (int)(b * 40 + a * 140), (int)(b * 40 + a * 230)};
  EXPECT_EQ(pixelAt(world.terrainMask, 999, 501), edge) << "heading 90 + 90";
  EXPECT_EQ(pixelAt(world.terrainMask, 1001, 501), edge) << "heading 90 - 90";
  EXPECT_EQ(pixelAt(world.terrainMask, 1000, 502), (Rgb{90, 40, 40})) << "ahead is untouched";
}

// One draw in ten branches: a new crack 55 to 74 degrees to one side, less
// 10, truncated, with one unit less budget, which it also takes from its maker.
TEST_F(IceCrackTest, BranchTurnsAsideAndSharesTheBudget) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  for (int side = 0; side < 2; side++) {
    unsigned seed = 1;
    int turnDraw = 0, spread = 0;
    for (;; seed++) {
      seedRandom(seed);
      if (nextRandom(world.random) % 10 != 0) continue;
      turnDraw = nextRandom(world.random) % 100;
      spread = nextRandom(world.random) % 20;
      if ((turnDraw < 50) == (side == 0)) break;
    }
    freeAllObjects(world);
    seedRandom(seed);
    spawnIceCrack(1000, 500, 30.5f, 3);
    GameObject* crack = world.mainList;
    updateObject(crack);
    std::vector<GameObject*> cracks = objectsOfKind(world.mainList, KIND_ICE_CRACK);
    ASSERT_EQ(cracks.size(), 2u);
    GameObject* branch = cracks[1];
    float turned = turnDraw < 50 ? 30.5f - 55 + spread : 30.5f + 55 + spread;
    EXPECT_EQ(branch->angle, (float)(int)(turned - 10));
    EXPECT_EQ(branch->x, (int)crack->x);
    EXPECT_EQ(branch->y, (int)crack->y);
    EXPECT_EQ(branch->life, 2);
    EXPECT_EQ(crack->life, 2);
  }
}

// Budget 3 makes a bounded tree of lines inside a wall.
TEST_F(IceCrackTest, CrackTreeInsideAWallEnds) {
  arena.fillWall(0, 0, WORLD_WIDTH - 1, WORLD_HEIGHT - 1);
  for (unsigned seed = 1; seed <= 10; seed++) {
    freeAllObjects(world);
    seedRandom(seed);
    spawnIceCrack(1280, 960, 0, 3);
    EXPECT_GT(runOutCracks(2000), 0) << "seed " << seed;
  }
}

// A type-7 cell seeking the ship drops a bomb on its first tick within 500
// pixels, then after 600 more; it drops one as it dies too.
TEST_F(BombTest, TypeSevenCellsDropBombsWhenSeekingAndDying) {
  GameObject* ship = arena.addShip(1300, 1000);
  ship->inPlay = 1;
  GameObject* cell = cellOfType(7);
  cell->behaviour = BEHAVIOUR_SEEK;
  updateCell(cell);
  EXPECT_EQ(cell->life, 600);
  std::vector<GameObject*> pellets = objectsOfKind(world.mainList, KIND_BOMB_PELLET);
  ASSERT_EQ(pellets.size(), 180u);
  EXPECT_EQ(pellets[0]->cellType, -1);
  EXPECT_EQ(pellets[0]->x, 1000);

  freeAllObjects(world);
  GameObject* dying = cellOfType(7, 1100, 900);
  dying->health = 1;
  damageCell(dying, 1);
  ASSERT_TRUE(dying->dead);
  pellets = objectsOfKind(world.mainList, KIND_BOMB_PELLET);
  ASSERT_EQ(pellets.size(), 180u);
  EXPECT_EQ(pellets[0]->cellType, -1);
  EXPECT_EQ(pellets[0]->x, 1100);
  EXPECT_EQ(pellets[0]->y, 900);
}

// A type-7 cell's bite starts a crack of budget 3, 50 pixels from the bitten
// pixel, heading a quarter turn from the cell's line to it.
TEST_F(BombTest, TypeSevenBitesStartIceCracksAside) {
  arena.fillWall(1040, 900, 1100, 1100);
  GameObject* cell = cellOfType(7);
  int cracked = 0;
  for (unsigned seed = 1; seed <= 1000 && cracked < 6; seed++) {
    seedRandom(seed);
    world.eatingCell = cell;
    eatTerrainPixel(world.terrainMask, 1045, 1000, 0);
    world.eatingCell = nullptr;
    for (GameObject* crack : objectsOfKind(world.mainList, KIND_ICE_CRACK)) {
      EXPECT_EQ(crack->life, 3);
      EXPECT_EQ(crack->x, 1045);
      bool down = crack->y > 1000;
      // 50 x sin(1.570795) falls a hair short of 50, and the truncation shows it.
      EXPECT_EQ(crack->y, down ? 1049 : 950);
      EXPECT_NEAR(crack->angle, down ? 90 : -90, 1e-3);
      crack->dead = 1;
      cracked++;
    }
    freeAllObjects(world);
    world.cellCount = 0;
    cell = cellOfType(7);
  }
  EXPECT_EQ(cracked, 6);
  GameObject* plain = cellOfType(0);
  for (unsigned seed = 1; seed <= 100; seed++) {
    world.eatingCell = plain;
    eatTerrainPixel(world.terrainMask, 1045, 1000, 0);
  }
  world.eatingCell = nullptr;
  EXPECT_EQ(countKind(world.mainList, KIND_ICE_CRACK), 0) << "only type 7 cracks the walls";
}

TEST_F(BombTest, PelletsAreDrawnAsTranslucentBlocksInTheirColours) {
  world.cameraX = world.cameraY = 0;
  struct Case {
    float angle;
    bool fire;
  } cases[] = {{0, false}, {FIRE_PELLET, true}};
  for (const Case& c : cases) {
    for (int frame = 0; frame < 20; frame++) {
      freeAllObjects(world);
      clear_to_color(session.backBuffer, makecol(0, 0, 0));
      GameObject* pellet = pelletAt(100.9f, 50.2f, 0, c.angle);
      drawObject(pellet);
      Rgb centre = pixelAt(session.backBuffer, 100, 50);
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) EXPECT_EQ(pixelAt(session.backBuffer, 100 + dx, 50 + dy), centre);
      EXPECT_EQ(pixelAt(session.backBuffer, 102, 50), (Rgb{0, 0, 0}));
      // Opacity 190 over black: red fire, yellow fire, blue or cyan ice.
      int g32 = (int)(190 * 0.003921569f * 32);
      if (c.fire)
        EXPECT_TRUE(centre.b == g32 && (centre.g == g32 || centre.r > 180)) << centre;
      else
        EXPECT_TRUE(centre.r == g32 && (centre.g == g32 || centre.b > 180)) << centre;
    }
  }
}

}  // namespace
