// The player's ship driven through Allegro's input globals: facing, thrust,
// speed limit, walls, freezing, weapons, destruction and the respawn.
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
#include "flow/survival.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/particles.h"
#include "sim/ship.h"
#include "sim/state.h"
#include "sim/terrain.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "support/tick_harness.h"
#include "view/frame.h"

namespace {

// Puts one ship into a test world, sets keys, buttons and pointer through a harness, then calls
// updateShip once per tick and checks the ship together with the global world it changes: weapon
// slots, health, respawn timer, fade and object lists. Held input stays held until released, so
// consecutive updates see the same controls. Freeing the objects ends the ship's life too, so
// tests that do so make a new one before updating again. The later fixture runs the same set-up
// through whole game ticks, where sparks age, fades advance and the camera moves.
float speedOf(const GameObject* o) { return std::hypot(o->velX, o->velY); }

// The world member comes first, so it exists before the other members are built and before SetUp
// makes the ship in it.
class ShipTest : public ::testing::Test {
 protected:
  TestWorld arena{32};
  TestPictures pictures;
  SavedShipState saved;
  TickHarness input;
  GameObject* ship = nullptr;

  // The ship has to exist before the camera is centred on it, and the camera must be set before a
  // test points at anything, because pointer positions are worked out from both.
  void SetUp() override {
    world.screenMode = SCREEN_PLAYING;
    ship = makePlayerShip(1000, 1000, true);
    world.shipHealth = 100;
    centreCameraOnShip();
  }

  // The ship's centre lies 16 pixels right of and below its position, and 320 by 240 is the middle
  // of the view. A ship at (1000, 1000) puts the camera at (696, 776) and its centre at (320, 240)
  // on the screen.
  void centreCameraOnShip() {
    world.cameraX = (int)ship->x + 16 - 320;
    world.cameraY = (int)ship->y + 16 - 240;
  }

  // The pointer (dx, dy) pixels from the ship's centre on the screen.
  void pointFromShip(int dx, int dy) {
    // With the camera at (696, 776) and the ship at (1000, 1000), an offset of (100, 0) gives the
    // screen point (420, 240). That point stays fixed on the screen, so a ship that moves
    // afterwards sees it at another angle.
    input.pointAt((int)ship->x - world.cameraX + 16 + dx, (int)ship->y - world.cameraY + 16 + dy);
  }

  // The origin is where the ship came from: a bounce puts it back there before adding the reversed
  // velocity, so tests set it apart from the position. The camera is left where it was.
  void placeAt(float x, float y, float originX, float originY) {
    ship->x = x;
    ship->y = y;
    ship->originX = originX;
    ship->originY = originY;
  }
};

// Drawing twice from seed 5 and then seeding again lets createPlayerShip repeat the same two
// numbers, so x must be drawn before y and nothing before them. The list is emptied first so that
// the new ship stands at its head.
TEST_F(ShipTest, CreationDrawsPositionFirstAndWaitsOutOfPlay) {
  freeAllObjects(world);
  seedRandom(5);
  int expectedX = nextRandom(world.random) % 2560, expectedY = nextRandom(world.random) % 1920;
  seedRandom(5);
  GameObject* created = createPlayerShip();
  EXPECT_EQ(created, world.playerShip);
  EXPECT_EQ(created, world.mainList);
  EXPECT_EQ(created->x, expectedX);
  EXPECT_EQ(created->y, expectedY);
  EXPECT_EQ(created->velX, 0);
  EXPECT_FLOAT_EQ(created->drag, 0.98f);
  EXPECT_FLOAT_EQ(created->bounce, 0.5f);
  EXPECT_EQ(created->life, -1);
  EXPECT_EQ(created->shipModel, 1);
  EXPECT_FLOAT_EQ(created->thrust, 0.065f);
  EXPECT_FLOAT_EQ(created->topSpeed, 2.7f);
  EXPECT_EQ(created->sprite, assetStore.shipSprites[0]);
  EXPECT_EQ(created->inPlay, 0);
  // Far outside the 2560 by 1920 world: a new ship has no usable respawn point yet.
  EXPECT_LT(created->respawnX, -1e9f);
  EXPECT_LT(created->respawnY, -1e9f);
  EXPECT_EQ(world.respawnTimer, 240);
}

// Angles are in degrees and y grows downwards, so a pointer below the ship gives 90 and one above
// gives -90. The ship is at rest, so one placement serves all the cases.
TEST_F(ShipTest, NoseFollowsThePointer) {
  struct Case {
    int dx, dy;
    float angle;
  } cases[] = {{100, 0, 0}, {0, 100, 90}, {-100, 0, 180}, {0, -100, -90}, {-50, -50, -135},
               {30, 30, 45}};
  for (const Case& c : cases) {
    pointFromShip(c.dx, c.dy);
    updateShip(ship);
    EXPECT_NEAR(ship->angle, c.angle, 1e-3) << c.dx << ", " << c.dy;
  }
}

// In the relative style the nose decides the direction: full thrust forwards, 0.75 of it backwards
// and 0.6 sideways. In the absolute style each key pushes along a screen axis with 0.85, wherever
// the nose points. Opposite keys add up, so up and down together leave t - 0.75t = 0.25t in the
// relative style and nothing in the absolute one.
TEST_F(ShipTest, ThrustInBothControlStyles) {
  const float t = 0.065f, drag = 0.98f;
  struct Case {
    int absolute;
    int pointerDx, pointerDy;
    uint32_t keys;  // InputKey bits (the reader gives W A S D the arrows' bits)
    float velX, velY;  // before drag
  } cases[] = {
      {0, 100, 0, INPUT_UP, t, 0},
      {0, 0, 100, INPUT_UP, 0, t},
      {0, 100, 0, INPUT_DOWN, -0.75f * t, 0},
      {0, 100, 0, INPUT_RIGHT, 0, 0.6f * t},
      {0, 100, 0, INPUT_LEFT, 0, -0.6f * t},
      {0, 100, 0, INPUT_UP | INPUT_DOWN, 0.25f * t, 0},
      {1, 100, 0, INPUT_UP, 0, -0.85f * t},
      {1, 0, 100, INPUT_RIGHT, 0.85f * t, 0},
      {1, 0, 100, INPUT_DOWN, 0, 0.85f * t},
      {1, 100, 0, INPUT_LEFT, -0.85f * t, 0},
      {1, 100, 0, INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    settings.absoluteControl = c.absolute;
    ship->velX = ship->velY = 0;
    // The last case moved the ship, so it goes back before the pointer is worked out from its
    // position.
    placeAt(1000, 1000, 1000, 1000);
    pointFromShip(c.pointerDx, c.pointerDy);
    input.hold(c.keys);
    updateShip(ship);
    // Keys stay down until released and would add their thrust to the next case.
    input.release(c.keys);
    EXPECT_NEAR(ship->velX, c.velX * drag, 1e-6) << "case " << n;
    EXPECT_NEAR(ship->velY, c.velY * drag, 1e-6) << "case " << n;
    // The ship moves by the velocity before drag and stores it after drag: with t = 0.065 it
    // reaches 1000.065 but keeps 0.0637.
    EXPECT_NEAR(ship->x, 1000 + c.velX, 1e-4) << "case " << n;
    n++;
  }
}

// The limit scales both components by the same factor, then drag applies. (6, 8) has length 10, is
// scaled by 0.27 to (1.62, 2.16), and is left with a speed of 2.7 x 0.98 = 2.646.
TEST_F(ShipTest, SpeedLimitKeepsTheHeading) {
  struct Case {
    float velX, velY;
  } cases[] = {{6, 8}, {-6, 8}, {-3, -4}, {0, -9}, {12, 0}};
  for (const Case& c : cases) {
    placeAt(1000, 1000, 1000, 1000);
    ship->velX = c.velX;
    ship->velY = c.velY;
    updateShip(ship);
    EXPECT_NEAR(speedOf(ship), 2.7f * 0.98f, 1e-5) << c.velX << ", " << c.velY;
    EXPECT_NEAR(std::atan2(ship->velY, ship->velX), std::atan2(c.velY, c.velX), 1e-5);
  }
  // Speed 1.41 is under the limit, so drag alone changes it.
  ship->velX = 1;
  ship->velY = -1;
  updateShip(ship);
  EXPECT_FLOAT_EQ(ship->velX, 0.98f);
  EXPECT_FLOAT_EQ(ship->velY, -0.98f);
}

// A wall in the quadrant below and right of the centre (116, 116). With the
// ship at rest at (100, 100), 15 of the 180 probes reach it; an eighth of a
// pixel further down, after moving from there, 16 do.
TEST_F(ShipTest, LightContactGrindsAndHeavyContactBounces) {
  arena.fillWall(120, 120, 300, 300);
  placeAt(100, 100, 100, 100);
  ship->velX = ship->velY = 1;
  updateShip(ship);
  EXPECT_TRUE(isOpen(120, 120)) << "15 blocked directions grind a hole of radius 8";
  // (120, 120) is about 5.7 pixels from the centre (116, 116) and inside the hole; (122, 122) is
  // about 8.5 away and just outside.
  EXPECT_FALSE(isOpen(116 + 6, 116 + 6)) << "the hole has radius 8";
  EXPECT_FLOAT_EQ(ship->x, 101);
  EXPECT_FLOAT_EQ(ship->velX, 0.98f);

  // Fills the hole ground by the first half, which would otherwise leave fewer probes blocked.
  arena.fillWall(120, 120, 300, 300);
  placeAt(100, 100.125f, 100, 100);
  ship->velX = ship->velY = 1;
  updateShip(ship);
  EXPECT_FALSE(isOpen(120, 120)) << "16 blocked directions do not grind";
  // The bounce starts from the origin, not from the blocked position: 100 + 1 x -0.5 = 99.5 on
  // both axes, the extra eighth of a pixel in y being dropped. The stored velocity then loses its
  // drag share, giving -0.49.
  EXPECT_FLOAT_EQ(ship->x, 100 - 0.5f);
  EXPECT_FLOAT_EQ(ship->y, 100 - 0.5f);
  EXPECT_FLOAT_EQ(ship->velX, -0.5f * 0.98f);
  EXPECT_FLOAT_EQ(ship->velY, -0.5f * 0.98f);
}

// Moving right into a wall 6 pixels right of the centre: only the x axis is
// blocked, so the ship keeps sliding along y.
TEST_F(ShipTest, BounceReversesOnlyTheBlockedAxis) {
  arena.fillWall(122, 0, 400, 400);
  placeAt(100, 100, 98, 100);
  ship->velX = 2;
  ship->velY = 0.5f;
  updateShip(ship);
  // The blocked axis goes back to its origin 98 and moves by 2 x -0.5 = -1. The free axis simply
  // advances from 100 by 0.5.
  EXPECT_FLOAT_EQ(ship->x, 98 - 1);
  EXPECT_FLOAT_EQ(ship->y, 100.5f);
  EXPECT_FLOAT_EQ(ship->velX, -0.98f);
  EXPECT_FLOAT_EQ(ship->velY, 0.49f);
}

TEST_F(ShipTest, OutsideTheWorldIsWall) {
  // Puts the ship's centre 3 pixels inside the left edge, so the probes to its left fall outside
  // the world although no wall was drawn.
  placeAt(-16 + 3, 500, -16 + 3, 500);
  ship->velX = -1;
  updateShip(ship);
  EXPECT_GT(ship->velX, 0) << "bounced off the left edge";
}

// Freezing drops the speed the ship already had and ignores the held thrust key and fire button,
// but still turns the nose to the pointer.
TEST_F(ShipTest, FrozenShipTurnsButNeitherMovesNorFires) {
  ship->frozenTicks = 5;
  ship->velX = 1;
  input.hold(INPUT_UP);
  input.pressButtons(1);
  pointFromShip(0, 100);
  updateShip(ship);
  EXPECT_EQ(ship->frozenTicks, 4);
  EXPECT_NEAR(ship->angle, 90, 1e-3);
  EXPECT_EQ(ship->velX, 0);
  EXPECT_EQ(ship->velY, 0);
  EXPECT_FLOAT_EQ(ship->x, 1000);
  EXPECT_EQ(world.weaponSlots[0].cooldown, 0) << "no shot was fired";

  // The count is stepped down before the controls are read, so at 1 the ship thrusts and fires in
  // the same tick. The nose points down, hence the positive velY.
  ship->frozenTicks = 1;  // thaws at the start of this tick
  updateShip(ship);
  EXPECT_EQ(ship->frozenTicks, 0);
  EXPECT_EQ(world.weaponSlots[0].cooldown, 25);
  EXPECT_GT(ship->velY, 0);
}

// The button stays down throughout. The second update therefore shows that a running cooldown
// blocks the shot while it steps from 60 to 59.
TEST_F(ShipTest, FiringPaysAmmunitionAndReloadsTheCooldown) {
  input.pressButtons(1);
  world.currentWeapon = 2;
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[2].ammo, 24);
  EXPECT_EQ(world.weaponSlots[2].cooldown, 60);
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[2].ammo, 24);
  EXPECT_EQ(world.weaponSlots[2].cooldown, 59);

  world.currentWeapon = 0;
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[0].ammo, -1) << "unlimited";
  EXPECT_EQ(world.weaponSlots[0].cooldown, 25);

  world.currentWeapon = 4;
  world.weaponSlots[4].ammo = 0;
  // Keeps regeneration from adding a round during the update, which could let the empty slot fire.
  world.weaponSlots[4].regenTimer = 1000;
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[4].cooldown, 0) << "an empty slot does not fire";
  EXPECT_EQ(world.weaponSlots[2].cooldown, 59) << "only the selected slot cools down";
}

// Half a round a tick over 400 ticks comes to 200. The bounds accept a use of 141 to 259, so the
// test does not depend on the exact number. The cooldown must stay at 0 after each tick, or the
// gun would skip some.
TEST_F(ShipTest, MinigunsFireEveryTickForHalfTheAmmunition) {
  for (int model : {4, 5}) {
    selectShip(model);
    world.currentWeapon = 1;
    world.weaponSlots[1].ammo = 1000;
    world.weaponSlots[1].regenTimer = 100000;  // no regeneration during the run
    input.pressButtons(1);
    for (int i = 0; i < 400; i++) {
      updateShip(ship);
      ASSERT_EQ(world.weaponSlots[1].cooldown, 0);
    }
    EXPECT_GT(world.weaponSlots[1].ammo, 1000 - 260) << model;
    EXPECT_LT(world.weaponSlots[1].ammo, 1000 - 140) << model;
  }
  // The fire button is still held, so model 1 shoots at once with the same slot, paying a whole
  // round and waiting 3 ticks.
  selectShip(1);
  world.weaponSlots[1].ammo = 1000;
  world.weaponSlots[1].cooldown = 0;
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[1].ammo, 999);
  EXPECT_EQ(world.weaponSlots[1].cooldown, 3);
}

// A timer that runs out adds one round and is reloaded with the slot's own interval. Slot 2 shows
// that a full slot reloads its timer without gaining a round. Slot 3 is not selected, so its
// cooldown does not step down and its timer stands still.
TEST_F(ShipTest, AmmunitionRegeneratesWhileNotCoolingDown) {
  world.currentWeapon = 0;
  world.weaponSlots[1].ammo = 10;
  world.weaponSlots[1].regenTimer = 1;
  world.weaponSlots[2].ammo = 25;  // full: stays full
  world.weaponSlots[2].regenTimer = 1;
  world.weaponSlots[3].cooldown = 2;
  world.weaponSlots[3].regenTimer = 5;
  world.weaponSlots[0].regenTimer = 1;
  updateShip(ship);
  EXPECT_EQ(world.weaponSlots[1].ammo, 11);
  EXPECT_EQ(world.weaponSlots[1].regenTimer, 30);
  EXPECT_EQ(world.weaponSlots[2].ammo, 25);
  EXPECT_EQ(world.weaponSlots[2].regenTimer, 800);
  EXPECT_EQ(world.weaponSlots[3].regenTimer, 5) << "cooling down";
  EXPECT_EQ(world.weaponSlots[0].regenTimer, 1) << "the blaster does not regenerate";

  // Survival halves the interval: slot 1 reloads its timer with 15 instead of 30.
  world.survivalMode = true;
  ship->inPlay = 0;  // regeneration runs in every state
  world.weaponSlots[1].regenTimer = 1;
  updateShip(ship);
  world.survivalMode = false;
  EXPECT_EQ(world.weaponSlots[1].ammo, 12);
  EXPECT_EQ(world.weaponSlots[1].regenTimer, 15);
}

// Button bit 2 is the right one. The step happens on the change from up to down, so an update has
// to run between release and press, or the ship would never see the button up.
TEST_F(ShipTest, RightButtonCyclesOncePerPressSkippingUnavailableSlots) {
  world.weaponSlots[2].available = 1;
  world.currentWeapon = 0;
  input.pressButtons(2);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 2);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 2) << "held: no second step";
  input.releaseButtons(2);
  updateShip(ship);
  input.pressButtons(2);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 0) << "wraps past the unavailable slots 3 and 4";
}

// Slots 0, 1 and 3 are available, so a step forward from 1 skips 2 and lands on 3. Turning adds to
// a running wheel position, and the ship compares it with the one it last saw, which is why the
// update without a turn changes nothing.
TEST_F(ShipTest, WheelStepsOncePerTickWhenEnabled) {
  world.weaponSlots[1].available = world.weaponSlots[3].available = 1;
  world.currentWeapon = 0;
  input.turnWheel(1);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 1);
  input.turnWheel(5);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 3) << "one step whatever the amount turned";
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 3);
  input.turnWheel(-1);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 1);
  input.turnWheel(-1);
  updateShip(ship);
  input.turnWheel(-1);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 3) << "back from slot 0 wraps to the last available";

  settings.useMouseWheel = 0;
  input.turnWheel(3);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 3);
  // With the wheel disabled the last seen position is not brought up to date, so it stays 3 behind
  // the input.
  EXPECT_EQ(world.lastWheel, world.tickInput.wheel - 3) << "the wheel is not read while disabled";
}

// Key n picks slot n - 1. Key 3 is still held when 2 and 5 go down, so the second update chooses
// among three keys and takes slot 4.
TEST_F(ShipTest, NumberKeysPickAnySlotAndTheHighestWins) {
  input.hold(INPUT_WEAPON_3);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 2) << "missiles not yet awarded are selected anyway";
  input.hold(INPUT_WEAPON_2);
  input.hold(INPUT_WEAPON_5);
  updateShip(ship);
  EXPECT_EQ(world.currentWeapon, 4);
}

// No thrust key is held, yet one update gives four sparks. The nose points right, so they must
// start left of the centre at x = 1016 and drift left. Colours are looked up by model - 1, since
// models count from 1.
TEST_F(ShipTest, ExhaustPuffsBehindTheShipInTheModelsColour) {
  for (int model : {1, 4}) {
    freeAllObjects(world);
    // Freeing the objects invalidated the old pointer, so the fixture's ship is replaced before
    // use.
    ship = makePlayerShip(1000, 1000, true);
    selectShip(model);
    pointFromShip(100, 0);
    updateShip(ship);
    EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 4);
    for (GameObject* p = world.backList; p; p = p->next) {
      EXPECT_LT(p->x, 1016 - 4) << "behind the nose";
      EXPECT_LT(p->velX, 0);
      EXPECT_EQ(p->startRed, exhaustColours[model - 1][0]);
      EXPECT_EQ(p->endBlue, exhaustColours[model - 1][2]);
      EXPECT_EQ(p->startAlpha, 255);
      EXPECT_EQ(p->endAlpha, 32);
      EXPECT_EQ(p->life, 24);
      EXPECT_EQ(p->blendMode, BLEND_ADDITIVE);
    }
  }
}

// Twenty seeds at five places give 100 random respawn points, including ones for ships near the
// corners and in the middle of the world. Each must lie at least 500 pixels away and 32 pixels
// inside the edges.
TEST_F(ShipTest, DestructionLeavesPlayAndPicksAFarRespawnPoint) {
  struct Case {
    float x, y;
  } places[] = {{1000, 1000}, {0, 0}, {2520, 1880}, {40, 1800}, {1280, 960}};
  for (unsigned seed = 1; seed <= 20; seed++) {
    for (const Case& place : places) {
      seedRandom(seed);
      freeAllObjects(world);
      // The fade is part of the shared world and would otherwise still be rising from the run
      // before.
      world.fadeState = FADE_NONE;
      ship = makePlayerShip(place.x, place.y, true);
      centreCameraOnShip();
      ship->lives = 2;
      ship->frozenTicks = 3;
      ship->velX = 1;
      world.shipHealth = -5;
      updateShip(ship);
      ASSERT_EQ(ship->inPlay, 0);
      EXPECT_EQ(ship->lives, 1);
      // Health and velocity are zeroed, then the ship's own blast at its centre
      // takes trunc(0.15 x 96) = 14 more and throws it 48 along +x.
      EXPECT_EQ(world.shipHealth, -14);
      EXPECT_EQ(ship->frozenTicks, 0);
      EXPECT_EQ(ship->velX, 48);
      EXPECT_EQ(ship->velY, 0);
      EXPECT_EQ(world.respawnTimer, 240);
      float distance = std::hypot(ship->respawnX - ship->x, ship->respawnY - ship->y);
      EXPECT_GE(distance, 500) << "seed " << seed;
      EXPECT_GE(ship->respawnX, 32);
      EXPECT_LT(ship->respawnX, 2560 - 32);
      EXPECT_GE(ship->respawnY, 32);
      EXPECT_LT(ship->respawnY, 1920 - 32);
    }
  }
  // Checked once after the loops, so this covers the last run. The lists are emptied before each
  // run, so the 50 sparks belong to a single burst.
  EXPECT_EQ(world.fadeState, FADE_RISING);
  EXPECT_EQ(world.fadeStep, 4);
  EXPECT_EQ(rgbOf(world.fadeColour), (Rgb{0, 255, 255}));
  EXPECT_EQ(countKind(world.mainList, KIND_PARTICLE), 50) << "the burst goes to the main list";
}

// With no game on, negative health is set to 0 instead of destroying the ship, so no fade begins.
// The ship still turns and thrusts although it is out of play.
TEST_F(ShipTest, BehindTheMenusTheControlsRunAndNothingIsDestroyed) {
  world.screenMode = SCREEN_NO_GAME;
  ship->inPlay = 0;
  world.shipHealth = -5;
  pointFromShip(0, 100);
  input.hold(INPUT_UP);
  updateShip(ship);
  EXPECT_EQ(world.shipHealth, 0);
  EXPECT_NEAR(ship->angle, 90, 1e-3);
  EXPECT_GT(ship->velY, 0);
  EXPECT_EQ(ship->inPlay, 0);
  EXPECT_EQ(world.fadeState, FADE_NONE);
}

TEST_F(ShipTest, DrawnRotatedOnlyWhileInPlay) {
  pointFromShip(0, 100);  // nose down
  updateShip(ship);
  clear_bitmap(session.backBuffer);
  drawObject(ship);
  // Turns the ship's world position into a screen position. The two probes lie 12 pixels below and
  // 12 pixels right of its centre, so one can hit the turned nose and the other must miss the
  // ship.
  int sx = (int)ship->x - world.cameraX, sy = (int)ship->y - world.cameraY;
  EXPECT_FALSE(pixelAt(session.backBuffer, sx + 16, sy + 28) == (Rgb{0, 0, 0})) << "the nose points down";
  EXPECT_EQ(pixelAt(session.backBuffer, sx + 28, sy + 16), (Rgb{0, 0, 0}));

  ship->inPlay = 0;
  clear_bitmap(session.backBuffer);
  drawObject(ship);
  EXPECT_EQ(pixelAt(session.backBuffer, sx + 16, sy + 28), (Rgb{0, 0, 0}));
}

// The ship reappears on its respawn point with a quarter of every slot's
// capacity back (an unlimited slot stays unlimited).
TEST_F(ShipTest, ReappearingRefillsAQuarterOfEverySlot) {
  // The quarter is cut to a whole number: slot 2 holds 25 when full, a quarter is 6, and 3 rounds
  // become 9. The -1 of the unlimited slot must not be added to.
  struct Case {
    int slot, ammo, expected;
  } cases[] = {{0, -1, -1}, {1, 900, 1000}, {2, 3, 9}, {3, 0, 500}, {4, 0, 1}};
  for (const Case& c : cases) {
    world.weaponSlots[c.slot].ammo = c.ammo;
    world.weaponSlots[c.slot].regenTimer = 1000;  // keep regeneration out of the sums
  }
  ship->inPlay = 0;
  // The respawn point is the ship's own place, so there is no flight, and the timer of 1 runs out
  // in this very update.
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 1;
  world.shipHealth = 0;
  updateShip(ship);
  ASSERT_EQ(ship->inPlay, 1);
  for (const Case& c : cases) EXPECT_EQ(world.weaponSlots[c.slot].ammo, c.expected) << c.slot;
  EXPECT_EQ(world.shipHealth, 100);
}

// A swirl spark lives trunc(max(20, 0.7 x counter)) ticks, the counter taken
// after this tick's step down. At 90, 170 and 180 the product is a whole
// number that a double-precision 0.7 would truncate one too low.
TEST_F(ShipTest, SwirlSparkLivesForItsTravelTime) {
  // The lower limit shows at 25, where 17.5 is raised to 20. At 41 the product 28.7 is cut to 28.
  struct Case {
    int counter, life;
  } cases[] = {{90, 63}, {170, 119}, {180, 126}, {200, 140}, {41, 28}, {25, 20}};
  for (const Case& c : cases) {
    int sparks = 0;
    // An update may produce no spark, so seeds are tried until one does. The check after the loop
    // fails if none of the 20 did, which would leave the lifetimes untested.
    for (unsigned seed = 1; seed <= 20 && sparks == 0; seed++) {
      freeAllObjects(world);
      ship = makePlayerShip(1000, 1000, false);
      ship->respawnX = ship->x;
      ship->respawnY = ship->y;
      // One more than wanted, because the timer steps down before the spark's life is worked out.
      world.respawnTimer = c.counter + 1;
      seedRandom(seed);
      updateShip(ship);
      for (GameObject* p = world.backList; p; p = p->next, sparks++)
        EXPECT_EQ(p->life, c.life) << "counter " << c.counter;
    }
    EXPECT_GT(sparks, 0) << c.counter;
  }
}

// Runs the ship through whole ticks with a harness of its own, which these tests use for input as
// well. The base set-up must come first, since it makes the ship and sets the playing screen.
class ShipLoopTest : public ShipTest {
 protected:
  TickHarness loop;
  void SetUp() override {
    ShipTest::SetUp();
    world.cellCount = 1;  // a wave is on: no wave-end fade
  }
};

// Through the real loop with frames drawn: the thrusting ship keeps 24 ticks
// of exhaust (4 sparks a tick) in the background and the camera follows it.
TEST_F(ShipLoopTest, ThrustingShipTrailsExhaustAndLeadsTheCamera) {
  loop.drawFrames(true);
  loop.hold(INPUT_UP);
  // Aims 200 pixels right of the ship's centre, again before each tick, because the ship moves and
  // a fixed pointer would soon lie behind it and turn it round.
  loop.beforeEachTick([&](int) { loop.pointAtWorld(ship->x + 216, ship->y + 16); });
  loop.run(120);
  EXPECT_EQ(countKind(world.backList, KIND_PARTICLE), 4 * 24);
  EXPECT_GT(ship->x, 1000 + 200);
  EXPECT_NEAR(ship->velX, 2.7f * 0.98f, 1e-4) << "held at top speed";
  // The camera ends 32 pixels left of and above the place centreCameraOnShip would choose: for a
  // ship at 1000 that is 664 instead of 696 in x.
  EXPECT_EQ(world.cameraX, (int)ship->x - 320 - 16);
  EXPECT_EQ(world.cameraY, (int)ship->y - 240 - 16);
}

// The countdown of 240 only starts once the ship has flown (3.5 pixels per
// tick) to its point, so the respawn takes longer the further it is.
TEST_F(ShipLoopTest, CountdownStartsOnArrival) {
  // For 100 pixels, 28 ticks fly 98, and the tick covering the last 2 also takes the timer to 239,
  // so the answer is 29. For 350, 100 full steps reach the point exactly and the count starts on
  // tick 101. Within one step, as with 2, arrival and count fall in the first tick.
  struct Case {
    float distance;
    int flightTicks;
  } cases[] = {{100, 29}, {350, 101}, {2, 1}};
  for (const Case& c : cases) {
    freeAllObjects(world);
    ship = makePlayerShip(1000, 1000, false);
    ship->respawnX = 1000 + c.distance;
    ship->respawnY = 1000;
    world.respawnTimer = 240;
    int arrived = loop.runUntil([] { return world.respawnTimer < 240; }, 1000);
    EXPECT_EQ(arrived, c.flightTicks) << c.distance;
    EXPECT_EQ(ship->x, ship->respawnX);
    EXPECT_EQ(ship->y, ship->respawnY);
    EXPECT_EQ(world.respawnTimer, 239);
    loop.run(100);
    EXPECT_EQ(world.respawnTimer, 139) << "one per tick once there";
    EXPECT_EQ(ship->inPlay, 0);
    // 139 less 138 leaves 1, so the ship must still be out of play; the single tick after it
    // reaches 0 and brings the ship back.
    loop.run(138);
    EXPECT_EQ(ship->inPlay, 0);
    loop.run(1);
    EXPECT_EQ(ship->inPlay, 1) << c.distance;
  }
}

// The timer goes from 200 to 140 in these 60 ticks. A spark lives 0.7 of the timer, at least 98
// ticks here, so none has died by the end and the count covers all that were made.
TEST_F(ShipLoopTest, SwirlConvergesWhileWaiting) {
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 200;
  loop.run(60);
  int sparks = 0;
  for (GameObject* p = world.backList; p; p = p->next) {
    // The swirl's sparks are the translucent ones; exhaust in the same list is additive and would
    // not converge.
    if (p->blendMode != BLEND_TRANSLUCENT) continue;
    sparks++;
    // Each spark reaches the centre as it dies.
    float endX = p->x + p->velX * p->life, endY = p->y + p->velY * p->life;
    EXPECT_LT(std::hypot(endX - (ship->x + 16), endY - (ship->y + 16)), 12);
  }
  EXPECT_GT(sparks, 20);
  EXPECT_LT(sparks, 60 * 2);
}

// With the whole world filled, open ground can only come from the blast. It is probed from the
// ship's centre (1016, 1016): 95 pixels away must be open, 98 must still be wall. The timer of 2
// runs out on the second tick.
TEST_F(ShipLoopTest, ArrivalBlastClearsTheWallsAndFlashes) {
  arena.fillWall(0, 0, 2559, 1919);
  ship->inPlay = 0;
  ship->respawnX = ship->x;
  ship->respawnY = ship->y;
  world.respawnTimer = 2;
  loop.run(2);
  ASSERT_EQ(ship->inPlay, 1);
  int cx = 1016, cy = 1016;
  EXPECT_TRUE(isOpen(cx + 95, cy));
  EXPECT_TRUE(isOpen(cx, cy - 95));
  EXPECT_FALSE(isOpen(cx + 98, cy));
  // The origin has to follow the ship, since a later bounce would return it there.
  EXPECT_EQ(ship->originX, ship->x);
  ASSERT_EQ(countKind(world.overlayList, KIND_RING), 1);
  EXPECT_FLOAT_EQ(world.overlayList->velY, 54);
  EXPECT_GE(countKind(world.mainList, KIND_PARTICLE), 50);
}

// The whole cycle through the real loop: hull gone, cyan fade, placement on
// the respawn point under full cover, countdown, reappearance.
TEST_F(ShipLoopTest, DestroyedShipComesBackThroughTheFade) {
  ship->lives = 1;
  // Noted now because the ship is moved to its respawn point later, and the distance is measured
  // from where it was lost.
  float lostX = ship->x, lostY = ship->y;
  // Takes health from 100 to below zero; the destruction itself happens in the next tick.
  damageShip(150);
  loop.run(1);
  ASSERT_EQ(ship->inPlay, 0);
  // Losing the last life does not stop the return: the ship still goes through the whole cycle
  // with 0 lives.
  EXPECT_EQ(ship->lives, 0);
  float pointX = ship->respawnX, pointY = ship->respawnY;
  // 303 ticks in all. The ship is set on its point rather than flown there: at 3.5 pixels a tick,
  // the least distance of 500 alone would take 143 ticks.
  int back = loop.runUntil([&] { return ship->inPlay == 1; }, 1000);
  // 63 more ticks until the fade covers the screen, one to notice the arrival,
  // then 239 of countdown.
  EXPECT_EQ(back, 63 + 1 + 239);
  EXPECT_EQ(ship->x, pointX);
  EXPECT_EQ(ship->y, pointY);
  EXPECT_GE(std::hypot(pointX - lostX, pointY - lostY), 500);
  EXPECT_EQ(world.shipHealth, 100);
}

}  // namespace
