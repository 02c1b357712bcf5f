// The membrane ring: spring step order, the push and its wrap-around, the
// outline hit check, resizing, the wall check with its bounce, and no NaN
// from a blow of zero width.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/membrane.h"
#include "sim/world.h"
#include "support/cell_fixture.h"

namespace {

// A cell of n points at rest made by hand, so every field is under control.
GameObject* bareCell(int n, float x = 500, float y = 500) {
  GameObject* cell = newObject(KIND_CELL);
  cell->radius = n;
  cell->membrane = newMembrane(n);
  cell->x = cell->originX = x;
  cell->y = cell->originY = y;
  cell->topSpeed = 100;
  cell->pushFactor = 1;
  cell->bounce = 0.4f;
  addObject(world, cell);
  return cell;
}

void expectRingFinite(const GameObject* cell) {
  for (int i = 0; i < cell->radius; i++) {
    EXPECT_TRUE(std::isfinite(cell->membrane[i].distance)) << "point " << i;
    EXPECT_TRUE(std::isfinite(cell->membrane[i].radialVelocity)) << "point " << i;
  }
  EXPECT_TRUE(std::isfinite(cell->velX));
  EXPECT_TRUE(std::isfinite(cell->velY));
}

}  // namespace

// Ring of three with point 0 pulled in to 2: the smoothing runs in place, so
// point 0 is smoothed again by point 2 after its own turn.
TEST(Membrane, StepSpringsAndSmoothsInPlaceInIndexOrder) {
  struct Case {
    float damping;
    float distance[3], velocity[3];
  } cases[] = {
      {1.0f, {2.01f, 3.005f, 3.005f}, {0.00625f, 0.005f, 0.005f}},
      {0.5f, {2.005f, 3.00125f, 3.0009375f}, {0.00203125f, 0.00109375f, 0.0009375f}},
  };
  CellWorld arena;
  for (const Case& c : cases) {
    GameObject* cell = bareCell(3);
    cell->membrane[0].distance = 2;
    stepMembrane(cell, c.damping);
    for (int i = 0; i < 3; i++) {
      EXPECT_NEAR(cell->membrane[i].distance, c.distance[i], 1e-6) << "damping " << c.damping;
      EXPECT_NEAR(cell->membrane[i].radialVelocity, c.velocity[i], 1e-7) << "damping " << c.damping;
    }
  }
}

TEST(Membrane, DentedRingSettlesBackToItsRadius) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  pushMembrane(cell, 3.5f, 10, 600, 500);
  for (int tick = 0; tick < 3000; tick++) stepMembrane(cell, 0.99f);
  for (int i = 0; i < 40; i++) EXPECT_NEAR(cell->membrane[i].distance, 40, 0.5) << "point " << i;
}

// A blow from straight right (0 degrees) dents both ends of the ring.
TEST(Membrane, PushFromZeroDegreesWrapsAroundTheRing) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  pushMembrane(cell, 1, 5, 600, 500);
  struct { int point; float velocity; } expected[] = {
      {0, -1}, {1, -0.6f}, {39, -0.6f}, {2, -0.2f}, {38, -0.2f}, {3, 0.2f}, {37, 0.2f},
      {5, 1}, {35, 1}, {6, 0}, {34, 0}, {20, 0},
  };
  for (auto e : expected)
    EXPECT_NEAR(cell->membrane[e.point].radialVelocity, e.velocity, 1e-6) << "point " << e.point;
}

// (999, -8) lies at 359.54 degrees: it must dent point 0, not point 39.
TEST(Membrane, DirectionJustBelow360MapsToPointZero) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  pushMembrane(cell, 1, 0.5f, 500 + 999, 500 - 8);
  EXPECT_FLOAT_EQ(cell->membrane[0].radialVelocity, -1);
  EXPECT_FLOAT_EQ(cell->membrane[39].radialVelocity, 0);
  // (60, -1) lies at 359.05 degrees: contact reads point 0, pushed out to 60.
  cell->membrane[0].distance = 60;
  EXPECT_TRUE(membraneContact(cell, 500 + 60, 500 - 1));
}

TEST(Membrane, PushClampsDentsToTheCellsTopSpeed) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  cell->topSpeed = 3;
  pushMembrane(cell, 100, 5, 600, 500);
  EXPECT_FLOAT_EQ(cell->membrane[0].radialVelocity, -3);
  EXPECT_FLOAT_EQ(cell->membrane[5].radialVelocity, 3);
  EXPECT_FLOAT_EQ(cell->velX, -3);
}

// The kick from the right pushes the cell left by k x 0.4, with k scaled by
// the ring size unless the strength is exactly 8.
TEST(Membrane, KickScalesBySizeExceptAtStrengthEight) {
  struct Case {
    int n;
    float strength, expectedK;
  } cases[] = {
      {16, 1, 1.2f},     {24, 1, 0.99f},    {32, 1, 0.9f},     {40, 1, 0.85f},
      {48, 1, 0.8f},     {49, 1, 0.75f},    {40, 8.0f, 8.0f},  {40, 7.99f, 7.99f * 0.85f},
      {40, 8.01f, 8.01f * 0.85f},
  };
  CellWorld arena;
  for (const Case& c : cases) {
    GameObject* cell = bareCell(c.n);
    pushMembrane(cell, c.strength, 1, 600, 500);
    EXPECT_NEAR(cell->velX, -c.expectedK * 0.4f, 1e-5) << "n " << c.n << " strength " << c.strength;
    EXPECT_NEAR(cell->velY, 0, 1e-5);
  }
}

TEST(Membrane, NegativePushFactorKicksLightlyAndZeroFactorNotAtAll) {
  CellWorld arena;
  GameObject* purple = bareCell(44);
  purple->pushFactor = -8;
  pushMembrane(purple, 3.5f, 5, 600, 500);
  EXPECT_NEAR(purple->velX, -0.1f * 0.4f, 1e-6);
  GameObject* giant = bareCell(120);
  giant->pushFactor = 0;
  pushMembrane(giant, 3.5f, 5, 700, 500);
  EXPECT_FLOAT_EQ(giant->velX, 0);
  EXPECT_LT(giant->membrane[0].radialVelocity, 0);
}

TEST(Membrane, ArmouredAndDeadCellsTakeNoPush) {
  CellWorld arena;
  GameObject* armoured = bareCell(50);
  armoured->cellType = 6;
  GameObject* dead = bareCell(40);
  dead->dead = 1;
  for (GameObject* cell : {armoured, dead}) {
    pushMembrane(cell, 8, 10, 600, 500);
    EXPECT_EQ(cell->velX, 0);
    EXPECT_EQ(cell->velY, 0);
    for (int i = 0; i < cell->radius; i++) EXPECT_EQ(cell->membrane[i].radialVelocity, 0);
  }
}

// A blast reaching a cell exactly at its edge pushes with strength 0 and
// width 0; the dent's 0 / 0 must not put a NaN into the ring.
TEST(Membrane, ZeroWidthPushLeavesNoNaN) {
  CellWorld arena;
  GameObject* edge = bareCell(40);
  pushMembrane(edge, 0, 0, 600, 500);
  expectRingFinite(edge);
  stepMembrane(edge, 0.99f);
  expectRingFinite(edge);
  for (int i = 0; i < 40; i++) EXPECT_EQ(edge->membrane[i].radialVelocity, 0);

  GameObject* struck = bareCell(40);
  pushMembrane(struck, 1, 0, 600, 500);
  expectRingFinite(struck);
  EXPECT_FLOAT_EQ(struck->membrane[0].radialVelocity, -1);
  EXPECT_EQ(struck->membrane[1].radialVelocity, 0);
  EXPECT_EQ(struck->membrane[39].radialVelocity, 0);
}

TEST(Membrane, ContactWithinFivePixelsOfTheOutline) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  EXPECT_TRUE(membraneContact(cell, 540, 500));
  EXPECT_TRUE(membraneContact(cell, 545, 500));
  EXPECT_FALSE(membraneContact(cell, 546, 500));
  EXPECT_TRUE(membraneContact(cell, 500, 536));
  EXPECT_FALSE(membraneContact(cell, 500, 500));  // the centre is not on the outline
  cell->dead = 1;
  EXPECT_FALSE(membraneContact(cell, 540, 500));
}

// However far a point has been pushed out, contact ends at 2 x radius.
TEST(Membrane, ContactIsFalseBeyondTwiceTheRadius) {
  CellWorld arena;
  GameObject* cell = bareCell(20);
  for (int i = 0; i < 20; i++) cell->membrane[i].distance = 40;
  EXPECT_TRUE(membraneContact(cell, 540, 500));
  for (int i = 0; i < 20; i++) cell->membrane[i].distance = 43;
  EXPECT_FALSE(membraneContact(cell, 543, 500));
  EXPECT_FALSE(membraneContact(cell, 500, 543));
}

TEST(Membrane, ResizeRebuildsTheRingAtRest) {
  CellWorld arena;
  GameObject* cell = bareCell(40);
  cell->membraneThickness = 8;
  pushMembrane(cell, 5, 10, 600, 500);
  resizeMembrane(cell, 41);
  EXPECT_EQ(cell->radius, 41);
  EXPECT_EQ(cell->membraneThickness, 8);
  for (int i = 0; i < 41; i++) {
    EXPECT_EQ(cell->membrane[i].distance, 41);
    EXPECT_EQ(cell->membrane[i].radialVelocity, 0);
  }
}

// Five points cross into the wall in one move; the cell bounces once: placed
// 2 x velocity behind where it started, moving back at 0.4 of its speed (a
// second bounce would reverse it again). The points that hit are dented.
TEST(Membrane, OneBouncePerAxisHoweverManyPointsTouch) {
  for (bool alongX : {true, false}) {
    CellWorld arena;
    GameObject* cell = bareCell(40, 490, 490);
    cell->pushFactor = 0;  // dents without kicks, so the bounce alone moves it
    if (alongX) {
      arena.fillWall(526, 0, 700, 1000);
      cell->originX = 485;
      cell->velX = 5;
    } else {
      arena.fillWall(0, 526, 1000, 700);
      cell->originY = 485;
      cell->velY = 5;
    }
    collideMembraneWithWalls(cell);
    float& along = alongX ? cell->x : cell->y;
    float& across = alongX ? cell->y : cell->x;
    float& velocity = alongX ? cell->velX : cell->velY;
    EXPECT_FLOAT_EQ(along, 475);
    EXPECT_FLOAT_EQ(velocity, -2);
    EXPECT_FLOAT_EQ(across, 490);
    int facing = alongX ? 0 : 10;
    EXPECT_LT(cell->membrane[facing].radialVelocity, 0);
  }
}

TEST(Membrane, PointsAtTheWorldsEdgeNudgeTheCentreInwards) {
  struct Case {
    float x, expectedX;
  } cases[] = {{40, 43}, {2519, 2516}};
  for (const Case& c : cases) {
    CellWorld arena;
    GameObject* cell = bareCell(40, c.x, 900);
    collideMembraneWithWalls(cell);
    EXPECT_FLOAT_EQ(cell->x, c.expectedX) << "from " << c.x;
  }
}
