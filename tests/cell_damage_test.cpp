// Damage to cells: survival doubling, the final cell's difficulty scaling and
// knock-back, the ordinary death with its effects exactly once; fragments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/tick.h"
#include "base/screen.h"
#include "base/session.h"
#include "base/settings.h"
#include "sim/camera.h"
#include "sim/cell_damage.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/world.h"
#include "support/cell_fixture.h"
#include "view/frame.h"
#include "view/object_draw.h"

namespace {

// Only the current health is overwritten; radius and maxHealth stay as createCell drew them for a
// type 0 cell. The default position lies in view, so a death there shows its effects.
GameObject* cellWithHealth(int health, int x = 320, int y = 240) {
  GameObject* cell = createCell(nullptr, x, y, 0);
  cell->health = health;
  return cell;
}

}  // namespace

TEST(CellDamage, HealthFallsByTheAmountAndDoublesInSurvival) {
  CellWorld arena;
  GameObject* cell = cellWithHealth(30);
  damageCell(cell, 1);
  EXPECT_EQ(cell->health, 29);
  // The same amount of 1 now costs 2, taking 29 to 27.
  world.survivalMode = true;
  damageCell(cell, 1);
  EXPECT_EQ(cell->health, 27);
  damageCell(nullptr, 5);  // no cell: nothing
}

// The expected losses fit factors of 1.3, 1, 0.8 and 0.6 for difficulties 1 to 4. At difficulty 4
// an amount of 1 would come to 0.6 and is raised to 1, and even 0 costs 1; at difficulty 2 the
// amount passes unchanged, so 0 costs nothing.
TEST(CellDamage, FinalCellDamageIsScaledByDifficultyAtLeastOne) {
  struct Case {
    int difficulty, amount, taken;
  } cases[] = {{1, 10, 13}, {1, 90, 117}, {1, 170, 221}, {2, 0, 0},  {2, 7, 7},
               {3, 10, 8},  {3, 45, 36},   {4, 1, 1},     {4, 10, 6}, {4, 0, 1}};
  for (const Case& c : cases) {
    // A fresh world per case, so each subtraction starts from the full 4000, which does not itself
    // depend on the difficulty.
    CellWorld arena;
    settings.difficulty = c.difficulty;
    createFinalCell(1280, 960);
    damageCell(world.finalCell, c.amount);
    EXPECT_EQ(world.finalCell->health, 4000 - c.taken)
        << "difficulty " << c.difficulty << " amount " << c.amount;
  }
}

// The final cell only dies in its own phase; a ship inside it is thrown out.
TEST(CellDamage, FinalCellKnocksTheShipOutAndSurvivesZeroHealth) {
  CellWorld arena;
  createFinalCell(1280, 960);
  // 60 pixels right of the centre is well inside the radius of 120. The push points from the
  // centre to the ship and measures 0.2 per point of damage, so a blow of 10 gives 2 along x and
  // nothing along y.
  GameObject* ship = placeShip(1280 + 60, 960, true);
  world.finalCell->health = 10;
  damageCell(world.finalCell, 10);
  EXPECT_EQ(world.finalCell->health, 0);
  EXPECT_FALSE(world.finalCell->dead);
  EXPECT_EQ(world.cellCount, 1);
  EXPECT_NEAR(ship->velX, 10 * 0.2f, 1e-5);
  EXPECT_NEAR(ship->velY, 0, 1e-5);
  // One pixel beyond the radius of 120, so the velocity must still be the 2 left by the first
  // blow.
  ship->x = 1280 + 121;
  damageCell(world.finalCell, 10);
  EXPECT_NEAR(ship->velX, 10 * 0.2f, 1e-5);  // outside: no knock
}

TEST(CellDamage, ExactlyZeroHealthKillsAndOneDoesNot) {
  CellWorld arena;
  GameObject* survivor = cellWithHealth(11);
  damageCell(survivor, 10);
  EXPECT_FALSE(survivor->dead);
  GameObject* victim = cellWithHealth(10);
  damageCell(victim, 10);
  EXPECT_TRUE(victim->dead);
  // Two cells were made and one died. A death lowers the count at once, without waiting for the
  // dead cell to leave the list.
  EXPECT_EQ(world.cellCount, 1);
}

// Six fragments of half the radius in the cell's colour, 2 x radius sparks
// from white; the second blow on the dead cell makes nothing more.
TEST(CellDamage, DeathThrowsItsEffectsOnlyOnce) {
  CellWorld arena;
  GameObject* cell = cellWithHealth(5);
  int radius = cell->radius;
  // 5 - 8 leaves -3. The cell is only marked dead and stays in the list until updateObjects runs,
  // which is why the pointer can still be used for the second blow.
  damageCell(cell, 8);
  ASSERT_TRUE(cell->dead);
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 6);
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 2 * radius);
  // The number of bubbles is random, so it is kept here for comparison after the second blow.
  int bubbles = countKind(world.mainList, KIND_BUBBLE);
  EXPECT_TRUE(bubbles == 4 || bubbles == 5) << bubbles;
  for (GameObject* o = world.mainList; o; o = o->next) {
    if (o->kind == KIND_FRAGMENT) {
      EXPECT_EQ(o->radius, radius / 2);
      // The red of type 0, handed on to its fragments.
      EXPECT_EQ(o->red, 255);
    }
    if (o->kind == KIND_PARTICLE) {
      EXPECT_EQ(o->startRed, 255);
      EXPECT_EQ(o->endAlpha, 0);
      EXPECT_EQ(o->life, 48);
    }
  }
  damageCell(cell, 8);
  // Health goes on falling on a dead cell, from -3 to -11, so the effects and the count must hang
  // on the dead flag and not on health being at or below zero.
  EXPECT_EQ(cell->health, -11);
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 6);
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 2 * radius);
  EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), bubbles);
}

TEST(CellDamage, DeathFarFromTheViewCountsButShowsNothing) {
  CellWorld arena;
  // Far outside the view. The bookkeeping of a death must not depend on whether its effects are
  // shown, or the count would drift from the living cells.
  GameObject* cell = cellWithHealth(1, 2200, 1700);
  damageCell(cell, 1);
  EXPECT_TRUE(cell->dead);
  EXPECT_EQ(world.cellCount, 0);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 0);
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 0);
  EXPECT_EQ(countKind(world.mainList, KIND_BUBBLE), 0);
}

// Per fragment: x offset, y offset, angle, speed (in thousandths).
TEST(Fragments, DrawPositionAngleAndSpeedInOrder) {
  CellWorld arena;
  // The generator is seeded, four draws are noted, and the same seed is set again so that
  // spawnFragments meets exactly those numbers. A draw added, dropped or moved inside it breaks
  // the formulas below.
  seedRandom(9);
  int r[4];
  for (int& v : r) v = nextRandom(world.random);
  seedRandom(9);
  spawnFragments(1, 300, 200, 10.0f, 100.0f, 0.7f, 0.75f, 12, 1, 2, 3);
  GameObject* f = world.mainList;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, KIND_FRAGMENT);
  // The offset is centred on the given point by half the size: with size 12, x runs from 294 to
  // 305.
  EXPECT_EQ(f->x, 300 - 6 + r[0] % 12);
  EXPECT_EQ(f->y, 200 - 6 + r[1] % 12);
  EXPECT_EQ(f->originX, f->x);
  // The span is 100 - 10 = 90 whole degrees, so angles run from 10 to 99. They stay below 180,
  // which lets the atan2 result below be compared without wrapping.
  EXPECT_EQ(f->angle, 10 + r[2] % 90);
  float speed = (700 + r[3] % 50) * 0.001f;
  EXPECT_NEAR(std::hypot(f->velX, f->velY), speed, 1e-5);
  EXPECT_NEAR(std::atan2(f->velY, f->velX) * 180 / 3.14159265, f->angle, 1e-3);
  EXPECT_EQ(f->radius, 12);
  EXPECT_EQ(f->fade, 1.0f);
  EXPECT_FLOAT_EQ(f->drag, 0.003f);
  EXPECT_EQ(f->blue, 3);
}

TEST(Fragments, NoneAreThrownFarFromTheView) {
  CellWorld arena;
  world.cameraX = 1000;
  // Being exactly 960 pixels from the camera's x already counts as too far, on either side; 959 to
  // the left is still near enough.
  spawnFragments(4, 1000 - 960, 200, 0, 359, 0.7f, 0.71f, 7, 9, 9, 9);
  spawnFragments(4, 1000 + 960, 200, 0, 359, 0.7f, 0.71f, 7, 9, 9, 9);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 0);
  spawnFragments(4, 1000 - 959, 200, 0, 359, 0.7f, 0.71f, 7, 9, 9, 9);
  EXPECT_EQ(countKind(world.mainList, KIND_FRAGMENT), 4);
}

// Open space: about 334 ticks. Inside a wall: gone within 17 ticks, still
// flying at full speed, and still fading fast after it comes out.
TEST(Fragments, FadeSlowlyInTheOpenAndFastOnceInAWall) {
  CellWorld arena;
  arena.fillWall(400, 0, 409, 1919);
  // Spans of one degree and one thousandth leave a single possible value, so angle 0 and speed 1
  // are certain despite the random draws.
  spawnFragments(1, 300, 100, 0, 1, 1.0f, 1.001f, 1, 5, 5, 5);  // flies right at 1 px/tick
  GameObject* f = world.mainList;
  // Ten ticks from 389 end at 399, the last open column before the wall; the eleventh enters it.
  f->x = 389;
  f->y = 100;
  for (int tick = 0; tick < 10; tick++) updateFragment(f);
  EXPECT_NEAR(f->fade, 1 - 10 * 0.003f, 1e-5);
  EXPECT_FLOAT_EQ(f->drag, 0.003f);
  updateFragment(f);  // enters the wall at x = 400
  EXPECT_FLOAT_EQ(f->drag, 0.06f);
  // The entry tick already fades at the fast rate. Sixteen such ticks take 0.97 down to 0.01, so
  // the fragment is barely alive at 415, and the next tick finishes it.
  for (int tick = 0; tick < 15; tick++) updateFragment(f);
  EXPECT_FLOAT_EQ(f->x, 415);  // out again, unslowed
  EXPECT_FLOAT_EQ(f->drag, 0.06f);
  EXPECT_FALSE(f->dead);
  updateFragment(f);
  EXPECT_TRUE(f->dead);

  spawnFragments(1, 300, 300, 0, 1, 0, 0.001f, 1, 5, 5, 5);
  // The first fragment is dead but still heads the list, as nothing has swept it, so the new one
  // stands behind it.
  GameObject* still = world.mainList->next;
  // Standing still keeps it in the open, so only the slow fade acts: 1 / 0.003 is 333.3, hence 334
  // ticks, with one tick of slack for rounding.
  still->velX = still->velY = 0;
  int ticks = 0;
  while (!still->dead) {
    updateFragment(still);
    ticks++;
  }
  EXPECT_NEAR(ticks, 334, 1);
}

TEST(Fragments, DrawnAsFourNestedDiscsOnlyWhileBiggerThanThree) {
  for (int depth : {16, 32}) {
    CellWorld arena(depth);
    settings.particleBlending = 0;
    spawnFragments(1, 300, 200, 0, 1, 0.7f, 0.71f, 1, 200, 100, 250);
    GameObject* f = world.mainList;
    f->x = 300;
    f->y = 200;
    f->radius = 10;
    drawFragment(f);
    // Going outwards the discs get darker: full colour at the centre, 0.8 of it at 9 pixels and
    // 0.7 at 10. Passing the wanted colour through makecol and rgbOf rounds it to the bitmap's
    // depth, so exact comparison works at 16 bits too.
    Rgb core = pixelAt(session.backBuffer, 300, 200), rim = pixelAt(session.backBuffer, 310, 200);
    Rgb inner = pixelAt(session.backBuffer, 309, 200), outside = pixelAt(session.backBuffer, 312, 200);
    EXPECT_EQ(core, rgbOf(makecol(200, 100, 250))) << depth << " bits";
    EXPECT_EQ(inner, rgbOf(makecol(160, 80, 200))) << depth << " bits";
    EXPECT_EQ(rim, rgbOf(makecol(140, 70, 175))) << depth << " bits";
    EXPECT_EQ(outside, rgbOf(0)) << depth << " bits";

    // Without clearing, the discs drawn before would still be there and hide whether this call
    // drew anything. The drawn radius is 10 x 0.3 = 3, which is not above the limit.
    clear_bitmap(session.backBuffer);
    f->fade = 0.3f;  // drawn radius 3: nothing
    drawFragment(f);
    EXPECT_EQ(pixelAt(session.backBuffer, 300, 200), rgbOf(0)) << depth << " bits";

    settings.particleBlending = 1;
    f->fade = 1;
    drawFragment(f);
    // The buffer is still black here, so a blended core must come out between black and the full
    // red of 200.
    Rgb blended = pixelAt(session.backBuffer, 300, 200);
    EXPECT_GT(blended.r, 0) << depth << " bits";
    EXPECT_LT(blended.r, 200) << depth << " bits";
  }
}
