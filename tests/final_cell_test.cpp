// The final cell's phase machine: the phase each health band chooses, the
// middle band's cycle, freezing, the ship out of play, the spawning spiral,
// the sentry's fan of bolts, and its death.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tick.h"
#include "base/sound.h"
#include "sim/camera.h"
#include "sim/final_cell.h"
#include "sim/membrane.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/update.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "view/frame.h"

namespace {

struct FinalCellTest : ::testing::Test {
  CellWorld arena{32};
  GameObject* ship = nullptr;
  GameObject* cell = nullptr;

  void SetUp() override {
    ship = arena.addShip(1280, 1500);  // 400 + pixels below the centre
    ship->inPlay = 1;
    createFinalCell(1280, 960);
    cell = world.finalCell;
    world.musicFadeTimer = 0;
  }
  void TearDown() override { world.musicFadeTimer = 0; }

  // Forces the phase choice on the next update.
  void chooseWith(int health) {
    cell->health = health;
    world.finalCellTimer = 1;
    updateFinalCell(cell);
  }
};

struct BandCase {
  int health, lifeBefore, behaviourBefore;
  int behaviour, life, timerAfterChoice, red, green, blue;
};

TEST_F(FinalCellTest, EachHealthBandChoosesItsPhase) {
  const BandCase cases[] = {
      {4000, 0, 4, PHASE_DORMANT, 0, 120, 255, 255, 0},
      {3500, 0, 4, PHASE_DORMANT, 0, 120, 255, 255, 0},
      {3499, 0, 4, PHASE_SENTRY, 0, 120, 128, 0, 64},
      {2499, 0, 0, PHASE_SPAWNER, -1, 120, 200, 100, 0},
      {2000, -1, 2, PHASE_CHARGER, -2, 800, 200, 100, 0},
      {1500, -2, 3, PHASE_CHARGER, 0, 180, 200, 100, 0},
      {1499, 0, PHASE_BOMBER, PHASE_SENTRY, 0, 300, 0, 0, 128},
      {1000, 0, PHASE_SENTRY, PHASE_BOMBER, 0, 1000, 0, 0, 255},
      {499, 0, PHASE_BOMBER, PHASE_CHARGER, -1, 0, 128, 0, 0},
      {0, 0, PHASE_CHARGER, PHASE_DEATH_THROES, 0, 420, 128, 0, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.health);
    cell->life = c.lifeBefore;
    cell->behaviour = c.behaviourBefore;
    chooseWith(c.health);
    EXPECT_EQ(cell->behaviour, c.behaviour);
    EXPECT_EQ(cell->life, c.life);
    EXPECT_EQ(world.finalCellTimer, c.timerAfterChoice);
    EXPECT_EQ(cell->red, c.red);
    EXPECT_EQ(cell->green, c.green);
    EXPECT_EQ(cell->blue, c.blue);
  }
}

TEST_F(FinalCellTest, MiddleBandCyclesSpawnRetreatCharge) {
  cell->health = 2000;
  cell->life = 0;
  int phases[4], timers[4];
  for (int i = 0; i < 4; i++) {
    world.finalCellTimer = 1;
    updateFinalCell(cell);
    phases[i] = cell->behaviour;
    timers[i] = world.finalCellTimer;
  }
  EXPECT_EQ(phases[0], PHASE_SPAWNER);
  EXPECT_EQ(phases[1], PHASE_CHARGER);
  EXPECT_EQ(timers[1], 800);
  EXPECT_EQ(phases[2], PHASE_CHARGER);
  EXPECT_EQ(timers[2], 180);
  EXPECT_EQ(phases[3], PHASE_SPAWNER);
}

TEST_F(FinalCellTest, FrozenItThawsThirtyTimesFasterAndDoesNothing) {
  cell->frozenTicks = 100;
  cell->velX = 1.5f;
  float x = cell->x;
  int timer = world.finalCellTimer;
  updateFinalCell(cell);
  EXPECT_EQ(cell->frozenTicks, 70);
  EXPECT_EQ(cell->x, x);
  EXPECT_EQ(world.finalCellTimer, timer);
  cell->frozenTicks = 20;
  updateFinalCell(cell);
  EXPECT_EQ(cell->frozenTicks, 0);
  EXPECT_NE(cell->x, x);  // thawed in the same tick, so it drifts again
}

// A freeze pellet puts off an ordinary cell's division through splitTimer;
// the final cell never divides and keeps the type of its spawning phase's
// children there, which the pellet must leave alone: ten times the children
// thrown so far is no cell type at all.
TEST_F(FinalCellTest, FreezePelletLeavesTheSpawningPhasesChildTypeAndTheSpiralGoesOn) {
  cell->health = 2000;
  cell->behaviour = PHASE_SPAWNER;
  cell->life = -1;
  cell->splitTimer = 3;   // type 3 children, one every 30 ticks
  cell->splitPeriod = 2;  // two thrown so far
  world.finalCellTimer = 100;
  GameObject* pellet = newObject(KIND_BOMB_PELLET);
  pellet->x = cell->x + cell->radius;
  pellet->y = cell->y;
  pellet->life = 200;
  addObject(world, pellet);
  updateObject(pellet);
  ASSERT_TRUE(pellet->dead) << "the pellet struck the cell";
  EXPECT_EQ(cell->frozenTicks, 100);
  EXPECT_EQ(cell->splitTimer, 3);
  for (int i = 0; i < 40 && cell->splitPeriod == 2; i++) updateFinalCell(cell);
  EXPECT_EQ(cell->splitPeriod, 3);
  ASSERT_NE(world.mainList, cell);
  EXPECT_EQ(world.mainList->cellType, 3);
}

TEST_F(FinalCellTest, ShipOutOfPlayStopsThePhaseMachineButNotTheBody) {
  ship->inPlay = 0;
  cell->membrane[0].distance = 130;
  int timer = world.finalCellTimer;
  for (int i = 0; i < 10; i++) updateFinalCell(cell);
  EXPECT_EQ(world.finalCellTimer, timer);
  EXPECT_EQ(cell->behaviour, PHASE_DORMANT);
  EXPECT_NE(cell->membrane[0].distance, 130.0f);
}

TEST_F(FinalCellTest, BelowFiveHundredItChoosesEveryTick) {
  cell->health = 300;
  world.finalCellTimer = 500;
  updateFinalCell(cell);
  EXPECT_EQ(cell->behaviour, PHASE_CHARGER);
  EXPECT_EQ(world.finalCellTimer, 0);
}

TEST_F(FinalCellTest, SpawnerOfTypeTwoThrowsTwentyFourChildrenInASpiral) {
  seedRandom(7);
  int before = world.cellCount;
  cell->health = 2000;
  cell->life = 0;
  world.finalCellTimer = 1;
  // Keep choosing type 2 however the draw falls.
  updateFinalCell(cell);
  ASSERT_EQ(cell->behaviour, PHASE_SPAWNER);
  int type = cell->splitTimer;
  if (type != 2) {
    // Restart the phase with type 2: timer 120 is itself a throwing tick.
    freeAllObjects(world);
    world.cellCount = 0;
    arena.addShip(1280, 1500)->inPlay = 1;
    createFinalCell(1280, 960);
    cell = world.finalCell;
    before = world.cellCount;
    cell->health = 2000;
    cell->behaviour = PHASE_SPAWNER;
    cell->splitTimer = 2;
    cell->splitPeriod = 0;
    cell->life = -1;
    world.finalCellTimer = 121;
  } else {
    EXPECT_EQ(cell->splitPeriod, 1);  // the first child on the tick of the choice
  }
  for (int i = 0; i < 130 && cell->behaviour == PHASE_SPAWNER; i++) updateFinalCell(cell);
  EXPECT_EQ(cell->splitPeriod, 24);
  EXPECT_EQ(world.cellCount - before, 24);
  int seen = 0;
  for (GameObject* o = world.mainList; o && o->kind == KIND_CELL; o = o->next) {
    if (o == cell) continue;
    EXPECT_EQ(o->cellType, 2);
    EXPECT_EQ(o->behaviour, BEHAVIOUR_SEEK);
    EXPECT_EQ(o->generations, 0);
    EXPECT_EQ((int)o->angle % 16, 0);
    seen++;
  }
  EXPECT_EQ(seen, 24);
}

TEST_F(FinalCellTest, SentryFiresFansOfFourHostileBoltsWithinFourHundred) {
  cell->behaviour = PHASE_SENTRY;
  world.finalCellTimer = 100;
  cell->health = 3000;
  ship->y = cell->y + 300;
  cell->shotTimer = 1;
  updateFinalCell(cell);
  int bolts = 0;
  for (GameObject* o = world.mainList; o; o = o->next) {
    if (o->kind != KIND_CELL_BOLT) continue;
    bolts++;
    EXPECT_EQ(o->cellType, -1);
    EXPECT_NEAR(std::hypot(o->velX, o->velY), 2.0, 1e-4);
    EXPECT_LE(std::fabs(o->angle - cell->angle), 30.0f);
  }
  EXPECT_EQ(bolts, 4);
  EXPECT_EQ(cell->shotTimer, 35);
}

TEST_F(FinalCellTest, BomberDropsOneBombAndEndsItsPhaseSoon) {
  cell->behaviour = PHASE_BOMBER;
  cell->health = 1000;
  world.finalCellTimer = 600;
  ship->y = cell->y + 200;
  updateFinalCell(cell);
  EXPECT_EQ(countKind(world.mainList, KIND_BOMB_PELLET), 180);
  EXPECT_EQ(world.finalCellTimer, 120);
  updateFinalCell(cell);
  EXPECT_EQ(countKind(world.mainList, KIND_BOMB_PELLET), 180);
}

TEST_F(FinalCellTest, DeathThroesBlastEveryTwentyTicks) {
  cell->health = 0;
  world.finalCellTimer = 1;
  updateFinalCell(cell);  // death throes chosen with 420 ticks; 420 is a multiple of 20
  ASSERT_EQ(cell->behaviour, PHASE_DEATH_THROES);
  EXPECT_GT(countKind(world.mainList, KIND_FLAME_PUFF), 0);
  int puffs = countKind(world.mainList, KIND_FLAME_PUFF);
  updateFinalCell(cell);  // 419: no blast
  EXPECT_EQ(countKind(world.mainList, KIND_FLAME_PUFF), puffs);
}

TEST_F(FinalCellTest, DeathComesOnlyAfterTheThroes) {
  cell->health = -50;
  world.finalCellTimer = 1;
  updateFinalCell(cell);
  EXPECT_EQ(cell->behaviour, PHASE_DEATH_THROES);
  EXPECT_EQ(world.finalCell, cell);
  for (int i = 0; i < 419; i++) updateFinalCell(cell);
  EXPECT_EQ(world.finalCell, cell);
  float x = cell->x, y = cell->y;
  world.cameraX = (int)x - 320;  // the bursts are only made near the view
  world.cameraY = (int)y - 240;
  updateFinalCell(cell);
  EXPECT_EQ(world.finalCell, nullptr);
  EXPECT_TRUE(cell->dead);
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(world.musicFadeTimer, 300);
  EXPECT_TRUE(isOpen((int)x + 99, (int)y));
  EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 300);
}

}  // namespace
