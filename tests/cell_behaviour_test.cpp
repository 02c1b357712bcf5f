// A cell's tick: division and its timer rules, the steering state, the
// attacks' countdowns, jostling, freezing, bites with growth and healing, and
// leaving the arena.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/cell_behaviour.h"
#include "sim/membrane.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/cell_fixture.h"

namespace {

GameObject* cellAt(int type, int x, int y) {
  GameObject* cell = createCell(nullptr, x, y, type);
  cell->splitTimer = 1000;  // no division unless a test asks for one
  cell->eatTimer = 1000;
  return cell;
}

bool membraneDented(const GameObject* cell) {
  for (int i = 0; i < cell->radius; i++)
    if (cell->membrane[i].radialVelocity != 0) return true;
  return false;
}

}  // namespace

TEST(CellDivision, ParentSplitsOffAChildWithOneGenerationFewer) {
  CellWorld arena;
  GameObject* parent = cellAt(2, 320, 240);
  parent->splitTimer = 1;
  parent->health = 8;
  updateCell(parent);
  ASSERT_EQ(world.cellCount, 2);
  GameObject* child = world.mainList;
  ASSERT_NE(child, parent);
  EXPECT_EQ(child->cellType, 2);
  EXPECT_EQ(child->generations, 4);
  EXPECT_EQ(child->health, child->maxHealth);
  EXPECT_LE(std::fabs(child->x - parent->originX), 4);
  EXPECT_LE(std::fabs(child->y - parent->originY), 4);
  EXPECT_EQ(child->splitTimer, 1800);
  EXPECT_EQ(parent->splitTimer, 1800);
  EXPECT_EQ(parent->health, 6);
  EXPECT_TRUE(membraneDented(parent));
  EXPECT_TRUE(membraneDented(child));
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 4);
  int bubbles = countKind(world.mainList, KIND_BUBBLE);
  EXPECT_TRUE(bubbles == 4 || bubbles == 5) << bubbles;
}

// Counting the child: at 100 live cells the parent waits two periods.
TEST(CellDivision, FullArenaDoublesTheParentsWait) {
  CellWorld arena;
  GameObject* parent = cellAt(2, 320, 240);
  world.cellCount = 99;
  divideCell(parent);
  EXPECT_EQ(world.cellCount, 100);
  EXPECT_EQ(parent->splitTimer, 2 * 1800);
}

TEST(CellDivision, AtTheCapDivisionIsPostponedAndNothingElseChanges) {
  CellWorld arena;
  GameObject* parent = cellAt(2, 320, 240);
  world.cellCount = 100;
  parent->health = 8;
  divideCell(parent);
  EXPECT_EQ(parent->splitTimer, 25000);
  EXPECT_EQ(parent->health, 8);
  EXPECT_EQ(countKind(world.mainList, KIND_CELL), 1);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 0);
  EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), 0);
  EXPECT_FALSE(membraneDented(parent));
}

TEST(CellDivision, NoGenerationsLeftMeansTheAttemptRepeatsInVain) {
  CellWorld arena;
  GameObject* cell = cellAt(4, 320, 240);  // type 4 has no generations
  cell->splitTimer = 1;
  for (int tick = 0; tick < 3; tick++) updateCell(cell);
  EXPECT_EQ(cell->splitTimer, 0);
  EXPECT_EQ(world.cellCount, 1);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 0);
}

// A seeking cell wanders while the ship is out of play and seeks once it is
// back; its behaviour field never changes.
TEST(CellSteering, EveryCellWandersWhileTheShipIsOutOfPlay) {
  CellWorld arena;
  GameObject* ship = placeShip(1500, 500, false);
  GameObject* cell = cellAt(1, 500, 500);
  cell->behaviour = BEHAVIOUR_SEEK;
  cell->targetX = 500;
  cell->targetY = 1500;
  updateCell(cell);
  EXPECT_GT(cell->velY, 0.01f);
  EXPECT_NEAR(cell->velX, 0, 1e-5);
  ship->inPlay = 1;
  updateCell(cell);
  EXPECT_GT(cell->velX, 0.01f);
  EXPECT_EQ(cell->behaviour, BEHAVIOUR_SEEK);
}

TEST(CellSteering, TouchingAnotherCellStopsSteeringForThatTick) {
  CellWorld arena;
  placeShip(1500, 500, true);
  GameObject* cell = cellAt(1, 500, 500);
  GameObject* other = cellAt(0, 500, 500 + cell->radius + 20);
  updateCell(cell);
  EXPECT_NEAR(cell->velX, 0, 1e-5);
  EXPECT_LT(cell->velY, 0);  // shoved away from the other, upwards
  EXPECT_EQ(cell->behaviour, BEHAVIOUR_SEEK);
  other->y = 1500;
  updateCell(cell);
  EXPECT_GT(cell->velX, 0.01f);
}

// The test cell is black itself (push factor 0: no kick), so its velocity is
// the jostle alone.
TEST(CellSteering, BlackCellsShoveThreeAndAHalfTimesHarder) {
  float shove[2];
  for (int neighbourType : {0, 8}) {
    CellWorld arena;
    GameObject* cell = cellAt(8, 500, 500);
    GameObject* other = cellAt(neighbourType, 500, 0);
    other->y = 500 + cell->radius + other->radius - 10;
    updateCell(cell);
    shove[neighbourType == 8] = cell->velY;
  }
  EXPECT_LT(shove[0], 0);
  EXPECT_NEAR(shove[1] / shove[0], 3.5, 1e-4);
}

// Frozen: no relaxation, no steering; it still slides, bites and counts down.
TEST(CellSteering, FrozenCellSlidesAndBitesButDoesNotSteer) {
  CellWorld arena;
  placeShip(500, 1500, true);
  GameObject* cell = cellAt(0, 500, 500);
  cell->frozenTicks = 5;
  cell->velX = 2;
  cell->eatTimer = 0;
  cell->membrane[3].radialVelocity = 1;
  updateCell(cell);
  EXPECT_EQ(cell->frozenTicks, 4);
  EXPECT_FLOAT_EQ(cell->x, 502);
  EXPECT_FLOAT_EQ(cell->velX, 2 * 0.99f);
  EXPECT_EQ(cell->velY, 0);
  EXPECT_EQ(cell->membrane[3].distance, cell->radius);
  EXPECT_EQ(cell->eatTimer, cell->eatPeriod - 1);
}

// life starts at -1, so the first tick within 500 pixels is a drop.
TEST(CellAttacks, BlueCellsCountDownToABombFromTheFirstTickInRange) {
  struct Case {
    float shipX;
    int lifeAfter;
  } cases[] = {{1000, 600}, {1001, -1}};
  for (const Case& c : cases) {
    CellWorld arena;
    placeShip(c.shipX, 500, true);
    GameObject* cell = cellAt(7, 500, 500);
    cell->behaviour = BEHAVIOUR_SEEK;
    updateCell(cell);
    EXPECT_EQ(cell->life, c.lifeAfter) << "ship at " << c.shipX;
  }
}

// A wall within 120 pixels on the line to the ship makes the grey cell wait
// 30 ticks; a wall further out does not block it (70 ticks to the next).
TEST(CellAttacks, GreyCellsNeedAClearLineWithin120Pixels) {
  struct Case {
    int wallX;
    float shipX;
    int lifeAfter;
  } cases[] = {{600, 800, 30}, {630, 800, 70}, {600, 1101, -1}};
  for (const Case& c : cases) {
    CellWorld arena;
    placeShip(c.shipX, 500, true);
    GameObject* cell = cellAt(6, 500, 500);
    arena.fillWall(c.wallX, 499, c.wallX + 2, 501);
    updateCell(cell);
    EXPECT_EQ(cell->life, c.lifeAfter) << "wall at " << c.wallX << ", ship at " << c.shipX;
  }
}

TEST(CellAttacks, StandOffBacksAwayInside400PixelsAndCountsDown) {
  struct Case {
    float shipX;
    int shotTimerAfter;
    bool approaches;
  } cases[] = {{899, 9, false}, {900, 10, true}};
  for (const Case& c : cases) {
    CellWorld arena;
    placeShip(c.shipX, 500, true);
    GameObject* cell = cellAt(4, 500, 500);
    cell->behaviour = BEHAVIOUR_STAND_OFF;
    cell->shotTimer = 10;
    updateCell(cell);
    EXPECT_EQ(cell->shotTimer, c.shotTimerAfter) << "ship at " << c.shipX;
    EXPECT_EQ(cell->velX > 0, c.approaches) << "ship at " << c.shipX;
  }
}

TEST(CellSteering, WandererArrivingAtAnOpenTargetPicksOneInsideAWall) {
  CellWorld arena(32, true);
  GameObject* cell = cellAt(0, 500, 500);
  EXPECT_EQ(cell->targetX, 500);
  updateCell(cell);
  EXPECT_FALSE(isOpen(cell->targetX, cell->targetY));
  EXPECT_GE(cell->targetX, cell->radius);
  EXPECT_LT(cell->targetX, 2560 - cell->radius);
  EXPECT_GE(cell->targetY, cell->radius);
  EXPECT_LT(cell->targetY, 1920 - cell->radius);
}

// The ring 2 pixels outside the membrane is wall until the bite: it must be
// sampled (and found to be wall) before the hole opens it.
TEST(CellBite, SamplesTheRingBeforeTheHoleRemovesIt) {
  CellWorld arena(32, true);
  GameObject* cell = cellAt(0, 500, 500);
  arena.fillWall(0, 0, 2559, 1919);
  carveHole(500, 500, cell->radius);
  int ring = cell->radius + 2;
  ASSERT_FALSE(isOpen(500 + ring, 500));
  cell->eatTimer = 0;
  updateCell(cell);
  EXPECT_EQ(cell->eatFlash, 10);
  EXPECT_GE(countKind(world.mainList, KIND_PARTICLE), 4);
  EXPECT_TRUE(isOpen(500 + ring, 500));
  EXPECT_TRUE(isOpen(500, 500 - ring));
  EXPECT_EQ(cell->eatTimer, cell->eatPeriod - 1);
}

TEST(CellBite, CellsWithoutAnEatPeriodBiteEveryTick) {
  CellWorld arena;
  GameObject* cell = cellAt(8, 500, 500);
  cell->eatTimer = 0;
  for (int tick = 0; tick < 3; tick++) {
    updateCell(cell);
    EXPECT_EQ(cell->eatTimer, -1);
  }
}

// A type-0 cell grows to 50 (1.3 x 38 = 49.4 must exceed the radius) and heals
// while 1.4 x maxHealth exceeds its health: to 56 for a maxHealth of 40.
TEST(CellBite, GrowthAndHealingStopAtTheirLimits) {
  CellWorld arena(32, true);
  GameObject* cell = cellAt(0, 500, 500);
  resizeMembrane(cell, 47);
  cell->maxHealth = 40;
  cell->health = 50;
  world.eatingCell = cell;
  for (int i = 0; i < 40000; i++) eatTerrainPixel(world.terrainMask, 10, 10, 0);
  EXPECT_EQ(cell->radius, 50);
  EXPECT_EQ(cell->health, 56);
  EXPECT_EQ(cell->eatFlash, 10);
}

TEST(CellBite, FinalCellFlashesButNeverGrowsOrHeals) {
  CellWorld arena(32, true);
  createFinalCell(1280, 960);
  GameObject* cell = world.finalCell;
  cell->health = 100;
  world.eatingCell = cell;
  for (int i = 0; i < 5000; i++) eatTerrainPixel(world.terrainMask, 10, 10, 0);
  EXPECT_EQ(cell->radius, 120);
  EXPECT_EQ(cell->health, 100);
  EXPECT_EQ(cell->eatFlash, 10);
}

TEST(CellBite, OpenPixelsAndMissingCellsAreIgnored) {
  CellWorld arena;
  GameObject* cell = cellAt(0, 500, 500);
  world.eatingCell = cell;
  for (int i = 0; i < 2000; i++) eatTerrainPixel(world.terrainMask, 700, 700, 0);
  EXPECT_EQ(cell->eatFlash, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 0);
  arena.fillWall(0, 0, 20, 20);
  world.eatingCell = nullptr;
  for (int i = 0; i < 2000; i++) eatTerrainPixel(world.terrainMask, 10, 10, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 0);
}

TEST(CellLifecycle, LeavingTheArenaRemovesTheCellQuietly) {
  CellWorld arena;
  GameObject* cell = cellAt(0, 100, 100);
  GameObject* stays = cellAt(0, 800, 100);
  cell->x = -0.5f;
  updateCell(cell);
  EXPECT_TRUE(cell->dead);
  EXPECT_EQ(world.cellCount, 1);
  updateCell(cell);
  EXPECT_EQ(world.cellCount, 1);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 0);
  stays->y = 1920;
  updateObjects();
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_CELL), 0);
}
