// Cell creation: the spreads of radius and health per type, the behaviour
// bands, the order of the random draws, the cap of 100 cells, the final cell,
// survival arrivals and the roaming groups behind the menus.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "base/assets.h"
#include "base/settings.h"
#include "sim/membrane.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"

namespace {

// Both ends are inclusive: the smallest and largest values actually seen.
struct Range {
  int low, high;
};

// Makes `count` cells of a type one after another, freeing each, and reports
// the ranges of radius and maxHealth seen.
void spreadOf(int type, int count, Range& radius, Range& health) {
  // Starting with the ends swapped makes the first cell set both of them.
  radius = {INT_MAX, INT_MIN};
  health = {INT_MAX, INT_MIN};
  for (int i = 0; i < count; i++) {
    GameObject* cell = createCell(nullptr, 500, 500, type);
    radius = {std::min(radius.low, cell->radius), std::max(radius.high, cell->radius)};
    health = {std::min(health.low, cell->maxHealth), std::max(health.high, cell->maxHealth)};
    EXPECT_EQ(cell->membraneThickness, (int)(0.2 * cell->radius));
    removeObject(world, cell, &world.mainList);
    // With the count back at zero each new cell is the only live one, so 400 in a row never reach
    // the cap, where createCell would return null.
    world.cellCount = 0;
  }
}

}  // namespace

TEST(CellTypes, RadiusAndHealthSpreadAroundTheTableValues) {
  // The width is a tenth of the table value, cut to a whole number, and half of it is taken off
  // below. Type 0 has radius 38 and width 3, giving 37 to 39; an even width reaches one less above
  // than below, as with type 2, whose 24 gives 23 to 24.
  const Range expectedRadius[CELL_TYPES] = {{37, 39}, {31, 33}, {23, 24}, {46, 49},
                                            {21, 22}, {42, 45}, {48, 52}, {38, 41},
                                            {34, 36}, {38, 41}, {31, 33}, {27, 28}};
  // Health follows the same rule with a width of at least 2, so type 2 with health 8 still varies
  // between 7 and 8.
  const Range expectedHealth[CELL_TYPES] = {{38, 41}, {24, 25}, {7, 8},   {43, 46},
                                            {24, 25}, {43, 46}, {190, 209}, {95, 104},
                                            {67, 73}, {34, 36}, {13, 14}, {29, 31}};
  CellWorld arena;
  for (int type = 0; type < CELL_TYPES; type++) {
    Range radius, health;
    // The widest spread is type 6's health with 20 values; 400 cells make missing either end very
    // unlikely. A much smaller number would make the test fail by chance.
    spreadOf(type, 400, radius, health);
    EXPECT_EQ(radius.low, expectedRadius[type].low) << "type " << type;
    EXPECT_EQ(radius.high, expectedRadius[type].high) << "type " << type;
    EXPECT_EQ(health.low, expectedHealth[type].low) << "type " << type;
    EXPECT_EQ(health.high, expectedHealth[type].high) << "type " << type;
  }
}

TEST(CellTypes, DifficultyScalesStartingHealthSpeedAndThrust) {
  CellWorld arena;
  settings.difficulty = 4;
  bool sawForty = false;
  for (int i = 0; i < 200; i++) {
    GameObject* cell = createCell(nullptr, 500, 500, 0);
    // Only the starting health is scaled, cut to a whole number, so at difficulty 4 a cell begins
    // above its own maxHealth.
    EXPECT_EQ(cell->health, (int)(1.7f * cell->maxHealth));
    if (cell->maxHealth == 40) {
      sawForty = true;
      // A fixed number beside the formula: 1.7 x 40 is exactly 68, and rounding the product
      // slightly low before the cut would give 67. Since maxHealth is drawn from 38 to 41, the
      // flag makes sure that 40 really came up.
      EXPECT_EQ(cell->health, 68);
    }
    EXPECT_FLOAT_EQ(cell->topSpeed, 1.7f * 3.5f);
    EXPECT_FLOAT_EQ(cell->thrust, 1.7f * 1.0f * 0.02f);
    removeObject(world, cell, &world.mainList);
    world.cellCount = 0;
  }
  EXPECT_TRUE(sawForty);
}

// Rolls run from 1 to 100, and the cases sit on both sides of the band edges. A roll equal to an
// edge belongs to the next band: type 0 drifts on 1 to 9, seeks from 10, wanders from 35 and
// stands off from 80 to 100.
TEST(CellTypes, BehaviourBandsFollowTheWeights) {
  struct Case {
    int type, roll, behaviour;
  } cases[] = {
      {0, 1, BEHAVIOUR_DRIFT},    {0, 9, BEHAVIOUR_DRIFT},      {0, 10, BEHAVIOUR_SEEK},
      {0, 34, BEHAVIOUR_SEEK},    {0, 35, BEHAVIOUR_WANDER},    {0, 44, BEHAVIOUR_WANDER},
      {0, 45, BEHAVIOUR_WANDER},  {0, 79, BEHAVIOUR_WANDER},    {0, 80, BEHAVIOUR_STAND_OFF},
      {0, 100, BEHAVIOUR_STAND_OFF},
      {1, 1, BEHAVIOUR_SEEK},     {1, 99, BEHAVIOUR_SEEK},      {1, 100, BEHAVIOUR_STAND_OFF},
      {6, 1, BEHAVIOUR_SEEK},     {8, 100, BEHAVIOUR_STAND_OFF},
      {5, 29, BEHAVIOUR_DRIFT},   {5, 30, BEHAVIOUR_SEEK},      {5, 49, BEHAVIOUR_SEEK},
      {5, 50, BEHAVIOUR_WANDER},  {5, 79, BEHAVIOUR_WANDER},    {5, 80, BEHAVIOUR_STAND_OFF},
      {11, 4, BEHAVIOUR_DRIFT},   {11, 5, BEHAVIOUR_SEEK},      {11, 30, BEHAVIOUR_STAND_OFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(behaviourForRoll(cellTypes[c.type], c.roll), c.behaviour)
        << "type " << c.type << " roll " << c.roll;
}

// Texture, radius, eat timer, split timer, shot timer, health, behaviour; an
// armoured cell (type 6) draws no texture.
TEST(CellTypes, CreateCellDrawsInItsOrder) {
  CellWorld arena;
  // The timer checks divide by the type's eat, split and shot periods, so a type added here must
  // have none of them at zero.
  for (int type : {0, 6}) {
    seedRandom(77);
    // createCell uses at most seven draws; the eighth shows where the generator must stand
    // afterwards.
    int draws[8];
    for (int& d : draws) d = nextRandom(world.random);
    seedRandom(77);
    GameObject* cell = createCell(nullptr, 500, 600, type);
    int skip = type == 6 ? 1 : 0;  // no texture draw
    // k names the draw by its place in the full order. Without a texture draw everything moves up
    // by one, so the radius, k = 1, comes from draws[0]. r(0) must not be used for type 6, as it
    // would read before the array.
    auto r = [&](int k) { return draws[k - skip]; };
    const CellType& t = cellTypes[type];
    // The minimum of 2 also keeps the modulo below from dividing by zero for types with little
    // health.
    int rs = (int)(0.1 * t.baseRadius), hs = (int)std::max(0.1 * t.baseHealth, 2.0);
    if (type == 6)
      EXPECT_EQ(cell->sprite, assetStore.cellTextures[3]);
    else
      EXPECT_EQ(cell->sprite, assetStore.cellTextures[r(0) % 3]);
    EXPECT_EQ(cell->radius, t.baseRadius - rs / 2 + r(1) % rs);
    // Each timer starts at a random point of its period, so cells made together do not all bite,
    // divide and shoot on the same tick.
    EXPECT_EQ(cell->eatTimer, r(2) % t.eatPeriod);
    EXPECT_EQ(cell->splitTimer, r(3) % t.splitPeriod);
    EXPECT_EQ(cell->shotTimer, r(4) % t.shotPeriod);
    EXPECT_EQ(cell->maxHealth, t.baseHealth - hs / 2 + r(5) % hs);
    EXPECT_EQ(cell->behaviour, behaviourForRoll(t, 1 + r(6) % 100));
    // One draw too many or too few would shift every later random number, so the generator's
    // position is checked as well as the cell.
    EXPECT_EQ(nextRandom(world.random), r(7)) << "type " << type << " made an extra draw";
  }
}

TEST(CellTypes, NewCellIsAtRestInAHoleOfItsOwn) {
  CellWorld arena(32, true);
  GameObject* cell = createCell(nullptr, 700, 800, 3);
  EXPECT_EQ(cell->kind, KIND_CELL);
  EXPECT_EQ(cell->x, 700);
  EXPECT_EQ(cell->originY, 800);
  // The target is the cell's own position, so a wandering cell has already arrived and picks a
  // real target on its first tick.
  EXPECT_EQ(cell->targetX, 700);
  EXPECT_EQ(cell->targetY, 800);
  EXPECT_EQ(cell->life, -1);
  EXPECT_EQ(cell->generations, 3);
  EXPECT_FLOAT_EQ(cell->pushFactor, 0.1f);
  EXPECT_FLOAT_EQ(cell->drag, 0.99f);
  EXPECT_FLOAT_EQ(cell->bounce, 0.4f);
  // The membrane has as many points as the radius has pixels, and at rest each lies exactly one
  // radius from the centre.
  for (int i = 0; i < cell->radius; i++) EXPECT_EQ(cell->membrane[i].distance, cell->radius);
  EXPECT_EQ(world.mainList, cell);
  EXPECT_EQ(world.cellCount, 1);
  // The arena starts as solid wall, so this open pixel comes from createCell, whose hole reaches
  // about 4 pixels beyond the membrane.
  EXPECT_TRUE(isOpen(700 + cell->radius + 3, 800));
  EXPECT_FALSE(isOpen(700 + cell->radius + 5, 800));
}

TEST(CellTypes, ChildrenInheritOneGenerationFewer) {
  CellWorld arena;
  GameObject* parent = createCell(nullptr, 500, 500, 2);
  EXPECT_EQ(parent->generations, 5);
  parent->generations = 1;
  GameObject* child = createCell(parent, 500, 500, 2);
  EXPECT_EQ(child->generations, 0);
  GameObject* grandchild = createCell(child, 500, 500, 2);
  // createCell only subtracts one and neither stops at zero nor refuses; keeping a cell with no
  // generations left from dividing is up to the division step.
  EXPECT_EQ(grandchild->generations, -1);
}

// The hundredth cell is made; the next is refused without drawing a random
// number or touching the world; the final cell is made all the same.
TEST(CellTypes, AtMostOneHundredCellsButTheFinalCellAlways) {
  CellWorld arena(32, true);
  // All holes lie along y = 300, so the spot at (1200, 1500) is still wall when the refused cell
  // is tried there.
  for (int i = 0; i < MAX_CELLS; i++) ASSERT_NE(createCell(nullptr, 100 + 20 * i, 300, 0), nullptr);
  EXPECT_EQ(world.cellCount, 100);
  GameObject* head = world.mainList;
  seedRandom(5);
  // The next number is looked at and the seed set again; had the refused call drawn anything, the
  // comparison below would see a later number.
  int next = nextRandom(world.random);
  seedRandom(5);
  EXPECT_EQ(createCell(nullptr, 1200, 1500, 0), nullptr);
  EXPECT_EQ(nextRandom(world.random), next);
  EXPECT_EQ(world.cellCount, 100);
  EXPECT_EQ(world.mainList, head);
  EXPECT_FALSE(isOpen(1200, 1500));

  createFinalCell(1280, 960);
  // The final cell goes past the cap but is counted like the others.
  EXPECT_EQ(world.cellCount, 101);
  ASSERT_NE(world.finalCell, nullptr);
  EXPECT_EQ(world.mainList, world.finalCell);
}

TEST(CellTypes, FinalCellIsTheGiantOfTheLastLevel) {
  CellWorld arena(32, true);
  settings.difficulty = 3;
  createFinalCell(1280, 960);
  GameObject* cell = world.finalCell;
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->cellType, 10);
  EXPECT_EQ(cell->sprite, assetStore.cellTextures[1]);
  EXPECT_EQ(cell->radius, 120);
  // A fixed thickness, not the usual fifth of the radius, which would be 24.
  EXPECT_EQ(cell->membraneThickness, 20);
  EXPECT_EQ(cell->health, 4000);
  EXPECT_EQ(cell->maxHealth, 4000);
  // Difficulty 3 scales speed and thrust by 1.2 but leaves the health at 4000; for this cell,
  // damageCell applies the difficulty to each blow instead. Its thrust also lacks the factor 0.02
  // of ordinary cells.
  EXPECT_FLOAT_EQ(cell->thrust, 1.2f * 0.3f);
  EXPECT_FLOAT_EQ(cell->topSpeed, 1.2f * 1.8f);
  EXPECT_EQ(cell->pushFactor, 0);
  EXPECT_EQ(cell->behaviour, PHASE_DORMANT);
  EXPECT_EQ(cell->splitTimer, 1410065408);
  EXPECT_EQ(cell->shotTimer, 120);
  EXPECT_EQ(cell->eatTimer, 1);
  EXPECT_EQ(cell->life, 0);
  EXPECT_EQ(world.finalCellTimer, 180);
  EXPECT_EQ(world.cellCount, 1);
  // The hole is about 500 pixels in radius, far wider than the cell's 120, and the checks keep a
  // pixel or two away from its uneven edge.
  EXPECT_TRUE(isOpen(1280 + 499, 960));
  EXPECT_TRUE(isOpen(1280, 960 - 499));
  EXPECT_FALSE(isOpen(1280 + 502, 960));
}

TEST(CellTypes, SurvivalArrivalBurstsAndMostlySeeks) {
  CellWorld arena;
  int standOffs = 0;
  for (int i = 0; i < 60; i++) {
    // The types alternate, 30 of each, and all 60 stay alive, which is still below the cap. Type 6
    // must always seek, so the stand-offs counted below come from the 30 type 0 cells alone.
    GameObject* cell = spawnCellWithBurst(320, 240, i % 2 ? 6 : 0);
    ASSERT_NE(cell, nullptr);
    if (cell->cellType == 6) {
      EXPECT_EQ(cell->behaviour, BEHAVIOUR_SEEK);
    }
    EXPECT_TRUE(cell->behaviour == BEHAVIOUR_SEEK || cell->behaviour == BEHAVIOUR_STAND_OFF);
    standOffs += cell->behaviour == BEHAVIOUR_STAND_OFF;
  }
  EXPECT_GT(standOffs, 0);
  EXPECT_LT(standOffs, 20);
  // The fixed spot is in view; far from it spawnFragments would throw nothing and this count would
  // fail.
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 60 * 4);
}

TEST(CellTypes, SurvivalArrivalAtTheCapStillBursts) {
  CellWorld arena;
  // Only the counter is raised and the list stays empty, so whatever appears in it comes from the
  // burst.
  world.cellCount = MAX_CELLS;
  EXPECT_EQ(spawnCellWithBurst(320, 240, 4), nullptr);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 4);
  EXPECT_EQ(countKind(world.mainList, KIND_CELL), 0);
  for (GameObject* f = world.mainList; f; f = f->next) {
    // No cell exists to copy from, so the burst must get its colour and size from the type itself.
    EXPECT_EQ(f->red, 80);
    EXPECT_EQ(f->radius, 10);
  }
}

// Six groups, each of one type, each cell within 100 pixels of its group's
// corner; the count of cells matches the list.
TEST(CellTypes, RoamingGroupsAreScatteredOverTheWorld) {
  // The layout is random, so several seeds are tried, each in a fresh solid arena.
  for (unsigned seed : {1u, 2u, 3u}) {
    CellWorld arena(32, true);
    seedRandom(seed);
    scatterRoamingCells();
    int cells = countKind(world.mainList, KIND_CELL);
    EXPECT_EQ(world.cellCount, cells);
    EXPECT_GE(cells, 6);
    for (GameObject* c = world.mainList; c; c = c->next) {
      EXPECT_GE(c->x, 50);
      // A group's corner lies at least 50 and less than 2410 from the left, and a cell is less
      // than 100 further on, so x stays below 2510.
      EXPECT_LT(c->x, 2560 - 150 + 100);
      // In a solid arena the centre is open only because each cell carved its own hole when it was
      // made.
      EXPECT_TRUE(isOpen((int)c->x, (int)c->y));
    }
  }
}
