// The logic tick: the fade and what it hides at full cover, the fades that end
// a wave, paused ticks, the world's count-downs, the victory fireworks and the
// camera's drift behind the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/tick.h"
#include "base/input.h"
#include "base/menu_items.h"
#include "base/objects.h"
#include "base/session.h"
#include "base/sound.h"
#include "flow/story.h"
#include "flow/survival.h"
#include "front/menu.h"
#include "sim/camera.h"
#include "sim/cell_types.h"
#include "sim/state.h"
#include "sim/weapons.h"
#include "sim/world.h"
#include "support/test_world.h"
#include "view/banners.h"
#include "view/frame.h"
#include "view/hud.h"

namespace {

// GoogleTest builds a new fixture, and so a new 32-bit arena, for each TEST_F. Nothing carries
// over between tests, but the rows of a table inside one test share the same world, so each loop
// has to set again whatever the row before it changed.
class LogicTick : public ::testing::Test {
 protected:
  TestWorld arena{32, false};

  // A story game in progress with the ship waiting at the start of its
  // respawn sequence; the fade's change would put it at (1200, 900).
  GameObject* shipAwaitingRespawn() {
    GameObject* ship = arena.addShip(100, 100);
    ship->inPlay = 0;
    ship->lives = 2;
    ship->respawnX = 1200;
    ship->respawnY = 900;
    return ship;
  }

  // The origin is compared as well as the position, so a ship that had merely been moved to (1200,
  // 900) would not count as placed.
  static bool placed(const GameObject* ship) {
    return ship->x == 1200 && ship->y == 900 && ship->originX == 1200 && ship->originY == 900;
  }

  // Ticks until fadeState leaves `state`, at most `limit`.
  static int ticksWhile(int state, int limit = 1000) {
    // The count includes the tick that changes the state. The limit turns a fade that never ends
    // into a wrong number instead of a hang.
    int ticks = 0;
    while (world.fadeState == state && ticks < limit) {
      logicTick(world.tickInput);
      ticks++;
    }
    return ticks;
  }
};

// --- The fade --------------------------------------------------------------

TEST_F(LogicTick, FadeCoversIn256OverStepTicksRoundedUpAndUncoversInAsMany) {
  struct Case {
    int step, up, down;
  };
  // The expected counts are 256 / step rounded up, in both directions. Step 3 shows why it is 256
  // and not 255: 85 ticks bring alpha to exactly 255, yet the fade turns only in the 86th, when
  // the sum passes 255. Falling from 255 likewise reaches 0 after 85 ticks and ends in the 86th.
  for (Case c : {Case{10, 26, 26}, Case{2, 128, 128}, Case{3, 86, 86}, Case{4, 64, 64},
                 Case{6, 43, 43}}) {
    startFade(c.step, makecol(255, 255, 255));
    // The bare 2 and 1 passed to ticksWhile are FADE_RISING and FADE_FALLING.
    EXPECT_EQ(ticksWhile(2), c.up) << "step " << c.step;
    EXPECT_EQ(world.fadeState, FADE_FALLING);
    EXPECT_EQ(world.fadeAlpha, 255);
    EXPECT_EQ(ticksWhile(1), c.down) << "step " << c.step;
    EXPECT_EQ(world.fadeState, FADE_NONE);
    EXPECT_EQ(world.fadeAlpha, 0);
  }
}

TEST_F(LogicTick, FadeOfStep10RunsItsAlphasAndMakesItsChangeInTick26) {
  GameObject* ship = shipAwaitingRespawn();
  // With cells left, full cover brings the respawn placement; with none it would bring the wave
  // change.
  world.cellCount = 3;
  startFade(10, makecol(255, 255, 255));
  std::vector<int> alphas;
  int changedInTick = 0;
  // The whole fade takes 52 ticks: 25 up to 250, one clamped to 255, 25 down to 5 and one clamped
  // to 0. The bound of 60 leaves room for a fade that runs too long to show up as extra alphas.
  for (int tick = 1; tick <= 60 && world.fadeState != FADE_NONE; tick++) {
    logicTick(world.tickInput);
    alphas.push_back(world.fadeAlpha);
    // Only the first tick with the ship in place is kept. It has to be the tick in which alpha
    // reaches 255, so that the jump happens behind a fully covered screen.
    if (!changedInTick && placed(ship)) changedInTick = tick;
  }
  std::vector<int> expected;
  for (int a = 10; a <= 250; a += 10) expected.push_back(a);
  expected.push_back(255);
  for (int a = 245; a >= 5; a -= 10) expected.push_back(a);
  expected.push_back(0);
  EXPECT_EQ(alphas, expected);
  EXPECT_EQ(changedInTick, 26);
}

TEST_F(LogicTick, StartFadeDuringARunningFadeRestartsItFromZero) {
  int cyan = makecol(0, 255, 255);
  // At step 2 the cover comes in tick 128. After 50 ticks alpha is 100 and rising; after 200 it
  // has been falling for 72 ticks and stands at 111. Neither value may leak into the new fade.
  for (int ticksBefore : {50, 200}) {  // rising, then falling
    startFade(2, makecol(255, 255, 255));
    for (int t = 0; t < ticksBefore; t++) logicTick(world.tickInput);
    ASSERT_EQ(world.fadeState, ticksBefore < 128 ? 2 : 1);
    startFade(4, cyan);
    EXPECT_EQ(world.fadeState, FADE_RISING);
    EXPECT_EQ(world.fadeAlpha, 0);
    EXPECT_EQ(world.fadeStep, 4);
    EXPECT_EQ(rgbOf(world.fadeColour), rgbOf(cyan));
    EXPECT_EQ(ticksWhile(2), 64) << "after " << ticksBefore << " ticks";
    ticksWhile(1);
  }
}

TEST_F(LogicTick, RespawnPlacementOnlyForAStoryShipOutOfPlayWithCellsLeft) {
  struct Case {
    const char* name;
    bool survival;
    int inPlay;
    bool paused;
    int cells, lives;
    bool placed;
  };
  // Each row that expects no placement differs from the first row in a single field, so a failure
  // names the condition that broke. Lives of 0 still allow the respawn; only -1 refuses it.
  const Case cases[] = {
      {"story, ship out of play", false, 0, false, 1, 0, true},
      {"many cells and lives", false, 0, false, 40, 3, true},
      {"ship in play", false, 1, false, 1, 0, false},
      {"paused", false, 0, true, 1, 0, false},
      {"survival game", true, 0, false, 1, 0, false},
      {"wave over: the wave change instead", false, 0, false, 0, 0, false},
      {"no lives left: game over instead", false, 0, false, 1, -1, false},
  };
  for (const Case& c : cases) {
    // Every row adds a ship of its own, so the one from the previous row has to go first.
    freeAllObjects(world);
    GameObject* ship = shipAwaitingRespawn();
    ship->inPlay = c.inPlay;
    ship->lives = c.lives;
    world.screenMode = SCREEN_PLAYING;
    world.level = world.wave = 1;  // a story game in its first wave
    world.survivalMode = c.survival;
    world.paused = c.paused;
    world.cellCount = c.cells;
    // Setting the fade by hand one step short of cover saves 25 ticks per row. Because a fade is
    // already running, the row without cells does not start a wave-end fade over it either.
    world.fadeState = FADE_RISING;
    world.fadeStep = 10;
    world.fadeAlpha = 250;  // the next tick covers the screen
    bool before = placed(ship);
    logicTick(world.tickInput);
    EXPECT_EQ(world.fadeState, FADE_FALLING) << c.name;
    EXPECT_FALSE(before) << c.name;
    EXPECT_EQ(placed(ship), c.placed) << c.name;
  }
}

TEST_F(LogicTick, ShipLostDuringAWaveEndFadeGetsTheWaveChangeNotThePlacement) {
  GameObject* ship = shipAwaitingRespawn();
  ship->inPlay = 1;
  world.screenMode = SCREEN_PLAYING;
  world.level = 1;
  world.wave = 1;  // the wave change awards no weapon
  world.cellCount = 0;
  logicTick(world.tickInput);
  ASSERT_EQ(world.fadeState, FADE_RISING);
  ASSERT_EQ(world.fadeStep, 2);
  // Alpha is now 2 + 30 * 2 = 62, still well short of cover, so the wave change has not happened
  // yet.
  for (int t = 0; t < 30; t++) logicTick(world.tickInput);
  ship->inPlay = 0;  // destroyed
  // The new fade replaces the wave-end one while cellCount is still 0. Were the wave-end rule to
  // fire again, the step would return to 2 and the cover would not come after 64 ticks.
  startFade(4, makecol(0, 255, 255));
  EXPECT_EQ(ticksWhile(2), 64) << "the wave-end rule must not restart a running fade";
  EXPECT_EQ(world.fadeStep, 4);
  EXPECT_FALSE(placed(ship));
}

// --- Fades that end a wave -------------------------------------------------

TEST_F(LogicTick, ClearedWaveStartsTheFadeOfItsModeAndWave) {
  struct Case {
    const char* name;
    bool survival;
    int level, wave;
    int step;  // 0: no fade starts
    int r, g, b;
  };
  // Survival is decided before the level: level 4 starts no fade in a story game but still gets
  // the red one in survival.
  const Case cases[] = {
      {"story wave 1", false, 1, 1, 2, 255, 255, 255},
      {"story wave 3", false, 3, 3, 2, 255, 255, 255},
      {"last wave of a level", false, 2, 4, 2, 0, 0, 0},
      {"final level", false, 4, 1, 0, 0, 0, 0},
      {"survival wave", true, -1, 7, 6, 255, 64, 64},
      {"survival after the final level", true, 4, 3, 6, 255, 64, 64},
  };
  for (const Case& c : cases) {
    world.screenMode = SCREEN_PLAYING;
    // The previous row leaves a fade rising, which would keep this row's fade from starting.
    world.fadeState = world.fadeAlpha = 0;
    // No row expects step 3 or this colour, so values left untouched cannot pass for a started
    // fade.
    world.fadeStep = 3;
    world.fadeColour = makecol(1, 2, 3);
    world.survivalMode = c.survival;
    world.level = c.level;
    world.wave = c.wave;
    world.cellCount = 0;
    logicTick(world.tickInput);
    if (c.step == 0) {
      EXPECT_EQ(world.fadeState, FADE_NONE) << c.name;
      continue;
    }
    EXPECT_EQ(world.fadeState, FADE_RISING) << c.name;
    EXPECT_EQ(world.fadeStep, c.step) << c.name;
    EXPECT_EQ(world.fadeAlpha, c.step) << c.name << ": the fade steps in the tick it starts";
    EXPECT_EQ(rgbOf(world.fadeColour), (Rgb{c.r, c.g, c.b})) << c.name;
  }
}

TEST_F(LogicTick, NoWaveEndFadeWithCellsLeftOutsidePlayWhilePausedOrDuringAFade) {
  struct Case {
    const char* name;
    int cells, mode;
    bool paused;
    int fadeState;
  };
  // Each row breaks exactly one of the conditions for a wave-end fade: no cells, screen mode 1,
  // not paused and no fade running.
  const Case cases[] = {
      {"a cell left", 1, 1, false, 0}, {"no game", 0, 0, false, 0},
      {"victory picture", 0, 2, false, 0}, {"paused", 0, 1, true, 0},
      {"fade falling", 0, 1, false, 1}, {"fade rising", 0, 1, false, 2},
  };
  int before = makecol(9, 9, 9);
  for (const Case& c : cases) {
    world.level = 1;
    world.wave = 1;
    world.survivalMode = false;
    world.cellCount = c.cells;
    world.screenMode = c.mode;
    world.paused = c.paused;
    world.fadeState = c.fadeState;
    world.fadeAlpha = 100;
    world.fadeStep = 5;
    world.fadeColour = before;
    logicTick(world.tickInput);
    EXPECT_EQ(world.fadeStep, 5) << c.name;
    EXPECT_EQ(world.fadeColour, before) << c.name;
    // Indexed by fadeState. A running fade goes on by its own step of 5, even though the wave is
    // cleared, and with no fade the alpha is not touched.
    const int alphaAfter[] = {100, 95, 105};  // none, falling, rising
    EXPECT_EQ(world.fadeState, c.fadeState) << c.name;
    EXPECT_EQ(world.fadeAlpha, alphaAfter[c.fadeState]) << c.name;
  }
}

// --- Paused and unpaused ticks ---------------------------------------------

TEST_F(LogicTick, PausedTickFreezesTheWorldButCountsUiTicksFadesAndDrifts) {
  world.paused = true;
  world.screenMode = SCREEN_PLAYING;
  session.currentMenu = MENU_MAIN;
  world.cameraX = 1000;
  world.cameraY = 700;
  world.shakeAmount = 5;
  world.bannerTimer = 50;
  world.gameTicks = 100;
  world.uiTicks = 3;
  tickCounter = 2;
  // The spark has to be in the background list for an update pass to reach it; its life staying at
  // 10 shows that the pass was skipped.
  GameObject* spark = newObject(KIND_PARTICLE);
  spark->life = 10;
  addBackground(world, spark);
  startFade(10, makecol(255, 255, 255));

  logicTick(world.tickInput);
  EXPECT_EQ(tickCounter, 1);
  EXPECT_EQ(world.gameTicks, 100);
  EXPECT_EQ(world.uiTicks, 4);
  // A pause drops the shake from 5 straight to 0, where a running game would take off 1 per tick.
  EXPECT_EQ(world.shakeAmount, 0);
  EXPECT_EQ(world.bannerTimer, 50);
  EXPECT_EQ(spark->life, 10);
  EXPECT_EQ(world.fadeAlpha, 10);
  EXPECT_EQ(world.cameraX, 1002);
  EXPECT_EQ(world.cameraY, 702);
}

TEST_F(LogicTick, WorldCountDownsStopAtZero) {
  world.screenMode = SCREEN_PLAYING;
  world.shakeAmount = 2.5f;
  world.laserSoundTimer = 2;
  world.weaponFlashTimer = 1;
  world.musicFadeTimer = 0;
  world.bannerTimer = 3;
  const float shakes[] = {1.5f, 0.5f, 0, 0};
  // The third tick would take the shake from 0.5 to -0.5, so it must clamp. The fourth tick checks
  // that every counter, the longest starting at 3, stays at zero.
  for (int t = 0; t < 4; t++) {
    logicTick(world.tickInput);
    EXPECT_FLOAT_EQ(world.shakeAmount, shakes[t]) << "tick " << t + 1;
  }
  EXPECT_EQ(world.laserSoundTimer, 0);
  EXPECT_EQ(world.weaponFlashTimer, 0);
  EXPECT_EQ(world.musicFadeTimer, 0);
  EXPECT_EQ(world.bannerTimer, 0);
  EXPECT_EQ(world.gameTicks, 4);
  EXPECT_EQ(world.uiTicks, 4);
}

TEST_F(LogicTick, ShakeIsDroppedWithNoGameRunning) {
  world.screenMode = SCREEN_NO_GAME;
  world.shakeAmount = 5;
  logicTick(world.tickInput);
  EXPECT_EQ(world.shakeAmount, 0);
}

TEST_F(LogicTick, VictoryFireworksBurstEvery15GameTicksBeforeTheUpdatePass) {
  world.screenMode = SCREEN_VICTORY;
  world.cameraX = 500;
  world.cameraY = 300;
  // The test draws the burst's place and colour itself, then seeds again so that logicTick gets
  // the same numbers. This holds only while the burst draws x, y, red, green and blue in this
  // order, before anything else in the tick uses the generator.
  seedRandom(3);
  float x = 500 + nextRandom(world.random) % 640;
  float y = 300 + nextRandom(world.random) % 480;
  int red = 128 + nextRandom(world.random) % 128;
  int green = 128 + nextRandom(world.random) % 128;
  int blue = 128 + nextRandom(world.random) % 128;
  seedRandom(3);
  logicTick(world.tickInput);

  int count = 0;
  for (GameObject* p = world.backList; p; p = p->next, count++) {
    ASSERT_EQ(p->kind, KIND_PARTICLE);
    EXPECT_EQ(p->life, 79) << "made before the pass, so already stepped once";
    EXPECT_EQ(p->initialLife, 80);
    EXPECT_EQ(rgbOf(makecol(p->startRed, p->startGreen, p->startBlue)),
              rgbOf(makecol(red, green, blue)));
    EXPECT_EQ(p->startAlpha, 255);
    EXPECT_EQ(p->endRed, 96);
    EXPECT_EQ(p->endGreen, 96);
    EXPECT_EQ(p->endBlue, 96);
    EXPECT_EQ(p->endAlpha, 0);
    EXPECT_EQ(p->blendMode, 2);
    EXPECT_FLOAT_EQ(p->drag, 0.99f);
    EXPECT_LE(std::hypot(p->x - x, p->y - y), 2.0f);
  }
  EXPECT_EQ(count, 50);
  // These 14 ticks bring gameTicks to 15 without a second burst; the next tick makes it. The first
  // 50 particles live 80 ticks, so they are still there and the count becomes 100.
  for (int t = 1; t < 15; t++) logicTick(world.tickInput);
  count = 0;
  for (GameObject* p = world.backList; p; p = p->next) count++;
  EXPECT_EQ(count, 50);
  logicTick(world.tickInput);  // gameTicks 15
  count = 0;
  for (GameObject* p = world.backList; p; p = p->next) count++;
  EXPECT_EQ(count, 100);
}

// --- Attract drift ---------------------------------------------------------

TEST_F(LogicTick, DriftBouncesOffEachEdgeOfTheWorld) {
  struct Case {
    const char* name;
    int x, y, angle;
    int endX, endY, endAngle;
  };
  // Angles are in degrees with y pointing down, so 45 heads right and down. A side edge turns the
  // angle to 180 - angle, the top or bottom to 360 - angle, and a corner does both: 45 becomes
  // 135, then 225. The limits 1920 and 1440 are the world's size less the 640 x 480 view.
  const Case cases[] = {
      {"open world", 1000, 700, 45, 1002, 702, 45},
      {"right edge", 1918, 500, 45, 1920, 502, 135},
      {"left edge", 2, 500, 135, 0, 502, 45},
      {"top edge", 500, 2, 315, 502, 0, 45},
      {"bottom edge", 500, 1438, 45, 502, 1440, 315},
      {"bottom-right corner", 1918, 1438, 45, 1920, 1440, 225},
      {"started outside the world", 2500, 1900, 45, 1920, 1440, 225},
  };
  for (const Case& c : cases) {
    world.cameraX = c.x;
    world.cameraY = c.y;
    world.driftAngle = c.angle;
    attractDrift();
    EXPECT_EQ(world.cameraX, c.endX) << c.name;
    EXPECT_EQ(world.cameraY, c.endY) << c.name;
    EXPECT_EQ(world.driftAngle, c.endAngle) << c.name;
  }
}

TEST_F(LogicTick, DriftHitsTheRightEdgeAt1920AndTurnsTo135) {
  session.currentMenu = MENU_MAIN;
  world.cameraX = 1900;
  world.cameraY = 600;
  world.driftAngle = 45;
  int ticks = 0;
  while (world.driftAngle == 45 && ticks < 100) {
    logicTick(world.tickInput);
    ticks++;
  }
  EXPECT_EQ(world.cameraX, 1920);
  EXPECT_EQ(world.driftAngle, 135);
  logicTick(world.tickInput);
  // Three pixels back, although the way out took 2 per tick: the step lies between 2 and 3, and
  // the whole-number camera position drops the fraction.
  EXPECT_EQ(world.cameraX, 1917);
}

TEST_F(LogicTick, LongDriftStaysInsideTheWorldAndKeepsItsDiagonalHeading) {
  session.currentMenu = MENU_MAIN;
  seedRandom(11);
  // The start can lie beyond 1920 or 1440; the first tick must already bring the camera back
  // within the limits.
  world.cameraX = randomInt(2560);
  world.cameraY = randomInt(1920);
  world.driftAngle = 45;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  for (int t = 0; t < 20000; t++) {
    logicTick(world.tickInput);
    ASSERT_GE(world.cameraX, 0);
    ASSERT_LE(world.cameraX, 1920);
    ASSERT_GE(world.cameraY, 0);
    ASSERT_LE(world.cameraY, 1440);
    // In C++ the remainder of a negative number is negative, so 90 is added before the second
    // remainder: -135 gives -45, then 45.
    ASSERT_EQ(((world.driftAngle % 90) + 90) % 90, 45) << "angle " << world.driftAngle;
    minX = std::min(minX, world.cameraX);
    maxX = std::max(maxX, world.cameraX);
    minY = std::min(minY, world.cameraY);
    maxY = std::max(maxY, world.cameraY);
  }
  // Reaching all four limits exactly shows that the drift neither turns early nor gets stuck along
  // one edge.
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, 1920);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxY, 1440);
}

}  // namespace
