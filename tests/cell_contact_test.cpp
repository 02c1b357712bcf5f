// The ship against cells: its collision with the first membrane it touches,
// and the 1000 damage of its arrival blast.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tick.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/membrane.h"
#include "sim/state.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

class ShipAgainstCells : public ::testing::Test {
 protected:
  CellWorld arena{32};
  TestPictures pictures;
  SavedShipState saved;
  TickHarness input;
  GameObject* ship = nullptr;

  void SetUp() override {
    world.screenMode = SCREEN_PLAYING;
    ship = makePlayerShip(0, 0, true);
    world.shipHealth = 100;
    world.cameraX = 1000 - 320;
    world.cameraY = 1000 - 240;
  }

  // A resting cell of radius 32 at (x, y).
  GameObject* cellAt(int x, int y) {
    GameObject* cell = createCell(nullptr, x, y, 1);
    resizeMembrane(cell, 32);
    return cell;
  }

  // The ship's centre (its 32 x 32 sprite's middle) on (x, y).
  void centreShipOn(float x, float y) {
    ship->x = ship->originX = x - 16;
    ship->y = ship->originY = y - 16;
  }

  static bool dented(const GameObject* cell) {
    for (int i = 0; i < cell->radius; i++)
      if (cell->membrane[i].radialVelocity != 0) return true;
    return false;
  }
};

}  // namespace

// Closing speed 1.5: 1 damage, shake 15, the ship thrown back at twice the
// cell's velocity, the membrane dented where the ship's centre touched it.
TEST_F(ShipAgainstCells, TouchingAMembraneJoltsShipAndCell) {
  GameObject* cell = cellAt(1000, 1000);
  cell->velX = 1.5f;
  centreShipOn(1032, 1000);
  updateShip(ship);
  EXPECT_FLOAT_EQ(world.shipHealth, 99);
  EXPECT_FLOAT_EQ(world.shakeAmount, 15);
  EXPECT_FLOAT_EQ(ship->velX, -3);
  EXPECT_FLOAT_EQ(ship->velY, 0);
  EXPECT_LT(cell->membrane[0].radialVelocity, 0);
  EXPECT_LT(cell->velX, 1.5f);  // kicked away from the ship
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 10);
  EXPECT_EQ(countKind(world.overlayList, KIND_RING), 1);
}

TEST_F(ShipAgainstCells, AShipClearOfTheMembraneTouchesNothing) {
  GameObject* cell = cellAt(1000, 1000);
  cell->velX = 1.5f;
  centreShipOn(1040, 1000);
  updateShip(ship);
  EXPECT_FLOAT_EQ(world.shipHealth, 100);
  EXPECT_FALSE(dented(cell));
  EXPECT_EQ(countKind(world.overlayList, KIND_RING), 0);
}

// Touching two at once, only the first cell of the list counts.
TEST_F(ShipAgainstCells, OnlyTheFirstCellInContactCounts) {
  GameObject* left = cellAt(1000, 1000);
  GameObject* right = cellAt(1064, 1000);
  ASSERT_EQ(world.mainList, right);
  centreShipOn(1032, 1000);
  updateShip(ship);
  EXPECT_TRUE(dented(right));
  EXPECT_FALSE(dented(left));
  EXPECT_EQ(countKind(world.overlayList, KIND_RING), 1);
}

TEST_F(ShipAgainstCells, TheDyingFinalCellIsPassedThrough) {
  createFinalCell(1000, 1000);
  centreShipOn(1120, 1000);
  world.finalCell->behaviour = PHASE_DEATH_THROES;
  updateShip(ship);
  EXPECT_FALSE(dented(world.finalCell));
  world.finalCell->behaviour = PHASE_DORMANT;
  updateShip(ship);
  EXPECT_TRUE(dented(world.finalCell));
}

// Cells within 96 pixels of the arriving ship's centre take 1000 damage.
TEST_F(ShipAgainstCells, TheArrivalBlastKillsCellsWithin96Pixels) {
  GameObject* near = cellAt(1000 + 96, 1000);
  GameObject* far = cellAt(1000, 1000 - 97);
  int farHealth = far->health;
  ship->inPlay = 0;
  centreShipOn(1000, 1000);
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 1;
  updateShip(ship);
  ASSERT_EQ(ship->inPlay, 1);
  EXPECT_TRUE(near->dead);
  EXPECT_FALSE(far->dead);
  EXPECT_EQ(far->health, farHealth);
  EXPECT_EQ(world.cellCount, 1);
}
